/*
 * Checks when the save store writes, what it writes and to which of its two files. Objects
 * register while the bootstrap initializes, load their values at start-up, and are asked to save
 * only if they marked themselves changed. A pause, the 600-second timer or a direct SaveGame call
 * starts a save. Results are read back from disk through a separate SaveFile, so a value still in
 * the store's memory cannot pass for a saved one.
 */
#include "framework/GSaveGameManager.h"

#include <gmock/gmock.h>

#include <fstream>

#include "framework/FrameworkFixture.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/SaveFile.h"

namespace framework_tests {
namespace {

// One integer under a key; counts how often the store asks it to save.
class Counter : public ISaveData {
public:
    explicit Counter(std::string key) : key_(std::move(key)) {}
    // The default of -1 differs from the initial 0, so a test can tell that Load ran and found no
    // usable value.
    void Load(ISaveHandler& handler) override { value = handler.Load(key_, int32_t{-1}); }
    void Save(ISaveHandler& handler) override {
        ++saves;
        handler.Save(key_, value);
    }
    void Set(int32_t v) {
        value = v;
        // This mark makes the store call Save. The store clears it afterwards.
        DataChanged = true;
    }
    int32_t value = 0;
    int saves = 0;

private:
    std::string key_;
};

// Boots the store alone; objects register before PreStart, as services do in Initialize.
class StoreMain : public GMain {
public:
    // Static because Boot() default-constructs the bootstrap. Fill both lists before booting;
    // later changes to them do not reach a running store.
    static inline std::vector<ISaveData*> sync, local;

protected:
    std::vector<ServiceConstructor> ServiceConstructors() override {
        return {[this] { InitializeSaveGame(); }};
    }
    void OnInitialize() override {
        for (ISaveData* d : sync) GSaveGameManager::Instance()->AddSync(d);
        for (ISaveData* d : local) GSaveGameManager::Instance()->AddLocal(d);
    }
};

class GSaveGameManagerTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        StoreMain::sync = {&a_};
        StoreMain::local = {};
    }
    GSaveGameManager* Store() { return GSaveGameManager::Instance(); }
    void Pause() {
        // Going to the background triggers the save; coming back leaves the engine running for
        // further frames.
        engine::Engine::SendApplicationPause(true);
        engine::Engine::SendApplicationPause(false);
    }
    bool Exists(const char* name) const { return std::filesystem::exists(DataFile(name)); }
    // What a fresh launch would read under key.
    int Stored(const char* file, const char* key) const {
        engine::SaveFile f(file);
        f.Load();
        // -100 means the key is absent. It differs from Counter's own default of -1, so a saved
        // default would not be mistaken for a missing key.
        return f.GetInt(key, -100);
    }

    Counter a_{"UserData.Test.A"};
};

TEST_F(GSaveGameManagerTest, FirstStartLoadsDefaultsAndASaveWithNothingChangedWritesNoFile) {
    Boot<StoreMain>();
    RunFrames(1);
    EXPECT_EQ(a_.value, -1);
    Pause();
    EXPECT_EQ(a_.saves, 0);
    EXPECT_FALSE(Exists("SyncData.kvd"));
    EXPECT_FALSE(Exists("LocalData.kvd"));
}

TEST_F(GSaveGameManagerTest, AChangedObjectIsSavedOnPauseAndLoadedAtTheNextLaunch) {
    Boot<StoreMain>();
    RunFrames(1);
    a_.Set(42);
    Pause();
    EXPECT_EQ(a_.saves, 1);
    EXPECT_FALSE(a_.DataChanged);
    EXPECT_EQ(Stored("SyncData.kvd", "UserData.Test.A"), 42);
    EXPECT_FALSE(Exists("LocalData.kvd"));

    // Ends the first run, so the second store can get 42 only from the file.
    Shutdown();
    Counter again("UserData.Test.A");
    StoreMain::sync = {&again};
    Boot<StoreMain>();
    EXPECT_EQ(again.value, 42);
}

TEST_F(GSaveGameManagerTest, ADirectWriteIsCommittedByTheNextPauseAndAnUnchangedObjectIsNotAsked) {
    Boot<StoreMain>();
    RunFrames(1);
    a_.value = 9;  // differs from the file, but not marked
    Store()->SyncSave()->Save("UserData.Test.Direct", int32_t{5});
    Pause();
    EXPECT_EQ(a_.saves, 0);
    EXPECT_EQ(Stored("SyncData.kvd", "UserData.Test.Direct"), 5);
    // The file was written for the direct value, yet the unmarked 9 is not in it: the store goes
    // by the mark and does not compare values.
    EXPECT_EQ(Stored("SyncData.kvd", "UserData.Test.A"), -100);
}

TEST_F(GSaveGameManagerTest, ASecondPauseWithoutChangesWritesNothing) {
    Boot<StoreMain>();
    RunFrames(1);
    a_.Set(1);
    Pause();
    // With the file deleted, a second write would show by bringing it back.
    std::filesystem::remove(DataFile("SyncData.kvd"));
    Pause();
    EXPECT_FALSE(Exists("SyncData.kvd"));
    EXPECT_EQ(a_.saves, 1);
}

