#pragma once
// The framework's bootstrap. StartService creates the update manager, constructs every
// service in a fixed order, then runs the start-up phases Awake, Initialize, PreStart
// (by key) and Start, all inside the one call the engine makes before the first scene.
// A game derives from it, names its full ordered list of service constructors and adds
// its own services in OnSetup. The bootstrap owns the services; destroying it destroys
// them (last constructed first) and clears their instances. Destroy the engine's objects
// first, so the update manager no longer calls them.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/GSingleton.h"

class GMain {
public:
    GMain() = default;
    GMain(const GMain&) = delete;
    GMain& operator=(const GMain&) = delete;
    virtual ~GMain();

    void StartService();

    // Hands o to the update manager; only during Setup and OnSetup.
    void Add(GSingletonBase* o);

    // The framework's own service constructors (each constructs one service and Adds it).
    void InitializeCheat();
    void InitializeSaveGame();
    void InitializeSession();
    // The game's bootstrap gives the tracking its analytics adapter.
    virtual void InitializeTracking();

protected:
    using ServiceConstructor = std::function<void()>;
    // Every service constructor in the order Setup runs them. This default holds only
    // the framework's services; the game's bootstrap lists the whole table.
    virtual std::vector<ServiceConstructor> ServiceConstructors();

    virtual void OnSetup() {}
    virtual void OnAwake() {}
    virtual void OnInitialize() {}
    virtual void OnPreStart() {}
    virtual void OnStart() {}

    // Constructs a T that this bootstrap owns and Adds it.
    template <class T, class... Args>
    T* AddService(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        services_.push_back(std::move(owned));
        Add(raw);
        return raw;
    }

private:
    void Setup();

    std::vector<std::unique_ptr<GSingletonBase>> services_;
};
