/*
 * Saves, damages and reloads key-value files in a data folder and checks which state a SaveFile
 * comes back with. Load() says whether the values came from the main file, from its previous copy
 * (.bak) or from nowhere, and Save() writes through a .tmp file and keeps the state before it as
 * the backup. Damaged content is kept under .corrupt. The folder and the errors gathered in
 * errors_ are shared within a test, so tests that loop over cases clear them between rounds.
 */
#include "platform/SaveFile.h"

#include <signal.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <thread>

#include "platform/DataFolderFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SaveFileTest : public testing_support::DataFolderFixture {
protected:
    // Writes a file the way another build of the game could have: header and any body.
    void WriteRaw(const std::string& name, const std::string& body) {
        fs::create_directories(DataFile(""));
        char header[64];
        // The header is one line: a format mark, the body's length in bytes and its CRC-32 as
        // eight hex digits. The length doesn't count the header itself. The longest possible
        // header is 35 characters, well within the buffer.
        std::snprintf(header, sizeof header, "KVD1 %zu %08x\n", body.size(), Crc32(body));
        WriteBytes(DataFile(name), header + body);
    }
    // Plain bitwise CRC-32, independent of the library's table.
    static uint32_t Crc32(const std::string& data) {
        uint32_t c = 0xFFFFFFFFu;
        // Bytes are taken as unsigned: a negative char would be sign-extended and flip the upper
        // 24 bits of the sum as well.
        for (unsigned char b : data) {
            c ^= b;
            // Each round shifts out the lowest bit and xors in the polynomial if that bit was set:
            // 0 - 1 wraps to all ones and keeps the constant, 0 - 0 clears it.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
        }
        return ~c;
    }
    // Two saves, so the file holds v = 2 and its backup v = 1.
    void SaveTwoGenerations() {
        // The second save turns the first one's file into the backup. The two values differ so
        // that a test can tell from v alone which copy was read.
        SaveFile file("Sync.kvd");
        file.SetInt("v", 1);
        ASSERT_TRUE(file.Save());
        file.SetInt("v", 2);
        ASSERT_TRUE(file.Save());
    }
};

TEST_F(SaveFileTest, EveryTypeReadsBackExactlyAfterSaveAndLoad) {
    // The clock may be finer than the ticks a save holds, so the time is cut to whole ticks first;
    // otherwise it could not read back equal.
    const DateTime now = std::chrono::time_point_cast<DateTimeTicks>(std::chrono::system_clock::now());
    // The ticks are 100 nanoseconds long and count from 1970, so this date is a large negative
    // number: 62135596800 seconds before the epoch, times ten million.
    const DateTime yearOne = DateTime(DateTimeTicks(-621355968000000000));  // 0001-01-01, as recorded by old clients
    const std::vector<int> quests = {0, 3, 1, 3, 255, -1};
    const std::string text = "Pack \"Forest\"\n\ttab, ünïcode ✓, \\ slash";
    {
        SaveFile file("SyncData.kvd");
        file.SetInt("int.min", INT_MIN);
        file.SetInt("int.max", INT_MAX);
        file.SetInt("int.zero", 0);
        file.SetBool("bool.true", true);
        file.SetBool("bool.false", false);
        file.SetDateTime("date.now", now);
        file.SetDateTime("date.yearOne", yearOne);
        file.SetString("text", text);
        file.SetString("text.empty", "");
        file.SetIntArray("array", quests);
        file.SetIntArray("array.empty", {});
        ASSERT_TRUE(file.Save());
    }
    // A second object reads the file from disk, so nothing here can come from the first one's
    // memory.
    SaveFile file("SyncData.kvd");
    ASSERT_EQ(file.Load(), SaveFile::Source::MainFile);
    // The defaults differ from the stored values throughout, so a key lost on the way can't pass
    // for one that was read.
    EXPECT_EQ(file.GetInt("int.min", 7), INT_MIN);
    EXPECT_EQ(file.GetInt("int.max", 7), INT_MAX);
    EXPECT_EQ(file.GetInt("int.zero", 7), 0);
    EXPECT_TRUE(file.GetBool("bool.true", false));
    EXPECT_FALSE(file.GetBool("bool.false", true));
    EXPECT_EQ(file.GetDateTime("date.now", {}), now);
    EXPECT_EQ(file.GetDateTime("date.yearOne", {}), yearOne);
    EXPECT_EQ(file.GetString("text", "x"), text);
    EXPECT_EQ(file.GetString("text.empty", "x"), "");
    EXPECT_EQ(file.GetIntArray("array"), quests);
    // An empty array counts as a stored value: the key exists, and the non-empty default isn't
    // used.
    EXPECT_TRUE(file.HasKey("array.empty"));
    EXPECT_EQ(file.GetIntArray("array.empty", quests), std::vector<int>{});
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SaveFileTest, WrongTypeOrMissingKeyReadsDefaultAndKeepsTheStoredValue) {
    SaveFile file("SyncData.kvd");
    file.SetInt("Orvellis.Session.Total", 5);
    file.SetString("name", "Ann");
    const std::vector<int> fallback = {9};
    // Reads don't convert between types. A value of another type gives the caller's default, just
    // as a missing key does.
    EXPECT_TRUE(file.GetBool("Orvellis.Session.Total", true));
    EXPECT_EQ(file.GetString("Orvellis.Session.Total", "none"), "none");
    EXPECT_EQ(file.GetDateTime("Orvellis.Session.Total", DateTime(DateTimeTicks(42))), DateTime(DateTimeTicks(42)));
    EXPECT_EQ(file.GetIntArray("name", fallback), fallback);
    EXPECT_EQ(file.GetInt("name", -1), -1);
    EXPECT_EQ(file.GetInt("absent", -1), -1);
    EXPECT_FALSE(file.HasKey("absent"));

    // Saving after the mismatched reads shows that they left the stored entries as they were.
    ASSERT_TRUE(file.Save());
    SaveFile again("SyncData.kvd");
    again.Load();
    EXPECT_EQ(again.GetInt("Orvellis.Session.Total", 0), 5);
    EXPECT_EQ(again.GetString("name", ""), "Ann");
}

