#pragma once
// An analytics adapter that hands each tracked event to the test: its name and its
// parameters as one text ("" without any). Header only: the test folders that use it link
// the framework, the support library does not.
#include <functional>
#include <string>
#include <utility>

#include "framework/GTrackingManager.h"

namespace testing_support {

class RecordingAnalytic : public IAnalytic {
public:
    using Note = std::function<void(const std::string& name, const std::string& parameters)>;
    explicit RecordingAnalytic(Note note) : note_(std::move(note)) {}

    bool InitSuccess() const override { return true; }
    void SetInitSuccess(bool) override {}
    void Init() override {}
    void TrackEvent(const std::string& name) override { note_(name, ""); }
    void TrackEvent(const std::string& name, const GTrackingParameters& parameters) override {
        note_(name, GTrackingManager::ParameterText(parameters));
    }
    void ApplicationOnPause(bool) override {}

private:
    Note note_;
};

}  // namespace testing_support
