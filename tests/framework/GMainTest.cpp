/*
 * Checks the order in which a bootstrap builds its services and takes them through the start-up
 * phases, and how long those services live. RecordingMain and its recorders append to one shared
 * journal, so a single list shows how the hooks and the services interleave. The journal pointer
 * has to be set before Boot, since construction already writes to it.
 */
#include "framework/GMain.h"

#include <gmock/gmock.h>

#include "framework/FrameworkFixture.h"
#include "framework/GUpdateManager.h"
#include "framework/Recorder.h"
#include "platform/Engine.h"

namespace framework_tests {
namespace {

using ::testing::ElementsAre;

// A bootstrap of three recording services whose hooks write to the same journal.
class RecordingMain : public GMain {
public:
    // Static because Boot() default-constructs the bootstrap and can pass it nothing.
    static inline Journal* journal = nullptr;

protected:
    std::vector<ServiceConstructor> ServiceConstructors() override {
        // The keys differ so that sorting shows: -1 puts b ahead of a in PreStart, while the other
        // phases keep the order of adding. The game service shares key 0 with a and stays behind
        // it.
        return {
            [this] { Construct("a", 0); },
            [this] { Construct("b", -1); },
        };
    }
    void OnSetup() override {
        Construct("game", 0);
        Note("OnSetup");
    }
    void OnAwake() override { Note("OnAwake"); }
    void OnInitialize() override { Note("OnInitialize"); }
    void OnPreStart() override { Note("OnPreStart"); }
    void OnStart() override { Note("OnStart"); }

private:
    void Construct(const char* name, int key) {
        Note(std::string("new ") + name);
        AddService<Recorder>(*journal, name, key);
    }
    static void Note(const std::string& what) { journal->push_back("main." + what); }
};

class GMainTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        RecordingMain::journal = &journal_;
    }
    // TearDown destroys the services before this member goes, so a recorder can still write while
    // shutting down.
    Journal journal_;
};

TEST_F(GMainTest, StartServiceRunsSetupHooksAndPhasesInTheirFixedOrder) {
    // Starts from a value other than 60, so the check below proves that StartService sets the
    // rate.
    engine::Engine::SetTargetFrameRate(30);
    Boot<RecordingMain>();
    EXPECT_EQ(engine::Engine::TargetFrameRate(), 60);
    EXPECT_THAT(journal_, ElementsAre("main.new a", "main.new b", "main.new game", "main.OnSetup",                  //
                                      "main.OnAwake", "a.Awake", "b.Awake", "game.Awake",                           //
                                      "main.OnInitialize", "a.Initialize", "b.Initialize", "game.Initialize",       //
                                      "main.OnPreStart", "b.PreStart", "a.PreStart", "game.PreStart",               //
                                      "main.OnStart", "a.Start", "b.Start", "game.Start"));
}

TEST_F(GMainTest, TheUpdateManagerExistsAndDrivesTheServicesFromTheFirstFrame) {
    Boot<RecordingMain>();
    ASSERT_NE(GUpdateManager::Instance(), nullptr);
    // Drops the start-up entries, leaving only what the one frame adds.
    journal_.clear();
    RunFrames(1);
    EXPECT_THAT(journal_, ElementsAre("a.Update", "b.Update", "game.Update"));
}

struct Counted : GSingleton<Counted> {};

class CountedMain : public GMain {
protected:
    std::vector<ServiceConstructor> ServiceConstructors() override {
        return {[this] { AddService<Counted>(); }};
    }
};

TEST_F(GMainTest, AServiceIsItsTypesInstanceUntilItsBootstrapIsGone) {
    // Empty before the boot, so the instance found afterwards must come from AddService.
    EXPECT_EQ(GSingleton<Counted>::Instance(), nullptr);
    Boot<CountedMain>();
    EXPECT_NE(GSingleton<Counted>::Instance(), nullptr);
    Shutdown();
    EXPECT_EQ(GSingleton<Counted>::Instance(), nullptr);
    EXPECT_EQ(GUpdateManager::Instance(), nullptr);
}

}  // namespace
}  // namespace framework_tests
