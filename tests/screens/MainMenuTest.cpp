// The main menu's play button: which pack and level it opens, as progress and stars stand.
#include "screens/MainMenu.h"

#include <gtest/gtest.h>

#include <optional>

#include "economy/GCurrencyManager.h"
#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "puzzle/GameData.h"
#include "puzzle/PackageCatalogue.h"
#include "screens/HomeFixture.h"
#include "screens/ScreenLayout.h"
#include "ui/GButton.h"

namespace screens_tests {
namespace {

// Stands in for the game screen: keeps the argument it was entered with.
class GameProbe : public GStateData<puzzle::GameData> {
public:
    // Static because the engine builds the probe and the test holds no pointer to it. It stays
    // empty until a game screen is entered, so empty reads as "the tap opened no level".
    static inline std::optional<puzzle::GameData> entered;
    void Enter() override {
        GStateData<puzzle::GameData>::Enter();
        entered = Data();
    }
};

// In pack index order: Progress pairs its list with these names from the front, and the indexes
// the cases expect count the same way, so 9 stands for Pack10.
const char* const kPacks[] = {"Pack01", "Pack02", "Pack03", "Pack04", "Pack05",
                              "Pack06", "Pack07", "Pack08", "Pack09", "Pack10"};

class MainMenuTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // The static outlives a boot; a level left over from the previous case would pass for one
        // opened in this case.
        GameProbe::entered.reset();
        MainMenu::RegisterScene();
        engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_GAME, [](engine::Scene&) {
            screens::BuildScreenRoot(GameDefine::SCENE_NAME_GAME)->AddComponent<GameProbe>();
        });
    }
    // Cleared levels of the first packs (all levels for -1), with their rewards taken.
    static void Progress(std::initializer_list<int> clears) {
        // Packs beyond the list stay untouched. {-1, 2} clears Pack01 whole and two levels of
        // Pack02; a list of more than ten entries would run off the end of kPacks.
        size_t i = 0;
        for (int cleared : clears) {
            auto pack = puzzle::PackageDefinition::Load(kPacks[i++]);
            pack->SetClearCount(cleared < 0 ? pack->GetTotalLevelCount() : cleared);
            if (cleared < 0) pack->ReceiveReward();
        }
    }
    // Empty when the menu or its play button cannot be found, and also when the tap leads to no
    // game screen. Progress and stars have to be set before the call, since it enters the home
    // screen itself.
    std::optional<puzzle::GameData> Play() {
        EnterHome();
        auto* menu = dynamic_cast<MainMenu*>(Screen(GameDefine::SCENE_NAME_MAIN_MENU));
        if (!menu || !menu->m_ButtonPlay) return std::nullopt;
        Tap(menu->m_ButtonPlay->gameObject());
        Settle();
        return GameProbe::entered;
    }
};

TEST_F(MainMenuTest, PlayContinuesTheFirstOpenUnfinishedPackAtItsNextLevel) {
    struct Case {
        const char* what;
        std::initializer_list<int> clears;
        int stars;
        std::optional<std::pair<int, int>> opened;
    };
    // Level indexes start at 0, so the number of cleared levels is also the index of the next one:
    // two cleared in the second pack opens {1, 2}. The third and fourth cases differ in stars too:
    // 7 do not open the second pack, 12 do.
    const Case cases[] = {
        {"a new player", {}, 0, std::pair{0, 0}},
        {"three levels into the first pack", {3}, 3, std::pair{0, 3}},
        {"first pack done, too few stars: the VIP pack", {-1}, 7, std::pair{9, 0}},
        {"first pack done, stars for the second", {-1, 2}, 12, std::pair{1, 2}},
        {"every pack done", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 300, std::nullopt},
    };
    for (const Case& c : cases) {
        // gtest has already run SetUp before the body and runs TearDown after it, so tearing down
        // first keeps the calls in pairs while each case gets a fresh engine.
        TearDown();
        SetUp();
        Boot();
        Progress(c.clears);
        GCurrencyManager::Instance()->Get(GameDefine::CURRENCY_NAME_STAR)->Add(c.stars);
        std::optional<puzzle::GameData> entered = Play();
        // An assert, because the lines below dereference both optionals once entered holds a
        // value.
        ASSERT_EQ(entered.has_value(), c.opened.has_value()) << c.what;
        if (!entered) {
            EXPECT_TRUE(Screen(GameDefine::SCENE_NAME_HOME)->IsActive()) << c.what;
            continue;
        }
        EXPECT_EQ(entered->PackageIndex, c.opened->first) << c.what;
        EXPECT_EQ(entered->LevelIndex, c.opened->second) << c.what;
    }
}

}  // namespace
}  // namespace screens_tests
