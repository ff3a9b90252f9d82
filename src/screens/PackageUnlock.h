#pragma once
// The announcement of a pack that has just opened: its picture and name. Play closes and
// answers true (the pack page then scrolls to the pack); no thanks and back close and
// answer false. One opening answers once.
#include <memory>

#include "puzzle/PackagePopupData.h"
#include "ui/GState.h"

namespace engine {
class AudioClip;
class Image;
class Text;
}  // namespace engine

class PackageUnlock : public GStateData<puzzle::PackageUnlockData> {
public:
    engine::Ref<engine::Image> ImageThumbnail;
    engine::Ref<engine::Text> TextPackageName;
    std::shared_ptr<engine::AudioClip> Show;

    void Enter() override;
    void Back() override;
    void OnButtonPlay();
    void OnButtonNoThanks();

    static void RegisterScene();

protected:
    void InitializeView() override;

private:
    void Answer(bool play);

    bool m_Answered = false;
};
