/*
 * Checks the object that drives services through their lifecycle phases and through the frames.
 * Services are added first, Begin freezes the lists, the phase triggers walk them, and from then
 * on a frame runs updates, then a display refresh if one is due, then the queued actions. Display
 * listeners are the exception to the freeze and can come and go at any time. Recorders write each
 * call into one journal, so the tests compare order as well as number.
 */
#include "framework/GUpdateManager.h"

#include <gmock/gmock.h>

#include <ostream>

#include <stdexcept>
#include <thread>

#include "framework/FrameworkFixture.h"
#include "framework/Recorder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace framework_tests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GUpdateManagerTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        manager_ = GUpdateManager::Create();
    }
    // Registers, freezes and starts the engine object with one frame.
    void BeginAndStart() {
        manager_->Begin();
        RunFrames(1);
        // Drops whatever the first frame wrote, so that the tests count from a started manager.
        journal_.clear();
    }

    GUpdateManager* manager_ = nullptr;
    Journal journal_;
};

TEST_F(GUpdateManagerTest, CreateMakesOnePersistentObjectNamedUpdateManager) {
    ASSERT_NE(manager_->gameObject(), nullptr);
    EXPECT_EQ(manager_->gameObject()->Name(), "UpdateManager");
    EXPECT_EQ(manager_->gameObject()->scene(), engine::SceneManager::PersistentScene());
}

TEST_F(GUpdateManagerTest, AnObjectJoinsEveryListOfItsInterfacesAndTwiceWhenAddedTwice) {
    Recorder both(journal_, "R");
    UpdateOnly update(journal_);
    manager_->Add(&both);
    manager_->Add(&update);
    manager_->Add(&update);
    BeginAndStart();
    RunFrames(1);
    engine::Engine::SendApplicationPause(true);
    // The object added twice is updated twice in one frame. It has no pause interface, so the
    // pause reaches the recorder only.
    EXPECT_THAT(journal_, ElementsAre("R.Update", "UpdateOnly.Update", "UpdateOnly.Update", "R.Pause"));
}

TEST_F(GUpdateManagerTest, PreStartRunsByAscendingKeyAndKeepsRegistrationOrderForEqualKeys) {
    // The keys are 0, -1 and 0: the second goes first, and the tie between the other two is
    // settled by the order of Add.
    Recorder first(journal_, "first", 0), second(journal_, "second", -1), third(journal_, "third", 0);
    manager_->Add(&first);
    manager_->Add(&second);
    manager_->Add(&third);
    manager_->Begin();
    manager_->TriggerPreStart();
    EXPECT_THAT(journal_, ElementsAre("second.PreStart", "first.PreStart", "third.PreStart"));
}

TEST_F(GUpdateManagerTest, PhaseTriggersCallTheirListInRegistrationOrder) {
    Recorder a(journal_, "a"), b(journal_, "b");
    manager_->Add(&a);
    manager_->Add(&b);
    manager_->Begin();
    manager_->TriggerAwake();
    manager_->TriggerInitialize();
    manager_->TriggerStart();
    // A phase finishes for all services before the next begins, so a service may rely in
    // Initialize on what another did in Awake.
    EXPECT_THAT(journal_, ElementsAre("a.Awake", "b.Awake", "a.Initialize", "b.Initialize", "a.Start", "b.Start"));
}

TEST_F(GUpdateManagerTest, AddAfterBeginIsRefusedWithAnError) {
    Recorder late(journal_, "late");
    manager_->Begin();
    manager_->Add(&late);
    RunFrames(2);
    EXPECT_THAT(journal_, IsEmpty());
    EXPECT_TRUE(HasLine("GUpdateManager - Add\n\tstatus:after_begin"));
}

// A frame length and the frames in which a refresh is expected.
struct RefreshCase {
    float frameSeconds;
    std::vector<int> refreshedFrames;  // of the first six
};

void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.frameSeconds << " s frames"; }

