#pragma once
// The session counter: every launch and every return from the background counts one
// session, kept as a total across launches. Milestones go to analytics and listeners
// hear of each new session. Code that hands the player to another app (store dialog,
// link, share sheet, full-screen ad) brackets the hand-over with Block / UnBlock, so
// coming back from there is no new session.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/GSingleton.h"
#include "framework/ISaveHandler.h"
#include "framework/Lifecycle.h"
#include "platform/Sequence.h"

enum class GSessionType { OpenGame = 0, ResumeGame = 1 };

const char* GSessionTypeName(GSessionType type);

class ISessionListener {
public:
    virtual ~ISessionListener() = default;
    virtual void OnSessionChanged(GSessionType sessionType) = 0;
};

class GSession : public GSingleton<GSession>, public IInitialize, public IStart, public IApplicationPause, public ISaveData {
public:
    // Frames between a return and the check whether it counts.
    static constexpr int kResumeCheckFrames = 3;

    int32_t Counter() const { return counter_; }
    int32_t Session() const { return session_; }

    void Block() { ++counter_; }
    void UnBlock();
    void Add(ISessionListener* listener) { listeners_.push_back(listener); }
    void Remove(ISessionListener* listener);

    void IncreaseSession(GSessionType sessionType);

    void Load(ISaveHandler& handler) override;
    void Save(ISaveHandler& handler) override;
    void OnInitialize() override;
    void OnStart() override;
    void DoApplicationPause(bool pauseStatus) override;

private:
    engine::Sequence IEResume();
    void Track();

    int32_t counter_ = 0;
    int32_t session_ = 0;
    std::vector<ISessionListener*> listeners_;
};
