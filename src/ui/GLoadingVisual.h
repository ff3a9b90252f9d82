#pragma once
// The loading overlay's screen: GBaseLoadingVisual is what the loading manager drives,
// GLoadingVisual the game's own, a dimmed panel with one status line.
#include <string>

#include "ui/GState.h"

namespace engine {
class Text;
}

class GBaseLoadingVisual : public GState {
public:
    virtual void UpdateStatus(const std::string& status) = 0;
};

class GLoadingVisual : public GBaseLoadingVisual {
public:
    engine::Ref<engine::Text> TextStatus;

    void UpdateStatus(const std::string& status) override;

    // The scene "Loading".
    static void RegisterScene();

protected:
    void InitializeView() override;
};
