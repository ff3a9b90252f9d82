#pragma once
// The guarded callback call used wherever the game runs someone else's callback: an
// empty callback is skipped, and a callback that fails has its failure logged as an
// error instead of breaking the caller.
#include <exception>
#include <functional>
#include <utility>

using Action = std::function<void()>;

class GActionExtension {
public:
    template <class... Params, class... Args>
    static void Execute(const std::function<void(Params...)>& action, Args&&... args) {
        if (!action) return;
        try {
            action(std::forward<Args>(args)...);
        } catch (const std::exception& e) {
            LogFailure(e.what());
        } catch (...) {
            LogFailure("unknown failure");
        }
    }

private:
    static void LogFailure(const char* what);
};
