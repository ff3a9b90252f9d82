#pragma once
// A behaviour that writes "tag.Event" into a shared trace for every lifecycle call and
// can run a hook inside any of them, plus a fixture that also captures the engine log.
// Order tests compare traces; edge tests put structural changes inside the hooks.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/EngineFixture.h"

namespace testing_support {

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

class Probe;
// What a probe runs inside each call, besides tracing it.
struct ProbeHooks {
    using Hook = std::function<void(Probe&)>;
    Hook awake{}, enable{}, start{}, update{}, lateUpdate{}, disable{}, destroy{};
};

class Probe : public engine::Behaviour {
public:
    using Hooks = ProbeHooks;
    using Hook = ProbeHooks::Hook;
    explicit Probe(std::string tag, Hooks hooks = {}) : tag_(std::move(tag)), hooks_(std::move(hooks)) {}

    void Awake() override { Call("Awake", hooks_.awake); }
    void OnEnable() override { Call("OnEnable", hooks_.enable); }
    void Start() override { Call("Start", hooks_.start); }
    void Update() override { Call("Update", hooks_.update); }
    void LateUpdate() override { Call("LateUpdate", hooks_.lateUpdate); }
    void OnDisable() override { Call("OnDisable", hooks_.disable); }
    void OnDestroy() override { Call("OnDestroy", hooks_.destroy); }

    const std::string& ProbeTag() const { return tag_; }

private:
    void Call(const char* event, const Hook& hook) {
        Trace().push_back(tag_ + "." + event);
        if (hook) hook(*this);
    }
    std::string tag_;
    Hooks hooks_;
};

class ProbeFixture : public EngineFixture {
protected:
    struct LogLine {
        engine::LogLevel level;
        std::string text;
    };
    void SetUp() override {
        EngineFixture::SetUp();
        Trace().clear();
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) { logged.push_back({level, std::string(text)}); });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Log::SetSink({});
        Trace().clear();
    }
    // The trace since the last call.
    std::vector<std::string> TakeTrace() { return std::exchange(Trace(), {}); }
    size_t Count(const std::string& entry) const { return static_cast<size_t>(std::count(Trace().begin(), Trace().end(), entry)); }
    bool LoggedAt(engine::LogLevel level, const std::string& part) const {
        return std::any_of(logged.begin(), logged.end(),
                           [&](const LogLine& l) { return l.level == level && l.text.find(part) != std::string::npos; });
    }

    std::vector<LogLine> logged;
};

}  // namespace testing_support
