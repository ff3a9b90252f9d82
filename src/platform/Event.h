#pragma once
// A multicast callback list. Handlers may be added or removed while it is being raised:
// an added handler first hears the next raise, a removed one hears no more.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        // During a raise the list must not grow under the running handler: park it.
        (depth_ ? adding_ : handlers_).push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void Remove(int id) {
        for (auto* list : {&handlers_, &adding_})
            for (auto& h : *list)
                if (h.id == id) h.id = 0;
        if (depth_ == 0) Compact();
    }
    void Clear() {
        for (auto* list : {&handlers_, &adding_})
            for (auto& h : *list) h.id = 0;
        if (depth_ == 0) Compact();
    }
    bool Empty() const {
        for (auto* list : {&handlers_, &adding_})
            for (auto& h : *list)
                if (h.id) return false;
        return true;
    }
    void operator()(Args... args) {
        ++depth_;
        size_t n = handlers_.size();
        for (size_t i = 0; i < n; ++i)
            if (handlers_[i].id) handlers_[i].fn(args...);
        if (--depth_ == 0) Compact();
    }

private:
    struct Entry {
        int id;
        Handler fn;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
        for (auto& e : adding_)
            if (e.id) handlers_.push_back(std::move(e));
        adding_.clear();
    }
    std::vector<Entry> handlers_;
    std::vector<Entry> adding_;  // added during a raise; they join when it ends
    int lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
