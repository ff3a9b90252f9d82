#pragma once
// Scenes hold root objects. A scene's content comes from a builder registered under its
// name; SceneManager loads them additively and asynchronously (done on a later frame,
// then sceneLoaded is raised) and unloads them at the end of a frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }
    const std::vector<GameObject*>& RootObjects() const { return roots_; }

    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    int RootIndex(const GameObject* go) const;
    void SetRootIndex(GameObject* go, int index);

private:
    friend class SceneManager;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<GameObject*> roots_;
};

// A pending scene load or unload; done once the scene has been built (or removed).
class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.f : 0.f; }
    void OnCompleted(std::function<void(AsyncOperation&)> callback);
    Scene* GetScene() const { return scene_; }

private:
    friend class SceneManager;
    void Finish();
    bool done_ = false;
    Scene* scene_ = nullptr;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    // The app's scenes in build order; index 0 is loaded first at launch.
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& BuildList();
    static void RegisterBuilder(const std::string& name, SceneBuilder builder);
    static bool HasBuilder(const std::string& name);

    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static Scene* CreateScene(const std::string& name);
    static void MoveGameObjectToScene(GameObject* go, Scene* scene);

    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static Scene* PersistentScene();  // the scene of DontDestroyOnLoad objects
    // Where a new root object goes: the scene being built, else the active scene.
    static Scene* CreationScene();
    static int SceneCount();
    static Scene* GetSceneAt(int index);

    // Raised after a scene's builder has run and its objects are awake.
    static Event<Scene*>& sceneLoaded();

    // Called by the frame at its structural point.
    static void ProcessPending();
    // Loads or unloads wait for the structural point.
    static bool HasPending();
    // Drops every scene and builder (tests and shutdown).
    static void Reset();
};

}  // namespace engine