class GUIRefreshTest : public GUpdateManagerTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(GUIRefreshTest, DisplayRefreshComesEveryTenthOfASecondWithTheRemainderDropped) {
    engine::Time::SetFixedStep(GetParam().frameSeconds);
    Recorder gui(journal_, "g");
    BeginAndStart();
    engine::Engine::SendApplicationPause(false);  // the next frame refreshes and starts the count from 0
    RunFrames(1);
    manager_->AddGUI(&gui);
    // AddGUI has just called the listener once, and that call must not count as a refresh of the
    // first frame.
    journal_.clear();
    std::vector<int> refreshed;
    for (int frame = 1; frame <= 6; ++frame) {
        RunFrames(1);
        // The recorder is registered for the display only, so an entry in the journal means that
        // this frame refreshed.
        if (!journal_.empty()) refreshed.push_back(frame);
        journal_.clear();
    }
    EXPECT_EQ(refreshed, GetParam().refreshedFrames);
}

// At 0.04 s the gathered time reaches 0.12 in frame 3 and restarts from 0, so the next refresh is
// in frame 6; carrying the extra 0.02 over would bring it forward. At 0.25 s each frame is long
// enough, and gives one refresh, not two.
INSTANTIATE_TEST_SUITE_P(Frames, GUIRefreshTest,
                         ::testing::Values(RefreshCase{0.04f, {3, 6}}, RefreshCase{0.25f, {1, 2, 3, 4, 5, 6}}));

TEST_F(GUpdateManagerTest, AddGUIRefreshesAtOnceAndRemoveGUIEndsRefreshesAfterTheRunningPass) {
    engine::Time::SetFixedStep(0.1f);
    BeginAndStart();
    Recorder a(journal_, "a"), b(journal_, "b");
    // Removes its target from inside a refresh, which changes the list while the manager is
    // walking it.
    struct Remover : IGUI {
        GUpdateManager* manager;
        IGUI* target;
        Journal* journal;
        void DoGUI() override {
            journal->push_back("remover.GUI");
            manager->RemoveGUI(target);
        }
    } remover;
    remover.manager = manager_;
    remover.journal = &journal_;
    remover.target = &b;
    manager_->AddGUI(&a);
    // AddGUI calls the remover at once, before b is listed, so this first RemoveGUI finds nothing
    // and has to leave the list as it is.
    manager_->AddGUI(&remover);
    manager_->AddGUI(&b);
    EXPECT_THAT(journal_, ElementsAre("a.GUI", "remover.GUI", "b.GUI"));
    manager_->AddGUI(&b);  // b twice: the remover takes out one of them per pass
    journal_.clear();
    RunFrames(1);
    // One b is taken out during this pass, yet both are still called: a removal counts from the
    // next pass on.
    EXPECT_THAT(journal_, ElementsAre("a.GUI", "remover.GUI", "b.GUI", "b.GUI"));
    journal_.clear();
    RunFrames(1);
    EXPECT_THAT(journal_, ElementsAre("a.GUI", "remover.GUI", "b.GUI"));
    journal_.clear();
    RunFrames(1);
    EXPECT_THAT(journal_, ElementsAre("a.GUI", "remover.GUI"));
}

TEST_F(GUpdateManagerTest, APauseMakesTheNextFrameRefreshWhateverTimeWasGathered) {
    // At 0.01 s a frame, the few frames run here gather far less than a tenth of a second, so only
    // the pause can explain the refresh.
    engine::Time::SetFixedStep(0.01f);
    Recorder gui(journal_, "g");
    BeginAndStart();
    manager_->AddGUI(&gui);
    RunFrames(2);
    journal_.clear();
    engine::Engine::SendApplicationPause(true);
    journal_.clear();
    RunFrames(1);
    EXPECT_THAT(journal_, ElementsAre("g.GUI"));
}