TEST_F(SaveFileTest, EntriesThisBuildCannotReadSurviveLoadAndSave) {
    // An entry is an object with its type as the key. These are well-formed JSON in a file with a
    // valid header, but apart from "known" none is a value this build can read: an unknown type,
    // no type at all, text for a number, a number above INT_MAX, and an array of text.
    WriteRaw("SyncData.kvd", R"({
        "known": {"int": 3},
        "future": {"vector3": [1, 2, 3]},
        "bare": 7,
        "int.as.text": {"int": "12"},
        "int.too.big": {"int": 99999999999},
        "array.of.text": {"ints": ["a"]}
    })");
    SaveFile file("SyncData.kvd");
    ASSERT_EQ(file.Load(), SaveFile::Source::MainFile);
    EXPECT_EQ(file.GetInt("known", 0), 3);
    EXPECT_EQ(file.GetInt("bare", -1), -1);
    EXPECT_EQ(file.GetInt("int.as.text", -1), -1);
    EXPECT_EQ(file.GetInt("int.too.big", -1), -1);
    EXPECT_EQ(file.GetIntArray("array.of.text", std::vector<int>{4}), std::vector<int>{4});
    EXPECT_TRUE(file.HasKey("future"));

    // Changing one key makes Save() write the whole file anew, which is where entries that weren't
    // understood could get lost.
    file.SetInt("known", 4);
    ASSERT_TRUE(file.Save());
    std::string written = ReadBytes(DataFile("SyncData.kvd"));
    // The pieces are looked up as text because the getters can't return them. The one for "bare"
    // also relies on the writer putting a space after the colon.
    for (const char* kept : {"vector3", "\"bare\": 7", "\"12\"", "99999999999", "\"a\""}) {
        EXPECT_NE(written.find(kept), std::string::npos) << kept;
    }
    SaveFile again("SyncData.kvd");
    again.Load();
    EXPECT_EQ(again.GetInt("known", 0), 4);
}

