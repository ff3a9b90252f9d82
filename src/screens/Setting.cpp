/*
 * Runs the settings popup, from its layout to its switches and the player's name. BuildScene
 * creates the nodes and InitializeView finds them again by path, so the names used in both must
 * agree. A tap on a switch asks the audio or haptics service to toggle, after which ShowSwitches
 * reads the states back; the popup keeps no copy of its own. The name is refreshed on entry, from
 * DoGUI and when the name popup calls back.
 */
#include "screens/Setting.h"

#include <functional>
#include <string>

#include "framework/GUpdateManager.h"
#include "framework/GameDefine.h"
#include "online/GBackendManager.h"
#include "online/GSocialManager.h"
#include "online/UserService.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "screens/PackagePopupLayout.h"
#include "ui/GAnimationUtility.h"
#include "ui/GAudio.h"
#include "ui/GButton.h"
#include "ui/GLayoutKit.h"
#include "ui/GScenePopup.h"
#include "ui/GVibrate.h"

namespace {

using engine::Color;
using engine::Vector2;
using L = GLayoutKit;
using P = PackagePopupLayout;

constexpr const char* kTitle = "Settings";
const Vector2 kPanelSize{440, 500};
// A row per switch: its name at the left, the switch at the right.
constexpr float kFirstRowY = 130;
// The three rows sit at y 130, 48 and -34. Being 56 high, the last one ends at -62, above the name
// label, whose top is at -98.
constexpr float kRowStep = 82;
const Vector2 kRowLabelSize{220, 56};
const Vector2 kRowLabelPosition{-70, 0};
constexpr int kRowFontSize = 32;
const Vector2 kSwitchSize{112, 56};
const Vector2 kSwitchPosition{120, 0};
// The player's name in a box that opens the name popup.
const Vector2 kNameLabelSize{360, 40};
const Vector2 kNameLabelPosition{0, -118};
constexpr int kNameLabelFontSize = 24;
const Vector2 kNameSize{360, 72};
const Vector2 kNamePosition{0, -176};
constexpr int kNameFontSize = 32;
constexpr const char* kNoName = "Player";

struct Row {
    const char* name;
    const char* label;
};
// The first string names the nodes that Switch looks up, the second is the text on screen.
// BuildScene attaches the handlers by index, so the order here must stay music, sound, vibration.
constexpr Row kRows[] = {{"Music", "Music"}, {"Sfx", "Sound"}, {"Vibrate", "Vibration"}};

GButton* BuildSwitchRow(engine::Transform* panel, const Row& row, float y) {
    engine::GameObject* line = L::Node(std::string(row.name) + "Row", panel, {kPanelSize.x, kSwitchSize.y}, {0, y});
    L::Label(L::Node("Label", line->transform(), kRowLabelSize, kRowLabelPosition), row.label, kRowFontSize, P::kTextColor,
             engine::TextAnchor::MiddleLeft);
    engine::GameObject* toggle = L::Node(row.name, line->transform(), kSwitchSize, kSwitchPosition);
    // An invisible face takes the touches for both looks.
    L::Picture(toggle, "UI/white", Color::White().WithAlpha(0));
    // Both looks are built in the same place; DataClass::Set then leaves one of them active.
    L::Picture(L::Node("On", toggle->transform(), kSwitchSize), "UI/switch_on");
    L::Picture(L::Node("Off", toggle->transform(), kSwitchSize), "UI/switch_off");
    return L::Button(toggle);
}

void BuildScene(engine::Scene&) {
    engine::GameObject* content = nullptr;
    engine::GameObject* root = P::Root(GameDefine::SCENE_NAME_SETTING, content);
    engine::Transform* panel = P::Panel(content->transform(), kPanelSize)->transform();
    P::Ribbon(panel, P::RibbonOver(kPanelSize), kTitle);
    GButton* close = P::CloseButton(panel, kPanelSize);

    GButton* switches[3];
    for (int i = 0; i < 3; ++i) switches[i] = BuildSwitchRow(panel, kRows[i], kFirstRowY - kRowStep * static_cast<float>(i));

    L::Label(L::Node("NameLabel", panel, kNameLabelSize, kNameLabelPosition), "Your leaderboard name", kNameLabelFontSize,
             P::kTextColor.WithAlpha(0.7f));
    engine::GameObject* name = L::Node("Name", panel, kNameSize, kNamePosition);
    L::Picture(name, "UI/panel_inner", Color::White(), true, P::kBorderScale);
    L::Label(L::Node("Text", name->transform(), kNameSize), kNoName, kNameFontSize, P::kTextColor);
    L::Button(name);

    // Added after the nodes, since InitializeView looks them up by path.
    auto* screen = root->AddComponent<Setting>();
    close->onClick().Add([screen] { screen->Back(); });
    switches[0]->onClick().Add([screen] { screen->OnButtonMusic(); });
    switches[1]->onClick().Add([screen] { screen->OnButtonSfx(); });
    switches[2]->onClick().Add([screen] { screen->OnButtonVibrate(); });
}

// Gives null when nothing is found at the path, which DataClass::Set tolerates by skipping that
// look.
engine::GameObject* Look(Setting* setting, const std::string& path) {
    auto* t = P::Find<engine::Transform>(setting, "Content/Panel/" + path);
    return t ? t->gameObject() : nullptr;
}

Setting::DataClass Switch(Setting* setting, const char* row) {
    // For "Music" this gives "MusicRow/Music/", the row and toggle names from BuildSwitchRow, and
    // Look puts "Content/Panel/" in front.
    std::string path = std::string(row) + "Row/" + row + "/";
    return {Look(setting, path + "On"), Look(setting, path + "Off")};
}

}  // namespace

