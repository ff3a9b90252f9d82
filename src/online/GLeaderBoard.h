#pragma once
// The platform's own game-services leaderboard: the system's player sign-in, score reports
// and its built-in leaderboard screen. It remembers whether a sign-in was ever asked for.
// The sign-in hands the player to the system, so it blocks input and the session until
// the answer; an answer that does not come within 30 s counts as a failed sign-in, and
// the callback, input and session are released all the same. No screen of the game calls
// it: the game's leaderboard is the backend's.
#include <cstdint>
#include <string>

#include "framework/GActionExtension.h"
#include "framework/GSingleton.h"
#include "framework/GTemplateDefine.h"
#include "framework/ISaveHandler.h"
#include "framework/Lifecycle.h"
#include "platform/Sequence.h"

class GLeaderBoard : public GSingleton<GLeaderBoard>, public IInitialize, public IPreStart, public IStart, public ISaveData {
public:
    bool IsSignIn = false;
    bool WasSignIn = false;
    bool TrySignIn = false;

    void SignIn(Action callback);
    void PostScore(int64_t score, const std::string& Id);
    void ShowLeaderBoard();
    bool IsAutoSignIn() const { return WasSignIn; }

    void OnInitialize() override;
    int32_t GetPreStartOrder() override { return GTemplateDefine::FLOW_ORDER_LEADERBOARD; }
    void OnPreStart() override {}
    void OnStart() override {}
    void Load(ISaveHandler& handler) override;
    void Save(ISaveHandler& handler) override;

private:
    engine::Sequence IESignIn(Action callback);
    void Show();
    static engine::Sequence IEUnBlockSession();
};
