/*
 * A registered builder lays out the popup as a tree of named nodes, with the two buttons wired to
 * the screen component on the root. InitializeView then finds the picture and the name by their
 * node paths, so a node renamed in the builder must be renamed there too. Enter fills both from
 * the catalogue entry that the popup's data points at. Play, close and back all end in Answer,
 * where a flag lets one answer through until the next Enter clears it.
 */
#include "screens/PackageUnlock.h"

#include "framework/GStringExtension.h"
#include "framework/GameDefine.h"
#include "platform/AudioClip.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "puzzle/PackageCatalogue.h"
#include "screens/PackagePopupLayout.h"
#include "ui/GAnimationUtility.h"
#include "ui/GAudio.h"
#include "ui/GButton.h"
#include "ui/GLayoutKit.h"
#include "ui/GScenePopup.h"

namespace {

using engine::Vector2;
using L = GLayoutKit;

const Vector2 kPanelSize{460, 540};
constexpr const char* kTitle = "New Pack!";
const Vector2 kFrameSize{212, 212};
const Vector2 kFramePosition{0, 104};
// Leaves (212 - 192) / 2 = 10 units of the frame showing on each side of the picture.
const Vector2 kThumbnailSize{192, 192};
// A dark band behind the text, so the pack's name reads in its light colour.
const Vector2 kBandSize{420, 132};
// The frame ends at 104 - 106 = -2 and the band begins at -78 + 66 = -12, so a gap of 10 stays
// between them.
const Vector2 kBandPosition{0, -78};
const engine::Color kBandColor = engine::Color::Hex(0x7a5440);
const Vector2 kNameSize{400, 124};
constexpr int kNameFontSize = 26;
const Vector2 kPlaySize{250, 86};
const Vector2 kPlayPosition{0, -200};
constexpr int kPlayFontSize = 34;
constexpr const char* kPlayText = "Play";
constexpr const char* kShowSound = "Audio/pack_unlock";
constexpr float kShowVolume = 0.8f;

void BuildScene(engine::Scene&) {
    engine::GameObject* content = nullptr;
    engine::GameObject* root = PackagePopupLayout::Root(GameDefine::SCENE_NAME_PACKAGE_UNLOCK, content);
    engine::GameObject* panel = PackagePopupLayout::Panel(content->transform(), kPanelSize);
    engine::Transform* p = panel->transform();
    PackagePopupLayout::Ribbon(p, PackagePopupLayout::RibbonOver(kPanelSize), kTitle);
    engine::GameObject* frame = L::Node("Frame", p, kFrameSize, kFramePosition);
    L::Picture(frame, "UI/panel_inner", engine::Color::White(), true, PackagePopupLayout::kBorderScale);
    L::Node("Thumbnail", frame->transform(), kThumbnailSize)->AddComponent<engine::Image>()->SetRaycastTarget(false);
    engine::GameObject* band = L::Node("Band", p, kBandSize, kBandPosition);
    L::Picture(band, "UI/panel_inner", kBandColor, true, PackagePopupLayout::kBorderScale);
    L::Label(L::Node("TextPackageName", band->transform(), kNameSize), "", kNameFontSize, engine::Color::White());

    engine::GameObject* play = L::Node("Play", p, kPlaySize, kPlayPosition);
    L::Picture(play, "UI/button_orange", engine::Color::White(), true, PackagePopupLayout::kBorderScale);
    L::Label(L::Fill("Text", play->transform(), 0, 8, 0, 0), kPlayText, kPlayFontSize, engine::Color::White());
    GButton* playButton = L::Button(play);
    GButton* close = PackagePopupLayout::CloseButton(p, kPanelSize);

    // The screen is added after the nodes that InitializeView looks up, and the click handlers
    // below keep a plain pointer to it.
    auto* screen = root->AddComponent<PackageUnlock>();
    playButton->onClick().Add([screen] { screen->OnButtonPlay(); });
    close->onClick().Add([screen] { screen->OnButtonNoThanks(); });
}

}  // namespace

void PackageUnlock::InitializeView() {
    ImageThumbnail = PackagePopupLayout::Find<engine::Image>(this, "Content/Panel/Frame/Thumbnail");
    TextPackageName = PackagePopupLayout::Find<engine::Text>(this, "Content/Panel/Band/TextPackageName");
    Show = engine::Resources::LoadAudioClip(kShowSound);
    GAnimationUtility::Popup::AddDefaultAnimations(*this);
}

void PackageUnlock::Enter() {
    GStateData<puzzle::PackageUnlockData>::Enter();
    m_Answered = false;
    // Without data, or without an entry for the index, the popup still opens: the picture is
    // cleared and the name stays blank, so nothing from an earlier opening is left showing.
    puzzle::PackageCellData* entry = Data() ? puzzle::PackageCatalogue::Shared().At(Data()->PackageDataIndex) : nullptr;
    if (ImageThumbnail) ImageThumbnail->SetSprite(entry ? entry->ThumbnailSprite() : nullptr);
    if (TextPackageName)
        TextPackageName->SetText(GStringExtension::Format(GameDefine::FORMAT_NEW_PACKAGE_UNLOKCED, {entry ? entry->m_Name : ""}));
    if (GAudio* audio = GAudio::Instance()) audio->PlaySfx(Show, kShowVolume, 1);
}

void PackageUnlock::Answer(bool play) {
    if (m_Answered) return;
    m_Answered = true;
    // The callback is copied out before closing, and the lambda holds its own copy, so the answer
    // does not depend on this screen or its data at the time it is given.
    std::function<void(bool)> callback = Data() ? Data()->Callback : nullptr;
    GScenePopup::Close(this, "IEHide", [callback, play] { GActionExtension::Execute(callback, play); });
}

void PackageUnlock::OnButtonPlay() { Answer(true); }
void PackageUnlock::OnButtonNoThanks() { Answer(false); }
void PackageUnlock::Back() { Answer(false); }

void PackageUnlock::RegisterScene() {
    engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_PACKAGE_UNLOCK, BuildScene);
}
