#pragma once
// The screen flow: loads each screen's scene on demand (once, however many ask), keeps
// the table of loaded screens, parks hidden ones for reuse, keeps the stack of shown
// elements with their canvas orders, switches cameras, fades the whole display and turns
// the back key into Back() on the topmost screen. What to show is decided by the screen
// changers (GSceneChanger, GScenePopup).
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"
#include "platform/Object.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine
class GFlowVisual;
class GShield;
class GState;
class IElement;

class IFlowListener {
public:
    virtual ~IFlowListener() = default;
    virtual void OnCameraChanged() = 0;
};

class GFlow : public GSingleton<GFlow>, public IAwake, public IUpdate {
public:
    using LoadedCallback = std::function<void(GState*)>;

    bool FirstSceneLoaded = false;
    engine::Ref<GFlowVisual> Visual;
    engine::Scene* Scene = nullptr;
    engine::Ref<engine::Camera> CurrentCamera;
    std::vector<engine::Ref<GShield>> ShieldList;
    std::vector<IFlowListener*> ListenerList;
    std::vector<IElement*> ElementList;
    std::vector<IElement*> ParallelElementList;
    std::map<std::string, engine::Ref<GState>> ElementDict;
    std::map<std::string, std::vector<LoadedCallback>> OnLoadedDict;

    void OnAwake() override;
    void OnUpdate() override;

    GState* GetScene(const std::string& sceneName) const;
    bool IsTransitioning() const;
    void Add(IFlowListener* listener);
    void Remove(IFlowListener* listener);

    // Loads the screen unless it is loaded, then hands it data; never shows it.
    engine::SequenceHandle PrepareScene(const std::string& sceneName, std::any data = {});
    // A screen's own scene finished loading.
    void OnSceneLoaded(GState* state);

    void AddLast(IElement* element);
    void Remove(IElement* element);
    void Clear();
    void AddParallelLast(IElement* element);
    void RemoveParallel(IElement* element);

    // Overlay to opaque, kept shown.
    engine::SequenceHandle FadeOut(float duration);
    // Overlay from opaque to clear, then hidden.
    engine::SequenceHandle FadeIn(float duration);
    void ChangeCamera(GState* state);
    void ChangeDefaultCamera();
    GShield* GetShield();

    void OnBack();

    // The canvas order of a stack position.
    static int OrderOf(int index);

private:
    engine::Sequence IEFirstScene(engine::Ref<GState> state);
    engine::Sequence IEPrepareScene(std::string sceneName, std::any data);
    engine::Sequence IEFade(engine::Tween tween);
    void LoadScene(const std::string& sceneName, LoadedCallback callback);
    void DropFailedLoad(const std::string& sceneName);
    void CacheElement(GState* state);
    void SetOrder(IElement* element, int index);
    void ReorderAll();
    void OnAdd(IElement* element);
    void OnRemove(IElement* element);
    void Park(GState* state);
    void Unload(GState* state);
    void ReturnShield(GShield* shield);
    void Notify();
    engine::SequenceHandle Host(engine::Sequence sequence);
    engine::Tween StartFade(float from, float to, float duration);

    engine::Tween fade_;
};
