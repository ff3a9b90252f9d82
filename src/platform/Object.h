#pragma once
// Base of everything that lives in a scene. Each object holds a slot in a table of
// generations, so a Ref<T> can tell cheaply, without owning, whether its target is gone.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t InstanceId() const { return slot_; }
    // True from creation until the object is really destroyed (at the end of a frame).
    static bool Alive(uint32_t slot, uint32_t generation);
    uint32_t Generation() const { return generation_; }
    uint32_t Slot() const { return slot_; }

private:
    uint32_t slot_;
    uint32_t generation_;
};

// A weak reference: reads empty once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) {
            slot_ = target->Slot();
            generation_ = target->Generation();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return ptr_ && Object::Alive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
