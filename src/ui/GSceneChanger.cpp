/*
 * Swaps everything shown for one screen in a single coroutine: input is blocked, the view fades
 * out, the flow is emptied, the new screen and those it depends on are prepared and added, and the
 * view fades back in. Each way out after the block must lift it again. The callback runs last, and
 * not at all when the screen is not found.
 */
#include "ui/GSceneChanger.h"

#include "framework/GUpdateManager.h"
#include "platform/Log.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GState.h"

engine::SequenceHandle GSceneChanger::Fade(const std::string& sceneName, float fadeIn, float fadeOut, std::any data,
                                           Action callback) {
    GUpdateManager* host = GUpdateManager::Instance();
    if (!host) {
        engine::Log::Error("GSceneChanger - no update manager to run on");
        return {};
    }
    return host->StartCoroutine(IEFade(sceneName, fadeIn, fadeOut, std::move(data), std::move(callback)));
}

// The arguments are taken by value because the coroutine outlives the call that started it, and
// references could dangle after the first wait.
engine::Sequence GSceneChanger::IEFade(std::string sceneName, float fadeIn, float fadeOut, std::any data, Action callback) {
    GFlow* flow = GFlow::Instance();
    if (!flow) co_return;
    GInputBlocker::Block();
    co_await flow->FadeOut(fadeOut);

    flow->ChangeDefaultCamera();
    // Emptied only after the fade has finished, so the old screens are not seen vanishing.
    flow->Clear();
    engine::SequenceHandle prepared = flow->PrepareScene(sceneName, data);
    co_await prepared;

    engine::Ref<GState> state = flow->GetScene(sceneName);
    if (!state) {
        // Nothing to show: clear the overlay again rather than leave the game dark and deaf.
        engine::Log::Error("GSceneChanger - Fade\n\tsceneName:" + sceneName + "\n\terror:no such screen");
        co_await flow->FadeIn(fadeIn);
        GInputBlocker::UnBlock();
        co_return;
    }
    std::vector<std::string> dependencies = state->GetDependencyStateList();
    for (const std::string& name : dependencies) {
        prepared = flow->PrepareScene(name);
        co_await prepared;
    }

    // The screen may have been destroyed while its dependencies loaded, so the reference is tested
    // again.
    if (state) {
        // Dependencies go in first and the screen last: with dependencies A and B the order is A,
        // B, screen.
        for (const std::string& name : dependencies) flow->AddLast(flow->GetScene(name));
        flow->AddLast(state.Get());
        flow->ChangeCamera(state.Get());
        state->Block();
        state->Active();
        state->Enter();
    }
    // The new screen gets one frame behind the overlay before it is revealed.
    co_await engine::NextFrame();

    co_await flow->FadeIn(fadeIn);

    if (state) state->UnBlock();
    GInputBlocker::UnBlock();
    GActionExtension::Execute(callback);
}