TEST_F(SaveFileTest, DamagedFileIsReplacedByItsPreviousCopyWithAnError) {
    // Each entry breaks the file in another way. Cutting it makes the body shorter than the header
    // says, a flipped bit keeps the length and leaves only the checksum to notice, and the last
    // one is sound JSON without a header.
    const std::vector<std::pair<const char*, std::function<std::string(std::string)>>> damages = {
        {"truncated", [](std::string s) { return s.substr(0, s.size() - 9); }},
        {"flipped byte", [](std::string s) { s[s.size() / 2 + 10] ^= 0x04; return s; }},
        {"cut to the header", [](std::string s) { return s.substr(0, s.find('\n') + 1); }},
        {"empty", [](std::string) { return std::string(); }},
        {"other format", [](std::string) { return std::string("{\"v\": {\"int\": 2}}\n"); }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        SaveTwoGenerations();
        std::string bad = damage(ReadBytes(DataFile("Sync.kvd")));
        WriteBytes(DataFile("Sync.kvd"), bad);
        errors_.clear();

        SaveFile file("Sync.kvd");
        EXPECT_EQ(file.Load(), SaveFile::Source::Backup);
        EXPECT_EQ(file.GetInt("v", 0), 1);
        EXPECT_TRUE(ErrorMentions("Sync.kvd")) << "no error names the file";
        // The damaged bytes are copied aside for later study, while the file itself stays in place
        // after Load().
        EXPECT_EQ(ReadBytes(DataFile("Sync.kvd.corrupt")), bad);
        EXPECT_EQ(ReadBytes(DataFile("Sync.kvd")), bad) << "the damaged file is left until the next save";

        // The next save replaces the damaged file and keeps the good backup.
        file.SetInt("v", 3);
        ASSERT_TRUE(file.Save());
        SaveFile main("Sync.kvd");
        EXPECT_EQ(main.Load(), SaveFile::Source::MainFile);
        EXPECT_EQ(main.GetInt("v", 0), 3);
        fs::remove(DataFile("Sync.kvd"));
        SaveFile backup("Sync.kvd");
        EXPECT_EQ(backup.Load(), SaveFile::Source::Backup);
        EXPECT_EQ(backup.GetInt("v", 0), 1);
        // Clears the main file, the backup and the .corrupt copy, so the next kind of damage
        // starts from an empty folder.
        fs::remove_all(DataFile(""));
    }
}

TEST_F(SaveFileTest, BothCopiesDamagedStartsEmptyAndLeavesTheFilesAlone) {
    SaveTwoGenerations();
    // The length is right for the five bytes that follow, so it is the checksum that gives this
    // one away.
    WriteBytes(DataFile("Sync.kvd"), "KVD1 5 00000000\nxxxxx");
    WriteBytes(DataFile("Sync.kvd.bak"), "garbage");

    SaveFile file("Sync.kvd");
    // With no good copy left the object starts without values, but it still leaves the damaged
    // main file in place and a copy of it aside.
    EXPECT_EQ(file.Load(), SaveFile::Source::Empty);
    EXPECT_FALSE(file.HasKey("v"));
    EXPECT_TRUE(ErrorMentions("starts empty"));
    EXPECT_EQ(ReadBytes(DataFile("Sync.kvd")), "KVD1 5 00000000\nxxxxx");
    EXPECT_EQ(ReadBytes(DataFile("Sync.kvd.corrupt")), "KVD1 5 00000000\nxxxxx");
}

TEST_F(SaveFileTest, FirstStartCreatesTheDataFolderWithoutErrors) {
    // The folder must not exist yet. A missing file is a normal first start and not damage, so
    // Load() logs nothing, and Save() makes the folder.
    ASSERT_FALSE(fs::exists(DataFile("")));
    SaveFile file("SyncData.kvd");
    EXPECT_EQ(file.Load(), SaveFile::Source::Empty);
    EXPECT_EQ(file.GetInt("Orvellis.Session.Total", 0), 0);
    file.SetInt("Orvellis.Session.Total", 1);
    EXPECT_TRUE(file.Save());
    EXPECT_TRUE(fs::exists(DataFile("SyncData.kvd")));
    EXPECT_FALSE(fs::exists(DataFile("SyncData.kvd.tmp")));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SaveFileTest, WriteCutShortLeavesAReadableState) {
    SaveTwoGenerations();
    // Died while writing the temporary file: the file is untouched.
    WriteBytes(DataFile("Sync.kvd.tmp"), "KVD1 900 0badf00d\n{\"v\": {\"in");
    SaveFile file("Sync.kvd");
    EXPECT_EQ(file.Load(), SaveFile::Source::MainFile);
    EXPECT_EQ(file.GetInt("v", 0), 2);
    // Died between keeping the backup and renaming the new file into place.
    fs::rename(DataFile("Sync.kvd"), DataFile("Sync.kvd.bak"));
    EXPECT_EQ(file.Load(), SaveFile::Source::Backup);
    EXPECT_EQ(file.GetInt("v", 0), 2);
}

// A child process that saves in a loop and reports each whole save on a pipe. It is
// killed when this goes out of scope, and by the kernel if the test process dies first.
class SavingChild {
public:
    // Only the parent returns from this constructor; the child stays in the loop below until it is
    // killed or the pipe fails. If the pipe or the fork fails, pid_ stays negative and Started()
    // is false.
    explicit SavingChild(std::function<std::string(int)> fillFor) {
        if (pipe(beats_) != 0) return;
        pid_ = fork();
        if (pid_ != 0) return;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        SaveFile file("Sync.kvd");
        file.Load();
        // Counting goes on from the last state on disk, so n keeps growing over the children of
        // one test.
        for (int n = file.GetInt("n", 0) + 1;; ++n) {
            file.SetInt("n", n);
            file.SetString("fill", fillFor(n));
            file.Save();
            // The byte goes out after Save() has returned, so each byte the parent reads stands
            // for one finished save. _exit leaves without running the exit handlers the child
            // inherited from the test process.
            if (write(beats_[1], "s", 1) != 1) _exit(1);
        }
    }
    ~SavingChild() { Kill(); }
    bool Started() const { return pid_ > 0; }
    // Blocks until that many more saves are reported.
    bool WaitForSaves(int count) {
        for (char beat; count > 0; --count) {
            if (read(beats_[0], &beat, 1) != 1) return false;
        }
        return true;
    }
    void Kill() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            // Waiting for the child's end makes sure that it no longer touches the files when the
            // test reads them.
            waitpid(pid_, nullptr, 0);
            close(beats_[0]);
            close(beats_[1]);
        }
        // Marks the child as gone, so the destructor does nothing after an explicit Kill() and the
        // descriptors aren't closed twice.
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int beats_[2] = {-1, -1};
};