TEST_F(GSaveGameManagerTest, SixHundredSecondsOfFramesSaveExactlyOnceAndTheTimerStartsAgain) {
    engine::Time::SetFixedStep(0.25f);  // exact in binary: 2,400 frames are 600 s to the bit
    Boot<StoreMain>();
    a_.Set(1);
    RunFrames(2400);
    EXPECT_EQ(a_.saves, 0);  // 600 s is not yet past 600 s
    // Frame 2,401 brings the timer to 600.25 s, the first value past the limit.
    RunFrames(1);
    EXPECT_EQ(a_.saves, 1);
    // The timer restarts from zero and does not carry the extra 0.25 s over, so the next save
    // again takes 2,401 frames.
    EXPECT_EQ(Store()->Timer().Time(), 0.f);
    a_.Set(2);
    RunFrames(2400);
    EXPECT_EQ(a_.saves, 1);
    RunFrames(1);
    EXPECT_EQ(a_.saves, 2);
    EXPECT_EQ(Stored("SyncData.kvd", "UserData.Test.A"), 2);
}

TEST_F(GSaveGameManagerTest, AnObjectAddedLocalGoesToTheLocalFileOnly) {
    Counter device("UserData.Test.Device");
    StoreMain::sync = {};
    StoreMain::local = {&device};
    Boot<StoreMain>();
    RunFrames(1);
    device.Set(3);
    Pause();
    EXPECT_EQ(Stored("LocalData.kvd", "UserData.Test.Device"), 3);
    // Each file is written only for its own changes, so a local change leaves the sync file
    // uncreated.
    EXPECT_FALSE(Exists("SyncData.kvd"));
}

TEST_F(GSaveGameManagerTest, AFileFromAnotherVersionLoadsKeepsItsUnknownKeysAndReadsWrongTypesAsDefaults) {
    {
        engine::SaveFile older("SyncData.kvd");
        // Text under a key that Counter reads as an integer. The load must fall back to -1 and not
        // fail.
        older.SetString("UserData.Test.A", "not a number");
        older.SetInt("UserData.Future.Key", 77);
        ASSERT_TRUE(older.Save());
    }
    Boot<StoreMain>();
    RunFrames(1);
    EXPECT_EQ(a_.value, -1);
    a_.Set(4);
    Pause();
    EXPECT_EQ(Stored("SyncData.kvd", "UserData.Test.A"), 4);
    // The store writes back every key it loaded, including ones no object knows, so data from a
    // newer version survives a save here.
    EXPECT_EQ(Stored("SyncData.kvd", "UserData.Future.Key"), 77);
}

TEST_F(GSaveGameManagerTest, AMissingDataFolderIsCreatedAtTheFirstSave) {
    std::filesystem::remove_all(dataDir_);
    Boot<StoreMain>();
    RunFrames(1);
    a_.Set(8);
    Pause();
    EXPECT_EQ(Stored("SyncData.kvd", "UserData.Test.A"), 8);
}

TEST_F(GSaveGameManagerTest, AWriteThatFailsKeepsTheChangesForTheNextSaveAndSaysSo) {
    Boot<StoreMain>();
    RunFrames(1);
    EXPECT_TRUE(Store()->SaveGame(false));  // nothing to write is nothing pending
    a_.Set(3);
    std::filesystem::create_directories(dataDir_);
    std::ofstream(DataFile("blocker")) << "a file where the folder should be";
    // The path runs through a regular file, so the folder cannot be created and the write must
    // fail.
    engine::Device::SetDataFolder((dataDir_ / "blocker" / "data").string());
    EXPECT_FALSE(Store()->SaveGame(false));
    // The object has already handed its value over, so the store's own flag is now what keeps the
    // change pending.
    EXPECT_TRUE(Store()->SyncSave()->DataChanged());
    EXPECT_FALSE(Store()->SaveGame(false));  // still pending, though no object changed again
    engine::Device::SetDataFolder(dataDir_.string());
    // The retry succeeds without a new Set: the 3 was still held by the store.
    EXPECT_TRUE(Store()->SaveGame(false));
    EXPECT_FALSE(Store()->SyncSave()->DataChanged());
    EXPECT_EQ(Stored("SyncData.kvd", "UserData.Test.A"), 3);
}

TEST_F(GSaveGameManagerTest, RemoveSyncTakesOutTheFirstOccurrenceOnly) {
    // Registered twice on purpose. One removal leaves one entry, so the object is still saved;
    // removing both would give zero saves.
    StoreMain::sync = {&a_, &a_};
    Boot<StoreMain>();
    RunFrames(1);
    Store()->RemoveSync(&a_);
    a_.Set(6);
    Pause();
    EXPECT_EQ(a_.saves, 1);
}

TEST_F(GSaveGameManagerTest, TheEnumArrayTypeReadsBackAsWritten) {
    // The gap before 5 shows that the enum's values are stored, not their positions in the list of
    // names.
    enum class Kind { First = 0, Second = 1, Fifth = 5 };
    Boot<StoreMain>();
    ISaveHandler* sync = Store()->SyncSave();
    sync->Save("UserData.Test.Kinds", std::vector<Kind>{Kind::Fifth, Kind::First, Kind::Second});
    sync->Save("UserData.Test.Flag", true);
    // A string literal converts to bool more readily than to std::string, so reading "Ada" back
    // also shows that the value was taken as text.
    sync->Save("UserData.Test.Name", "Ada");
    ASSERT_TRUE(sync->CommitSave());
    Shutdown();
    Boot<StoreMain>();
    sync = Store()->SyncSave();
    EXPECT_THAT(sync->Load("UserData.Test.Kinds", std::vector<Kind>{}), ::testing::ElementsAre(Kind::Fifth, Kind::First, Kind::Second));
    EXPECT_TRUE(sync->Load("UserData.Test.Flag", false));
    EXPECT_EQ(sync->Load("UserData.Test.Name", ""), "Ada");
    // Reading alone must not mark the store as changed.
    EXPECT_FALSE(sync->DataChanged());
}

}  // namespace
}  // namespace framework_tests
