#pragma once
// The rating request ("Rate"), opened by the home at most once a calendar day until the
// player has rated: a few kind words and the rate button, which opens the game's store
// page and closes the popup. Its sound plays as it opens.
#include <memory>

#include "platform/Sequence.h"
#include "ui/GState.h"

namespace engine {
class AudioClip;
}

class Rate : public GState {
public:
    std::shared_ptr<engine::AudioClip> Show;

    void Back() override;
    void OnRateSuccess();

    static void RegisterScene();

protected:
    void InitializeView() override;

private:
    engine::Sequence IEEnter();
};