TEST_F(SaveFileTest, ProcessKilledDuringSavesAlwaysLeavesAWholeState) {
    // The 200,000 characters make a save long enough to be hit in the middle. Their letter follows
    // from n, so n = 3 goes with 'd', and a state mixed from two saves wouldn't match.
    auto fillFor = [](int n) { return std::string(200'000, static_cast<char>('a' + n % 26)); };
    // The kill lands after a few whole saves, at a different point of the next one each
    // time: the clock only aims the kill, nothing is asserted about time.
    for (double share : {0.1, 0.3, 0.5, 0.7, 0.8, 0.9, 0.97}) {
        SCOPED_TRACE(share);
        SavingChild child(fillFor);
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(child.WaitForSaves(2));
        auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(child.WaitForSaves(1));
        // The third save is timed and the kill waits for a share of that time: if it took 10 ms, a
        // share of 0.3 aims 3 ms into the next save.
        std::this_thread::sleep_for((std::chrono::steady_clock::now() - start) * share);
        child.Kill();

        SaveFile file("Sync.kvd");
        EXPECT_NE(file.Load(), SaveFile::Source::Empty);
        int n = file.GetInt("n", -1);
        // Three saves were reported before the kill, so neither the file nor its backup may hold
        // less than 3.
        EXPECT_GE(n, 3);
        EXPECT_EQ(file.GetString("fill", ""), fillFor(n));
    }
    // A save cut short isn't damage, so none of the loads above may log an error.
    EXPECT_TRUE(errors_.empty());
}

// A folder under the save's name (left by a tool, a bad copy) is moved aside like a
// damaged file, so the run's saves go through instead of failing for good.
TEST_F(SaveFileTest, AFolderWhereTheFileShouldBeIsMovedAsideAndSavingWorksAgain) {
    for (bool withBackup : {true, false}) {
        SCOPED_TRACE(withBackup ? "with a previous copy" : "alone");
        if (withBackup) SaveTwoGenerations();
        // The file has to go first, as a folder can't be created under a name that a file holds.
        fs::remove(DataFile("Sync.kvd"));
        fs::create_directories(DataFile("Sync.kvd"));
        // Something inside shows that the folder is moved with its contents and not deleted.
        WriteBytes(DataFile("Sync.kvd") + "/inside", "kept");
        errors_.clear();

        SaveFile file("Sync.kvd");
        EXPECT_EQ(file.Load(), withBackup ? SaveFile::Source::Backup : SaveFile::Source::Empty);
        EXPECT_EQ(file.GetInt("v", 0), withBackup ? 1 : 0);
        EXPECT_TRUE(ErrorMentions("moved aside")) << "no line says what happened to the folder";
        EXPECT_EQ(ReadBytes(DataFile("Sync.kvd.corrupt") + "/inside"), "kept");
        file.SetInt("v", 5);
        // This works only because Load() freed the name: a file can't be renamed over a folder.
        ASSERT_TRUE(file.Save());
        SaveFile again("Sync.kvd");
        EXPECT_EQ(again.Load(), SaveFile::Source::MainFile);
        EXPECT_EQ(again.GetInt("v", 0), 5);
        fs::remove_all(DataFile(""));
    }
}

// Root reads any file; a thread without that privilege meets the permissions a player's
// account does. Capabilities belong to the thread, so the test's own thread keeps them.
template <class F>
void AsAPlainUser(F&& f) {
    std::thread([&] {
        // The zero stands for the calling thread. Version 3 of the interface splits the
        // capabilities over two 32-bit blocks, hence the array of two below.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct none[2] = {};
        if (geteuid() == 0) {
            // All sets are emptied, the permitted one included, so the thread can't take anything
            // back; it ends with this call. The assertion leaves just the lambda, so f doesn't run
            // if dropping them failed.
            ASSERT_EQ(syscall(SYS_capset, &header, none), 0);
        }
        f();
    }).join();
}

TEST_F(SaveFileTest, AFileThatCannotBeReadIsNeverOverwritten) {
    SaveFile first("Sync.kvd");
    first.SetInt("v", 7);
    ASSERT_TRUE(first.Save());
    const std::string before = ReadBytes(DataFile("Sync.kvd"));
    fs::permissions(DataFile("Sync.kvd"), fs::perms::none);
    // Once the thread has no privileges, the missing permission bits stop even the file's owner
    // from reading it.
    AsAPlainUser([&] {
        SaveFile file("Sync.kvd");
        // A file that can't be read may still be good, so it is handled unlike a damaged one: it
        // isn't copied to .corrupt, the error doesn't call it damaged, and this object refuses to
        // save, which would replace the progress in it.
        EXPECT_EQ(file.Load(), SaveFile::Source::Empty);
        EXPECT_TRUE(ErrorMentions("progress will not be saved"));
        EXPECT_FALSE(ErrorMentions("damaged"));
        file.SetInt("v", 1);
        EXPECT_FALSE(file.Save());
        EXPECT_FALSE(file.CanSave());
    });
    // Without the owner's rights back, the test's own thread could not read the file either when
    // it doesn't run as root.
    fs::permissions(DataFile("Sync.kvd"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(DataFile("Sync.kvd")), before);
    EXPECT_FALSE(fs::exists(DataFile("Sync.kvd.corrupt")));
}

TEST_F(SaveFileTest, NameThatLeavesTheDataFolderIsRefused) {
    SaveFile file("../escape.kvd");
    file.SetInt("v", 1);
    EXPECT_FALSE(file.Save());
    EXPECT_EQ(file.Load(), SaveFile::Source::Empty);
    // One step up from the data folder is root_, where the file would have landed.
    EXPECT_FALSE(fs::exists(root_ + "/escape.kvd"));
    EXPECT_TRUE(ErrorMentions("../escape.kvd"));
}

TEST_F(SaveFileTest, DeleteKeyAndDeleteAllAreSaved) {
    SaveFile file("Sync.kvd");
    file.SetInt("a", 1);
    file.SetInt("b", 2);
    file.DeleteKey("a");
    file.DeleteKey("never there");
    ASSERT_TRUE(file.Save());
    // Loading into the same object replaces what it holds in memory, so the checks see what was
    // written to disk.
    file.Load();
    EXPECT_FALSE(file.HasKey("a"));
    EXPECT_EQ(file.GetInt("b", 0), 2);
    file.DeleteAll();
    ASSERT_TRUE(file.Save());
    file.Load();
    EXPECT_FALSE(file.HasKey("b"));
}

}  // namespace

namespace {

TEST_F(SaveFileTest, ThePlainJsonShowsEachValueWithoutItsTypeAndDatesAsUtcText) {
    SaveFile file("SyncData.kvd");
    file.SetInt("a.int", -7);
    file.SetBool("b.bool", true);
    // The five extra ticks are 500 nanoseconds; the text stops at whole seconds and leaves them
    // out.
    file.SetDateTime("c.date", DateTime(std::chrono::seconds(1'772'366'400)) + DateTimeTicks(5));
    file.SetDateTime("d.yearOne", DateTime(DateTimeTicks(-621355968000000000)));
    file.SetString("e.text", "say \"hi\"");
    file.SetIntArray("f.ints", std::vector<int>{0, 3});
    // Here the output has no spaces and no type names, unlike the saved file. The keys were added
    // in alphabetical order, so this text doesn't tell sorted output from insertion order.
    EXPECT_EQ(file.ToPlainJson(),
              R"({"a.int":-7,"b.bool":true,"c.date":"2026-03-01T12:00:00Z","d.yearOne":"0001-01-01T00:00:00Z",)"
              R"("e.text":"say \"hi\"","f.ints":[0,3]})");
}

}  // namespace