TEST_F(GUpdateManagerTest, ActionsFromAWorkerThreadRunAtTheNextDrainAfterUpdatesAndRefreshInOrder) {
    engine::Time::SetFixedStep(0.25f);
    Recorder r(journal_, "r");
    manager_->Add(&r);
    BeginAndStart();
    // Add doesn't enter an object into the display list. Each 0.25 s frame refreshes, and r.GUI is
    // expected once, from this call alone.
    manager_->AddGUI(&r);
    journal_.clear();
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        // The loop variable is captured by value because the action runs long after the loop has
        // moved on; the rest is captured by reference and outlives the drain.
        for (int i = 1; i <= 3; ++i)
            GUpdateManager::Enqueue(Action([&, i] {
                journal_.push_back("action" + std::to_string(i));
                ranOn.push_back(std::this_thread::get_id());
            }));
    });
    // Joining first means that all three actions are queued before the frame and that the worker
    // is gone when the main thread writes to the journal.
    worker.join();
    EXPECT_THAT(journal_, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(journal_, ElementsAre("r.Update", "r.GUI", "action1", "action2", "action3"));
    EXPECT_THAT(ranOn, ElementsAre(mainThread, mainThread, mainThread));
}

TEST_F(GUpdateManagerTest, AnActionEnqueuedInsideTheDrainRunsInTheSameDrain) {
    BeginAndStart();
    GUpdateManager::Enqueue(Action([&] {
        journal_.push_back("outer");
        GUpdateManager::Enqueue(Action([&] { journal_.push_back("inner"); }));
    }));
    RunFrames(1);
    EXPECT_THAT(journal_, ElementsAre("outer", "inner"));
}

TEST_F(GUpdateManagerTest, AFailingActionIsLoggedAndTheDrainGoesOn) {
    BeginAndStart();
    GUpdateManager::Enqueue(Action([] { throw std::runtime_error("store callback broke"); }));
    // An empty action in the queue must not stop the drain either.
    GUpdateManager::Enqueue(Action());
    GUpdateManager::Enqueue(Action([&] { journal_.push_back("after"); }));
    RunFrames(1);
    EXPECT_THAT(journal_, ElementsAre("after"));
    ASSERT_TRUE(HasLine("store callback broke"));
}

TEST_F(GUpdateManagerTest, AnEnqueuedSequenceRunsItsFirstStepInsideTheDrainAndGoesOnHostedHere) {
    BeginAndStart();
    // The journal is a parameter and not a capture: a coroutine copies its parameters into its own
    // frame, while captures stay in the lambda object.
    auto ie = [](Journal* journal) -> engine::Sequence {
        journal->push_back("step1");
        co_await engine::NextFrame();
        journal->push_back("step2");
    };
    GUpdateManager::Enqueue(ie(&journal_));
    RunFrames(1);
    EXPECT_THAT(journal_, ElementsAre("step1"));
    // NextFrame suspended the sequence inside the drain, so its second step comes one frame later.
    RunFrames(1);
    EXPECT_THAT(journal_, ElementsAre("step1", "step2"));
}

TEST_F(GUpdateManagerTest, PauseAndFocusBeforeTheFirstFrameAreNotForwardedButForegroundIsAlways) {
    Recorder r(journal_, "r");
    manager_->Add(&r);
    manager_->Begin();
    // The manager is called directly here, as no frame has run yet. Pause and focus are dropped
    // and not kept for later, while the foreground message goes through with its parameter.
    manager_->OnApplicationPause(true);
    manager_->OnApplicationFocus(false);
    manager_->DidEnterForeground("early");
    EXPECT_THAT(journal_, ElementsAre("r.Foreground early"));
    RunFrames(1);
    journal_.clear();
    engine::Engine::SendApplicationPause(false);
    engine::Engine::SendApplicationFocus(true);
    manager_->DidEnterForeground("late");
    EXPECT_THAT(journal_, ElementsAre("r.Resume", "r.Focus", "r.Foreground late"));
}

}  // namespace
}  // namespace framework_tests
