#pragma once
// The home's fourth page: who made the game, which version this is and how much there is
// to play (packs and levels of the catalogue, counted when the page is entered).
#include "platform/Object.h"
#include "ui/GState.h"

namespace engine {
class Text;
}

class Team : public GState {
public:
    engine::Ref<engine::Text> m_TextVersion;
    engine::Ref<engine::Text> m_TextContent;

    void Enter() override;

    static void RegisterScene();

protected:
    void InitializeView() override;
};
