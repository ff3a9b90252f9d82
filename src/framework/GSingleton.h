#pragma once
// Every service is a GSingleton<T>: constructing one makes it the instance that the rest
// of the game reaches through GSingleton<T>::Instance(). The bootstrap owns services as
// GSingletonBase, so it can keep services of any type and the update manager can ask
// which lifecycle interfaces each one joins. Destroying the instance clears the slot,
// which is how tests start from nothing.
class GSingletonBase {
public:
    GSingletonBase() = default;
    GSingletonBase(const GSingletonBase&) = delete;
    GSingletonBase& operator=(const GSingletonBase&) = delete;
    virtual ~GSingletonBase() = default;
};

template <class T>
class GSingleton : public GSingletonBase {
public:
    // The last one constructed; null before the first and after it is destroyed.
    static T* Instance() { return instance_ ? static_cast<T*>(instance_) : nullptr; }

protected:
    GSingleton() { instance_ = this; }
    ~GSingleton() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    // Held as the base: the derived part does not exist yet while the base constructor runs.
    static inline GSingleton* instance_ = nullptr;
};
