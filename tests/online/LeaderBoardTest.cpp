// The leaderboard page against the real service: the rows a board of four fills, the
// medals, flags and the player's own row (and a frame of it, written to
// online_leaderboard.png in the build folder); one load at a time with the tabs off; a
// stopped service, a hanging one whose late answer never fills the rows, a malformed
// answer; a player without a value; the name popup on the first visit.
#include <gtest/gtest.h>

#include <regex>

#include "framework/GameDefine.h"
#include "online/GBackendManager.h"
#include "online/LeaderBoard.h"
#include "online/LeaderboardElement.h"
#include "online/LoadingPanel.h"
#include "online/NameInput.h"
#include "online/OnlineFixture.h"
#include "online/UserService.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/RenderBackend.h"
#include "platform/Screenshot.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "support/FrameCapture.h"
#include "support/LocalHttpServer.h"
#include "ui/GButton.h"
#include "ui/GScenePopup.h"

namespace online_tests {
namespace {

class LeaderBoardTest : public OnlineFixture {
protected:
    // Signed in, stars posted, the name popup already seen: the page as a returning player opens it.
    LeaderBoard* OpenWithStars(int stars) {
        BootHome();
        AddStars(stars);
        // Entering home again comes after the stars are added, and the next line waits for the
        // service to log the new value. Without that wait the board could be read before the
        // player has a place on it.
        EnterHomeAgain();
        EXPECT_TRUE(RunUntilServerLogged("value=" + std::to_string(stars) + " kept", 3)) << server.Log();
        // With the popup still allowed, the board would wait for a name and not start its load.
        NameInput::SetCanShow(false);
        LeaderBoard* board = OpenLeaderBoard();
        EXPECT_TRUE(board);
        return board;
    }
    // The limit is turned into frames at 60 a second, so 15 s are 900 frames. Two frames pass
    // before the first look, so that a load which has not begun is not taken for one that has
    // ended.
    bool Loaded(LeaderBoard* board, float seconds = 15) {
        RunFrames(2);
        return RunUntil([board] { return !board->IsLoading(); }, static_cast<int>(seconds * 60));
    }
    // Ranks count from 1 and the list from 0, so rank 1 is element 0. Rank 0 must not be passed:
    // it would turn into a huge index.
    static LeaderboardElement* Row(LeaderBoard* board, int rank) {
        return board->m_TopUserList[static_cast<size_t>(rank - 1)].Get();
    }
    // A missing component counts as not shown, and so does one that is active itself under an
    // inactive parent.
    static bool Shown(engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }
    static std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->GetText() : "<none>"; }
    // A hidden or missing panel reads as "", so one comparison covers both whether the panel shows
    // and what it says.
    static std::string PanelText(LeaderBoard* board) {
        LoadingPanel* panel = board->m_LoadingPanel.Get();
        return panel && Shown(panel) ? Text(panel->m_TextStatus) : "";
    }
    // True only while all three are off, as during a load. Between loads just the tab of the board
    // on show is off.
    static bool TabsOff(LeaderBoard* board) {
        return !board->m_WeeklyButton->interactable() && !board->m_MonthlyButton->interactable() &&
               !board->m_GlobalButton->interactable();
    }
};

TEST_F(LeaderBoardTest, FourPlayersFillRowsOneToFourWithMedalsOnTheTopThree) {
    StartServer();
    server.SeedPlayer("seed-ada", "Ada", 30, 30, 30, "FR");
    server.SeedPlayer("seed-bea", "Bea", 20, 20, 20, "ZZ");
    server.SeedPlayer("seed-cid", "<b>Cid</b>", 10, 10, 10);  // refused by the service: stays nameless
    // Five stars put the player below the seeded 30, 20 and 10, so at rank 4, the first row
    // without a medal.
    LeaderBoard* board = OpenWithStars(5);
    ASSERT_TRUE(board);
    // A near service may have answered already; the tabs' rule has its own test below.
    if (board->IsLoading()) {
        EXPECT_TRUE(TabsOff(board));
    }
    ASSERT_TRUE(Loaded(board));
    EXPECT_EQ(board->BoardName(), UserService::LEADERBOARD_WEEKLY_KEY);
    // The rows past the fourth must be hidden, not just left empty.
    for (int rank = 1; rank <= LeaderBoard::kRowCount; ++rank) EXPECT_EQ(Shown(Row(board, rank)), rank <= 4) << rank;
    const char* names[] = {"Ada", "Bea", "No Name"};
    for (int rank = 1; rank <= 3; ++rank) {
        LeaderboardElement* row = Row(board, rank);
        EXPECT_EQ(Text(row->m_TextName), names[rank - 1]);
        EXPECT_TRUE(Shown(row->m_RankIcon.Get())) << rank;
        EXPECT_TRUE(Shown(row->m_AvatarMask.Get())) << rank;
        // The medal takes the place of the number, so the top three show no rank text; the fourth
        // row below is the other way round and has no avatar either.
        EXPECT_FALSE(Shown(row->m_Rank.Get())) << rank;
    }
    EXPECT_EQ(Row(board, 1)->m_RankIcon->GetSprite(), Row(board, 1)->m_Gold);
    EXPECT_EQ(Row(board, 2)->m_RankIcon->GetSprite(), Row(board, 2)->m_Silver);
    EXPECT_EQ(Row(board, 3)->m_RankIcon->GetSprite(), Row(board, 3)->m_Copper);
    EXPECT_EQ(Row(board, 1)->m_Flag->GetSprite()->Name(), "FR");
    EXPECT_EQ(Row(board, 2)->m_Flag->GetSprite(), LeaderboardElement::Flags()->DefaultFlag);  // no picture for ZZ
    LeaderboardElement* fourth = Row(board, 4);
    EXPECT_TRUE(Shown(fourth->m_Rank.Get()));
    EXPECT_EQ(Text(fourth->m_Rank), "4");
    EXPECT_FALSE(Shown(fourth->m_RankIcon.Get()));
    EXPECT_FALSE(Shown(fourth->m_AvatarMask.Get()));
    EXPECT_EQ(Text(fourth->m_Value), "5");
    // The player's own row repeats rank 4. No name was typed, since the popup was switched off, so
    // the name is a generated one: "Player" and five digits.
    LeaderboardElement* mine = board->m_MyElement.Get();
    EXPECT_EQ(Text(mine->m_Rank), "4");
    EXPECT_TRUE(std::regex_match(Text(mine->m_TextName), std::regex("Player\\d{5}"))) << Text(mine->m_TextName);
    EXPECT_FALSE(board->m_WeeklyButton->interactable());
    EXPECT_TRUE(board->m_MonthlyButton->interactable());
    EXPECT_TRUE(board->m_GlobalButton->interactable());

    // The picture is only written, not compared with another; the test fails here only if the
    // backend cannot be made or the file cannot be saved.
    auto backend = engine::RenderBackend::CreateHeadless(540, 960);
    ASSERT_TRUE(backend);
    ASSERT_TRUE(engine::Screenshot::SavePng(testing_support::CaptureFrame(*backend, 540, 960), "online_leaderboard.png"));
}

TEST_F(LeaderBoardTest, OneLoadAtATimeAndEnteringDuringALoadDoesNothing) {
    StartServer();
    LeaderBoard* board = OpenWithStars(1);
    ASSERT_TRUE(board);
    ASSERT_TRUE(board->IsLoading());
    EXPECT_TRUE(TabsOff(board));
    // Both ways into a second load are tried while the first one runs: entering the page again and
    // asking for another board.
    board->Enter();
    board->LoadGlobalLeaderboard();  // refused: a load runs
    ASSERT_TRUE(Loaded(board));
    // The service call logs this line when it is made, so a count of 1 shows that neither attempt
    // sent a request of its own.
    EXPECT_EQ(CountLines("[UserService] GetLeaderboard - leaderboardName: "), 1);
    EXPECT_EQ(board->BoardName(), UserService::LEADERBOARD_WEEKLY_KEY);
    // The first pair of brackets gets the button's click event, the second one fires it.
    board->m_GlobalButton->onClick()();
    EXPECT_TRUE(TabsOff(board));
    ASSERT_TRUE(Loaded(board));
    EXPECT_EQ(board->BoardName(), UserService::LEADERBOARD_GLOBAL_KEY);
    EXPECT_FALSE(board->m_GlobalButton->interactable());
    EXPECT_TRUE(board->m_WeeklyButton->interactable());
}

TEST_F(LeaderBoardTest, WithTheServiceStoppedTheFailureShowsForTwoSeconds) {
    StartServer();
    LeaderBoard* board = OpenWithStars(1);
    // A good load comes first, so the rows are filled and the checks at the end show that a failed
    // load clears them.
    ASSERT_TRUE(board && Loaded(board));
    server.Stop();
    board->m_MonthlyButton->onClick()();
    ASSERT_TRUE(RunUntil([board] { return PanelText(board) == GameDefine::TEXT_LOAD_LEADERBOARD_FAILED; }, 600));
    EXPECT_FALSE(board->IsLoading());
    // 1.9 s and then 0.2 s more stand on both sides of the two seconds: the text must still be
    // there at 1.9 and gone at 2.1.
    RunSeconds(1.9f);
    EXPECT_EQ(PanelText(board), GameDefine::TEXT_LOAD_LEADERBOARD_FAILED);
    RunSeconds(0.2f);
    EXPECT_EQ(PanelText(board), "");
    for (int rank = 1; rank <= LeaderBoard::kRowCount; ++rank) EXPECT_FALSE(Shown(Row(board, rank))) << rank;
    EXPECT_EQ(Text(board->m_MyElement->m_TextName), GameDefine::TEXT_EMPTY_ROW);
    // The tabs work again after a failure, so the player can try another board.
    EXPECT_TRUE(board->m_WeeklyButton->interactable());
}

TEST_F(LeaderBoardTest, AHangingServiceTimesOutAndItsLateAnswerNeverFillsTheRows) {
    StartServer();
    // The global value, 300, differs from the other two, so the first row can show whose answer
    // filled it.
    server.SeedPlayer("seed-ada", "Ada", 30, 30, 300);
    LeaderBoard* board = OpenWithStars(1);
    ASSERT_TRUE(board && Loaded(board));
    // Paused, not stopped: the request stays without an answer until the backend gives up. The
    // wait below allows 12 * 60 = 720 frames, 12 s, so a failure raised by the panel's 15 s would
    // come too late to pass.
    server.Pause();
    board->m_MonthlyButton->onClick()();
    // The backend's own limit, before the panel's 15 s.
    ASSERT_TRUE(RunUntil([board] { return PanelText(board) == GameDefine::TEXT_LOAD_LEADERBOARD_FAILED; }, 12 * 60));
    EXPECT_TRUE(HasLine("[GBackendManager] GetLeaderboard -- error - message: no answer within the time limit"));
    // From here the service can also answer the old monthly request, while the global load is
    // under way or after it.
    server.Resume();
    board->m_GlobalButton->onClick()();
    ASSERT_TRUE(Loaded(board));
    RunSeconds(3);  // whatever the monthly request still brings back
    EXPECT_EQ(board->BoardName(), UserService::LEADERBOARD_GLOBAL_KEY);
    // If the late monthly answer had been let in, this row would read 30.
    EXPECT_EQ(Text(Row(board, 1)->m_Value), "300");
    EXPECT_EQ(Text(Row(board, 1)->m_TextName), "Ada");
}

TEST_F(LeaderBoardTest, APlayerWithoutAValueHasNoRecordWhileTheTopStillShows) {
    StartServer();
    server.SeedPlayer("seed-ada", "Ada", 30, 30, 30);
    BootHome("", "{}", false);  // signed in below, nothing posted
    bool signedIn = false;
    GBackendManager::Instance()->LoginWithDeviceID([&signedIn] { signedIn = true; }, {});
    ASSERT_TRUE(RunUntil([&signedIn] { return signedIn; }));
    // Asks for the rank directly first, to show that the missing value comes back as a failure
    // with its own message, no_record.
    bool failed = false;
    GBackendManager::Instance()->GetMyRank(UserService::LEADERBOARD_WEEKLY_KEY, {}, [&failed] { failed = true; });
    ASSERT_TRUE(RunUntil([&failed] { return failed; }));
    EXPECT_TRUE(HasLine("[GBackendManager] GetMyRank -- error - message: no_record"));
    NameInput::SetCanShow(false);
    LeaderBoard* board = OpenLeaderBoard();
    ASSERT_TRUE(board && Loaded(board));
    EXPECT_TRUE(Shown(Row(board, 1)));
    EXPECT_FALSE(Shown(Row(board, 2)));
    EXPECT_EQ(Text(board->m_MyElement->m_TextName), GameDefine::TEXT_EMPTY_ROW);
    // The failed question for the player's own rank is logged as an error, yet the load as a whole
    // ends as a success: only the own row stays empty, and Ada's row is filled.
    EXPECT_TRUE(HasLine("[UserService] GetLeaderboard -- error - message: get_myrank_fail"));
    EXPECT_TRUE(HasLine("[UserService] GetLeaderboard -- complete - success: True"));
}

TEST_F(LeaderBoardTest, AMalformedAnswerEndsTheLoadAsFailed) {
    testing_support::LocalHttpServer fake([](const testing_support::HttpExchange& e) {
        testing_support::HttpReply reply;
        // Sign-in and the name are answered well, so the load gets as far as the leaderboard
        // request. Its answer is JSON of the right shape, but with a position of -1, which the
        // reader refuses.
        if (e.target == "/v1/login/device")
            reply.body = R"({"player_id":"p1","session_ticket":"ticket-1","newly_created":true})";
        else if (e.target == "/v1/player/display-name")
            reply.body = R"({"display_name":"Player00001"})";
        else if (e.target.starts_with("/v1/leaderboards/"))
            reply.body = R"({"entries":[{"position":-1,"value":1,"profile":{"player_id":"p1","display_name":"","avatar_url":""}}]})";
        else
            reply.body = "{}";
        return reply;
    });
    BootHome(fake.Url());
    // Opening the page before the sign-in is done could end the load as not_login, which shows the
    // same text on the panel.
    ASSERT_TRUE(RunUntil([] { return GBackendManager::Instance()->IsLogin(); }));
    NameInput::SetCanShow(false);
    LeaderBoard* board = OpenLeaderBoard();
    ASSERT_TRUE(board);
    ASSERT_TRUE(RunUntil([board] { return PanelText(board) == GameDefine::TEXT_LOAD_LEADERBOARD_FAILED; }, 600));
    EXPECT_TRUE(HasLine("[GBackendManager] GetLeaderboard -- error - message: the service's answer is malformed"));
    EXPECT_FALSE(Shown(Row(board, 1)));
}

TEST_F(LeaderBoardTest, TheFirstVisitAsksForANameThatFollowsTheRule) {
    StartServer();
    BootHome();
    // Waits until the player's value has reached the service, so the board has a row in which the
    // new name can appear.
    ASSERT_TRUE(RunUntilServerLogged("statistic player=", 3));
    LeaderBoard* board = OpenLeaderBoard();
    ASSERT_TRUE(board);
    auto* popup = dynamic_cast<NameInput*>(Screen(GameDefine::SCENE_NAME_NAME_INPUT));
    // The popup must be both active and no longer blocked before it is typed into. The null check
    // makes a missing screen fail here and not crash.
    ASSERT_TRUE(RunUntil([popup] { return popup && popup->IsActive() && !popup->IsBlock(); }));
    EXPECT_FALSE(NameInput::CanShow());
    EXPECT_FALSE(board->IsLoading());  // the board waits for the name
    // The frames after PushText let the field take the text before Done reads it; those after the
    // click let the popup react.
    auto typeAndPressDone = [&](const char* text) {
        engine::Input::PushText(text);
        RunFrames(2);
        popup->m_ButtonDone->onClick()();
        RunFrames(2);
    };
    // Two characters are one short of the rule, so the popup stays open and shows its instruction.
    typeAndPressDone("ab");
    EXPECT_TRUE(popup->IsActive());
    EXPECT_TRUE(Shown(popup->m_TextInstruction.Get()));
    typeAndPressDone("c");
    // The refused text was kept in the field, so the single "c" completes it to "abc", which is
    // long enough.
    EXPECT_EQ(popup->m_InputField->GetText(), "abc");
    ASSERT_TRUE(RunUntil([popup] { return !popup->IsActive(); }));
    // The order matters: the popup closes, the service stores the name, and the load that follows
    // brings it back in the first row.
    ASSERT_TRUE(RunUntilServerLogged("name=abc")) << server.Log();
    ASSERT_TRUE(Loaded(board));
    EXPECT_EQ(Text(Row(board, 1)->m_TextName), "abc");

    // Once shown, never again by itself.
    EnterHomeAgain();
    OpenLeaderBoard();
    RunSeconds(1);
    EXPECT_FALSE(popup->IsActive());
}

TEST_F(LeaderBoardTest, WithoutAServiceThePageFailsAtOnceAndAsksForNoName) {
    BootHomeWithoutService();
    LeaderBoard* board = OpenLeaderBoard();
    ASSERT_TRUE(board);
    // Five frames are far less than any time limit, so the failure has to come from the missing
    // sign-in and not from a request that ran out of time.
    RunFrames(5);
    EXPECT_EQ(PanelText(board), GameDefine::TEXT_LOAD_LEADERBOARD_FAILED);
    EXPECT_TRUE(HasLine("[UserService] GetLeaderboard -- error - message: not_login"));
    // The popup did not open, so the first visit is not used up and the name can still be asked
    // for later.
    EXPECT_TRUE(NameInput::CanShow());
    // Leaving the popup with no name stored gives a random one.
    GScenePopup::Show(GameDefine::SCENE_NAME_NAME_INPUT);
    auto* popup = dynamic_cast<NameInput*>(Screen(GameDefine::SCENE_NAME_NAME_INPUT));
    ASSERT_TRUE(RunUntil([popup] { return popup && popup->IsActive() && !popup->IsBlock(); }));
    // Leaves without pressing Done, so no name has been typed or accepted when the popup closes.
    popup->Back();
    ASSERT_TRUE(RunUntil([popup] { return !popup->IsActive(); }));
    EXPECT_TRUE(std::regex_match(UserService::Instance()->UserName(), std::regex("Player\\d{5}")));
}

}  // namespace
}  // namespace online_tests
