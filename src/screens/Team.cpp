/*
 * Builds the page's scene and fills in the two lines whose text is known only at run time. Build
 * creates the Version and Content texts empty, InitializeView finds them again by path and keeps
 * them, and Enter writes them on each entry. The object names in Build and the path in Line have
 * to agree, or the lines stay blank.
 */
#include "screens/Team.h"

#include <string>

#include "framework/GameDefine.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "puzzle/PackageCatalogue.h"
#include "puzzle/PackageCellData.h"
#include "puzzle/PackageDefinition.h"
#include "screens/ScreenLayout.h"

namespace {

// Layout, in units of the 1080 × 1920 reference screen, between the header and the tabs.
const engine::Vector2 kPanelSize{880, 1080};
const engine::Vector2 kPanelPosition{0, 20};
const engine::Vector2 kLogoSize{380, 380};
// Positions are the middles of the boxes. The logo reaches down to 280 - 190 = 90, which is also
// the title's upper edge at 20 + 70, so the two touch without overlapping. Changing one size means
// moving its neighbour.
const engine::Vector2 kLogoPosition{0, 280};
const engine::Vector2 kTitleSize{800, 140};
const engine::Vector2 kTitlePosition{0, 20};
constexpr int kTitleFontSize = 104;
const engine::Vector2 kVersionSize{800, 70};
const engine::Vector2 kVersionPosition{0, -80};
constexpr int kVersionFontSize = 44;
const engine::Vector2 kCreditSize{800, 90};
const engine::Vector2 kCreditPosition{0, -210};
constexpr int kCreditFontSize = 46;
const engine::Vector2 kContentSize{800, 70};
const engine::Vector2 kContentPosition{0, -320};
constexpr int kContentFontSize = 44;
const engine::Vector2 kThanksSize{800, 70};
const engine::Vector2 kThanksPosition{0, -430};
const engine::Color kCocoa = engine::Color::Hex(0x6b4634);
const engine::Color kMuted = engine::Color::Hex(0x6b4634, 0.65f);

void Build(engine::Scene&) {
    engine::GameObject* root = screens::BuildScreenRoot(GameDefine::SCENE_NAME_TEAM);
    // Child 0 is the object that Line addresses as "Content", so the panel has to be parented here
    // for the lookups to work.
    engine::Transform* content = root->transform()->GetChild(0);
    screens::AddBackdrop(content, "UI/background");
    engine::GameObject* panel = screens::Node("Panel", content, kPanelSize, kPanelPosition);
    screens::AddPicture(panel, "UI/panel", engine::Color::White(), true);
    engine::Transform* inside = panel->transform();
    screens::AddPicture(screens::Node("Logo", inside, kLogoSize, kLogoPosition), "UI/logo")->SetPreserveAspect(true);
    screens::AddText(screens::Node("Title", inside, kTitleSize, kTitlePosition), "Tilewright", kTitleFontSize, kCocoa);
    // Left empty until Enter writes the version; the name is what InitializeView searches for.
    screens::AddText(screens::Node("Version", inside, kVersionSize, kVersionPosition), "", kVersionFontSize, kMuted);
    screens::AddText(screens::Node("Credits", inside, kCreditSize, kCreditPosition), "Made by the Tilewright team",
                     kCreditFontSize, kCocoa);
    screens::AddText(screens::Node("Content", inside, kContentSize, kContentPosition), "", kContentFontSize, kMuted);
    screens::AddText(screens::Node("Thanks", inside, kThanksSize, kThanksPosition), "Thank you for playing!", kContentFontSize,
                     kMuted);
    // Attached once the whole tree exists, so that the path lookups can find their texts.
    root->AddComponent<Team>();
}

// Returns null both when the path does not exist and when the object has no Text, and Enter then
// skips that line.
engine::Text* Line(Team* team, const char* name) {
    engine::Transform* t = team->transform()->Find(std::string("Content/Panel/") + name);
    return t ? t->GetComponent<engine::Text>() : nullptr;
}

// Adds a plain "s" for every count except 1: "0 packs", "1 pack", "2 packs". It suits only nouns
// with a regular plural.
std::string Plural(int count, const char* one) { return std::to_string(count) + " " + one + (count == 1 ? "" : "s"); }

}  // namespace

void Team::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_TEAM, Build); }

void Team::InitializeView() {
    m_TextVersion = Line(this, "Version");
    m_TextContent = Line(this, "Content");
}

// The total starts from 0 on each entry, so going back to the page does not add up twice. Packs of
// 20 and 30 levels give "2 packs · 50 levels".
void Team::Enter() {
    GState::Enter();
    if (m_TextVersion) m_TextVersion->SetText("Version " + engine::Device::ApplicationVersion());
    puzzle::PackageCatalogue& catalogue = puzzle::PackageCatalogue::Shared();
    int levels = 0;
    for (int i = 0; i < catalogue.Count(); ++i) {
        const puzzle::PackageCellData* cell = catalogue.At(i);
        // A cell without a definition adds no levels, though the pack number still includes it
        // because that comes from Count().
        if (cell && cell->m_PackageDefinition) levels += cell->m_PackageDefinition->GetTotalLevelCount();
    }
    if (m_TextContent) m_TextContent->SetText(Plural(catalogue.Count(), "pack") + " · " + Plural(levels, "level"));
}