void Setting::DataClass::Set(bool isOn) {
    if (On) On->SetActive(isOn);
    if (Off) Off->SetActive(!isOn);
}

void Setting::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_SETTING, BuildScene); }

void Setting::InitializeView() {
    Music = Switch(this, "Music");
    Sfx = Switch(this, "Sfx");
    Vibrate = Switch(this, "Vibrate");
    m_TextName = P::Find<engine::Text>(this, "Content/Panel/Name/Text");
    // The name is the player's own typing, or a social profile's: never markup.
    if (m_TextName) m_TextName->SetRichText(false);
    m_ButtonName = P::Find<GButton>(this, "Content/Panel/Name");
    if (m_ButtonName) m_ButtonName->onClick().Add([this] { OnButtonNameClickEvent(); });
    GAnimationUtility::Popup::AddDefaultAnimations(*this);
}

void Setting::Enter() {
    GState::Enter();
    // The settings and the name may have changed since the popup was last shown, so both are read
    // anew on entry.
    ShowSwitches();
    UpdateName();
}

void Setting::Active() {
    GState::Active();
    // Registered only while active, so that DoGUI can pick up a name that changes elsewhere.
    // Deactive must undo it, or the manager would go on holding a popup that is no longer in use.
    if (GUpdateManager* manager = GUpdateManager::Instance()) manager->AddGUI(this);
}

void Setting::Deactive() {
    if (GUpdateManager* manager = GUpdateManager::Instance()) manager->RemoveGUI(this);
    GState::Deactive();
}

void Setting::Back() { GScenePopup::Close(this, "IEHide"); }

void Setting::DoGUI() { UpdateName(); }

void Setting::ShowSwitches() {
    if (GAudio* audio = GAudio::Instance()) {
        // IsMute overrules both switches: with IsMute set and IsMuteMusic clear, the music switch
        // still shows off. Without the service the looks stay as they were.
        Music.Set(!audio->IsMute && !audio->IsMuteMusic);
        Sfx.Set(!audio->IsMute && !audio->IsMuteSfx);
    }
    if (GVibrate* vibrate = GVibrate::Instance()) Vibrate.Set(vibrate->IsVibrate);
}

// Each toggle shows the state read back from its service, so a switch that shows "on" is on.
void Setting::OnButtonMusic() {
    if (GAudio* audio = GAudio::Instance()) audio->ToggleMuteMusic();
    ShowSwitches();
}

void Setting::OnButtonSfx() {
    if (GAudio* audio = GAudio::Instance()) audio->ToggleMuteSfx();
    ShowSwitches();
}

void Setting::OnButtonVibrate() {
    if (GVibrate* vibrate = GVibrate::Instance()) vibrate->Toggle();
    ShowSwitches();
}

void Setting::UpdateName() {
    UserService* users = UserService::Instance();
    // Until a name is known, the "Player" text from BuildScene stays.
    if (!users || users->UserName().empty() || !m_TextName) return;
    // DoGUI comes here repeatedly, so the text is set only when it differs.
    if (m_TextName->GetText() != users->UserName()) m_TextName->SetText(users->UserName());
}

// A name comes from the social profile for a player signed in that way: nothing to edit here.
void Setting::OnButtonNameClickEvent() {
    GBackendManager* backend = GBackendManager::Instance();
    GSocialManager* social = GSocialManager::Instance();
    // Editing needs a backend login; a missing social manager counts as not signed in that way.
    if (!backend || !backend->IsLogin() || (social && social->IsLogin())) return;
    // The callback may run after this popup is gone, so it holds a Ref and tests it in place of a
    // bare this.
    engine::Ref<Setting> self = this;
    GScenePopup::Show(GameDefine::SCENE_NAME_NAME_INPUT, {}, std::nullopt, "IEEnter", {}, {}, {}, [self] {
        if (self) self->UpdateName();
    });
}
