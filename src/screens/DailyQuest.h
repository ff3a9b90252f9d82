#pragma once
// The daily quest popup: one DailyQuestItem row per quest, refreshed with the display
// while it is open. The main menu's quest button opens it; back closes it.
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "ui/GState.h"

namespace engine {
class AudioClip;
class CanvasGroup;
}  // namespace engine
class DailyQuestItem;

class DailyQuest : public GState {
public:
    // The layout hands in its header and sound; the rows are found beneath.
    DailyQuest(engine::Ref<engine::CanvasGroup> header, std::shared_ptr<engine::AudioClip> show)
        : Show(std::move(show)), Header(header) {}

    std::shared_ptr<engine::AudioClip> Show;
    std::vector<engine::Ref<DailyQuestItem>> DailyQuestItemList;
    engine::Ref<engine::CanvasGroup> Header;

    void Enter() override;
    void Back() override;
    void Active() override;
    void Deactive() override;

    // The scene "DailyQuest" (DailyQuestLayout.cpp).
    static void RegisterScene();

protected:
    void InitializeView() override;
};
