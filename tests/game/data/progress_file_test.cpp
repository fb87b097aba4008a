/*
 * Checks how the five progress values travel between a GameDataManager and userData.dat: a first
 * run, a restore, a save, and ways in which reading or writing can fail. What a run should find is
 * put in place before DataHost::Start(), because start-up reads the file and then saves.
 * Afterwards Live() gives the values in memory and StoredIn() those on disk, so a test can tell
 * the two sides apart. Failures come from real links, FIFOs, locks and permissions, or from the
 * platform's readFault, writeFault and holdsDataFolder. Notices are looked for once a further
 * frame has run.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/notice.h"
#include "game/data/game_data_manager.h"
#include "game/data/user_data.h"
#include "game/data/user_data_file.h"
#include "tests/game/data/data_host.h"

namespace trivium {
namespace {

using namespace testing_data;

const std::string kNrbf = kFixtureAssets + "/nrbf";

// A failed decode is recorded with EXPECT, since ASSERT cannot be used in a function that returns
// a value. The test then goes on with an empty UserData, and Value() is not called on an error.
UserData Decode(const std::string& bytes) {
    auto result = DecodeUserData(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_TRUE(result.IsOk()) << result.ErrorMessage();
    return result ? result.Value() : UserData{};
}

// Reads the file afresh on each call, so it shows what a save really wrote and not what the
// manager holds in memory.
UserData StoredIn(DataHost& host) { return Decode(ReadBytes(host.UserDataPath())); }

// The manager's five progress values as the stored record would hold them.
UserData Live(const GameDataManager& m) {
    // These are copies, so a snapshot stays valid after the manager is gone, as the round trip
    // below needs. A value not copied here would keep UserData's own initial one, and the
    // comparisons would say nothing about the manager's.
    UserData d;
    d.categoryPoints = m.categoryPoints;
    d.categoryQuestionsAsked = m.categoryQuestionsAsked;
    d.credits = m.credits;
    d.showAds = m.showAds;
    d.showRatePopupCounter = m.showRatePopupCounter;
    return d;
}

TEST(Progress, AFirstRunWritesTheFileAtOnceWithTheDefaults) {
    DataHost host;
    GameDataManager* manager = host.Start();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Live(*manager), DefaultUserData());
    ASSERT_TRUE(std::filesystem::exists(host.UserDataPath()));
    EXPECT_EQ(StoredIn(host), DefaultUserData());
    // The bytes are compared too, because a changed encoding could still decode to equal values.
    EXPECT_EQ(ReadBytes(host.UserDataPath()), ReadBytes(kNrbf + "/defaults.nrbf"));
    // The dot at the end of the prefix leaves userData.dat itself out, so only leftovers such as
    // temporary or kept-aside files would be found.
    EXPECT_TRUE(FilesStartingWith(host.data.path, "userData.dat.").empty());
}

TEST(Progress, StoredFilesRestoreWhatTheyHoldAndTheDefaultsFillTheRest) {
    struct Case {
        const char* fixture;
        UserData expected;
    };
    // Expected values start from the defaults, and only what the file holds is changed. The
    // counter is not set here because the file has none, so the default of 2 must fill it in.
    UserData otherShape = DefaultUserData();
    otherShape.categoryPoints = {{"history", 5}};
    otherShape.categoryQuestionsAsked = {{"history-1", {"9e3779b1-0001-4007-800d-0000000f4243"}}};
    otherShape.credits = 55;
    otherShape.showAds = false;
    UserData absentMaps = DefaultUserData();  // maps absent: the empty ones stand
    absentMaps.credits = 40;
    absentMaps.showRatePopupCounter = 0;
    UserData typical = Decode(ReadBytes(kNrbf + "/typical.nrbf"));  // all five members present
    // Stops the test if the fixture did not decode, as an empty record would make a poor
    // expectation. 85 also differs from the default of 100, so a load that fell back to the
    // defaults cannot pass.
    ASSERT_EQ(typical.credits, 85);
    const Case cases[] = {
        {"typical.nrbf", typical},
        {"optional_none.nrbf", DefaultUserData()},  // every optional member none: 100, true, 2
        {"other_shape.nrbf", otherShape},           // another build's member order; counter none
        {"maps_absent.nrbf", absentMaps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        DataHost host;
        // Must come before Start(), which reads the file and then overwrites it with the start-up
        // save.
        WriteBytes(host.UserDataPath(), ReadBytes(kNrbf + "/" + c.fixture));
        GameDataManager* manager = host.Start();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(Live(*manager), c.expected);
        // The start-up save writes every member present.
        EXPECT_EQ(StoredIn(host), c.expected);
        // Absent members are no damage. The DataHost constructor clears the log, so an earlier
        // case cannot affect this check.
        EXPECT_FALSE(engine::Log::Contains("damaged"));
    }
}

TEST(Progress, AFullRoundTripKeepsAllFiveValuesAndTheMapsOrder) {
    // Declared outside both runs so that it outlives them: each DataHost is given this path in
    // place of its own folder.
    TempFolder data;
    UserData saved;
    {
        DataHost run(kFixtureAssets, data.path);
        GameDataManager* manager = run.Start();
        ASSERT_NE(manager, nullptr);
        // "history" goes in before "general", against alphabetical order, so a map or a file
        // format that sorted its keys would fail the order check at the end.
        manager->categoryPoints["history"] = 3;
        manager->categoryPoints["general"] = 12;
        manager->categoryQuestionsAsked["general-2"] = {"text-abcd-3", "text-tf-2"};
        manager->categoryQuestionsAsked["general-1"] = {"image-tf-1"};
        manager->credits = 65;
        manager->showAds = false;
        // A negative counter has to come back as it was, neither clamped nor replaced by the
        // default.
        manager->showRatePopupCounter = -1;
        ASSERT_TRUE(manager->SaveUserData());
        saved = Live(*manager);
    }
    // The first manager has to be gone by now, so that the values seen below can come only from
    // the file.
    ASSERT_EQ(GameDataManager::Instance, nullptr);
    DataHost next(kFixtureAssets, data.path);
    GameDataManager* manager = next.Start();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Live(*manager), saved);
    std::vector<std::string> order;
    for (const auto& [id, points] : manager->categoryPoints) order.push_back(id);
    EXPECT_EQ(order, (std::vector<std::string>{"history", "general"}));
}

TEST(Progress, ListsChangedInPlaceReachTheFileWithTheNextSave) {
    DataHost host;
    GameDataManager* manager = host.Start();
    ASSERT_NE(manager, nullptr);
    // The list is edited through a plain reference, with no call that could tell the manager of a
    // change. A save therefore has to write the current contents and cannot wait for a change
    // mark.
    std::vector<std::string>& asked = manager->categoryQuestionsAsked["general-1"];
    asked.push_back("text-abcd-1");
    manager->categoryPoints["general"] = 4;  // the map grows; the list reference must stay good
    asked.push_back("text-abcd-2");
    EXPECT_EQ(StoredIn(host), DefaultUserData());  // nothing on disk until a save

    ASSERT_TRUE(manager->SaveUserData());
    UserData stored = StoredIn(host);
    EXPECT_EQ(stored.categoryQuestionsAsked.at("general-1"), (std::vector<std::string>{"text-abcd-1", "text-abcd-2"}));
    EXPECT_EQ(stored.categoryPoints.at("general"), 4);
}

TEST(Progress, GetProgressOverallAddsThePointsOfEveryCategory) {
    DataHost host;
    GameDataManager* manager = host.Start();
    ASSERT_NE(manager, nullptr);
    // With no entries the sum is 0, not an error; the two entries below then give 3 + 4 = 7.
    EXPECT_EQ(manager->GetProgressOverall(), 0);
    manager->categoryPoints["a"] = 3;
    manager->categoryPoints["b"] = 4;
    EXPECT_EQ(manager->GetProgressOverall(), 7);
}

std::string OtherClassRoot() {
    // The defaults file with its root class renamed: the same bytes, another class.
    std::string bytes = ReadBytes(kNrbf + "/defaults.nrbf");
    size_t at = bytes.find("UserData");
    EXPECT_NE(at, std::string::npos);
    // Offset 7 is the last letter of "UserData", which becomes "UserDatX". The length stays the
    // same, so the rest of the record still lines up and only the class name is wrong.
    if (at != std::string::npos) bytes[at + 7] = 'X';
    return bytes;
}

std::string RandomBytes() {
    // The fixed seed gives the same 600 bytes on each run and each call, so a failure can be
    // repeated. The cast below keeps the low 8 bits of each number.
    std::mt19937 random(20240611);
    std::string bytes(600, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

// The notice the player sees, or "" when none is shown.
std::string ShownNotice() {
    // A notice that exists may be hidden and still hold its old text, so the text counts only
    // while shown() is true.
    engine::Notice* notice = engine::Notice::Find();
    return notice && notice->shown() ? notice->text() : std::string();
}

TEST(Progress, ADamagedFileIsKeptAsideAndTheGameGoesOnFromTheDefaults) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string typical = ReadBytes(kNrbf + "/typical.nrbf");
    // An empty file counts as damaged too, unlike an absent one, which is a plain first run.
    const Case cases[] = {
        {"random bytes", RandomBytes()},
        {"truncated", typical.substr(0, typical.size() / 2)},
        {"root of another class", OtherClassRoot()},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataHost host;
        WriteBytes(host.UserDataPath(), c.bytes);
        GameDataManager* manager = host.Start();
        ASSERT_NE(manager, nullptr);

        EXPECT_EQ(Live(*manager), DefaultUserData());
        // The end of the kept name is chosen at run time, so the file is found by its prefix.
        // Exactly one may exist, and its bytes must be the damaged ones, unchanged.
        std::vector<std::string> kept = FilesStartingWith(host.data.path, "userData.dat.damaged-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), c.bytes);
        EXPECT_TRUE(engine::Log::Contains("is damaged")) << "warning names the damage";
        EXPECT_TRUE(engine::Log::Contains("kept it as " + kept[0]));
        // The start-up save still runs, so the player keeps playing on a good file.
        EXPECT_EQ(StoredIn(host), DefaultUserData());
        // The player is told once, with the kept file's name.
        host.host.Step();
        EXPECT_EQ(ShownNotice(), "Progress could not be read; the damaged file was kept as " +
                                     std::filesystem::path(kept[0]).filename().string());
        // One second past the display time takes the notice away, so the last check would see it
        // if a later save brought it back.
        host.host.Advance(engine::Notice::kShownSeconds + 1);
        EXPECT_EQ(ShownNotice(), "");
        manager->credits = 5;
        EXPECT_TRUE(manager->SaveUserData());
        host.host.Step();
        EXPECT_EQ(ShownNotice(), "");
    }
}

TEST(Progress, ALinkToAMissingFileIsKeptAsideAndThePlayerIsTold) {
    DataHost host;
    TempFolder elsewhere;
    // Opening this name fails as if there were no file, yet it is no first run, because something
    // already stands there. Start-up has to look at the link itself to tell the two apart.
    ASSERT_EQ(::symlink((elsewhere.path + "/gone.dat").c_str(), host.UserDataPath().c_str()), 0);
    GameDataManager* manager = host.Start();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Live(*manager), DefaultUserData());
    std::vector<std::string> kept = FilesStartingWith(host.data.path, "userData.dat.damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_symlink(kept[0])) << "the link itself is kept, pointing where it did";
    EXPECT_EQ(std::filesystem::read_symlink(kept[0]), elsewhere.path + "/gone.dat");
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path + "/gone.dat")) << "nothing is written through the link";
    // By now a new file stands at the name the link had, holding the defaults from the start-up
    // save.
    EXPECT_EQ(StoredIn(host), DefaultUserData());
    host.host.Step();
    EXPECT_EQ(ShownNotice(), "Progress could not be read; the damaged file was kept as " +
                                 std::filesystem::path(kept[0]).filename().string());
}

// A second copy of the game on a data folder another copy holds: it plays on the progress it read,
// but writes, keeps aside and removes nothing there (the other copy's temporary file included,
// which that copy may be about to lock), and tells the player as a second browser tab does.
TEST(Progress, ACopyThatDoesNotHoldTheDataFolderTouchesNothingInIt) {
    const std::string typical = ReadBytes(kNrbf + "/typical.nrbf");
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged file" : "good file");
        DataHost host;
        // Set before Start(), because clearing temporary files, keeping a damaged file aside and
        // the first save all belong to start-up.
        host.host.platform().holdsDataFolder = false;
        WriteBytes(host.UserDataPath(), damaged ? RandomBytes() : typical);
        // The name has the form of a temporary file and nobody holds a lock on it, so a copy that
        // held the folder would clear it at start-up.
        const std::string others = host.UserDataPath() + ".tmp-99999-1";
        WriteBytes(others, "being written by the other copy");
        // Taken before Start(), so the comparison further down covers both the start-up save and
        // the explicit one.
        const std::string before = ReadBytes(host.UserDataPath());
        GameDataManager* manager = host.Start();
        ASSERT_NE(manager, nullptr);
        if (!damaged) {
            EXPECT_EQ(Live(*manager), Decode(typical));
        }
        EXPECT_TRUE(std::filesystem::exists(others)) << "the other copy's temporary file was removed";
        EXPECT_TRUE(FilesStartingWith(host.data.path, "userData.dat.damaged-").empty());
        manager->credits = 1;
        EXPECT_FALSE(manager->SaveUserData());
        EXPECT_EQ(ReadBytes(host.UserDataPath()), before);
        host.host.Step();
        // The same text is expected for the damaged file: nothing was kept aside, so the notice
        // must not name a kept file.
        EXPECT_EQ(ShownNotice(), "Progress could not be saved: the game is open in another tab or window");
    }
}

// A first run with no file is no reset: nothing to tell.
TEST(Progress, AFirstRunShowsNoNotice) {
    DataHost host;
    ASSERT_NE(host.Start(), nullptr);
    // Gives a notice the same extra frame to appear as in the tests that expect one; without it
    // the check would prove little.
    host.host.Step();
    EXPECT_EQ(ShownNotice(), "");
}

TEST(Progress, AFailedSaveKeepsTheOldFileTellsThePlayerOncePerCauseAndTriesAgain) {
    struct Case {
        const char* what;
        std::optional<int> error;  // none: a plain file takes the data folder's place
        std::string notice;
    };
    const Case cases[] = {
        {"disk full", ENOSPC, "Progress could not be saved: disk full"},
        {"read-only storage", EROFS, "Progress could not be saved: the storage is read-only"},
        {"folder not writable", EACCES, "Progress could not be saved: no permission to write the data folder"},
        {"folder replaced", std::nullopt, "Progress could not be saved: the data folder is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataHost host;
        GameDataManager* manager = host.Start();
        ASSERT_NE(manager, nullptr);
        const std::string before = ReadBytes(host.UserDataPath());
        // The fault below captures this flag by reference, so clearing it later ends the failure
        // without replacing the hook. Both are set up after Start(), whose own save has to succeed
        // to leave a previous file.
        bool failing = true;
        if (c.error)
            host.host.platform().writeFault = [&](const std::string&) { return failing ? c.error : std::nullopt; };
        else {
            // With the folder moved away and a plain file under its name, the path to userData.dat
            // can no longer be opened, while the old progress file survives in the moved folder.
            std::filesystem::rename(host.data.path, host.data.path + ".away");
            WriteBytes(host.data.path, "not a folder");
        }
        // Drops the start-up messages, so the two log checks below can be met only by this save.
        engine::Log::Clear();
        manager->credits = 1;

        EXPECT_FALSE(manager->SaveUserData());
        EXPECT_TRUE(engine::Log::Contains("progress not saved"));
        EXPECT_TRUE(engine::Log::Contains("the previous file is kept"));
        host.host.Step();
        EXPECT_EQ(ShownNotice(), c.notice);
        // The player goes on; the same cause is not told again once the notice has gone.
        host.host.Advance(engine::Notice::kShownSeconds + 1);
        ASSERT_EQ(ShownNotice(), "");
        manager->credits = 2;
        // A repeated failure still returns false to the caller; only the notice is held back.
        EXPECT_FALSE(manager->SaveUserData());
        host.host.Step();
        EXPECT_EQ(ShownNotice(), "");

        if (!c.error) {
            // The plain file has to go first, since a folder cannot be renamed over it. The folder
            // must be back before the next check reads the old file through its usual path.
            std::filesystem::remove(host.data.path);
            std::filesystem::rename(host.data.path + ".away", host.data.path);
        }
        EXPECT_EQ(ReadBytes(host.UserDataPath()), before);
        failing = false;
        manager->credits = 3;
        EXPECT_TRUE(manager->SaveUserData()) << "the next save tries again";
        // Only the newest value arrives: credits of 1 and 2 belonged to the failed saves and never
        // reached the disk.
        EXPECT_EQ(StoredIn(host).credits, 3);
        // Failed attempts must clean up after themselves as well, so no temporary file is left
        // from any of the three saves.
        EXPECT_EQ(FilesStartingWith(host.data.path, "userData.dat.tmp").size(), 0u);
    }
}

TEST(Progress, AFileThatCannotBeReadIsLeftAsItIsAndNothingIsSavedOverIt) {
    struct Case {
        const char* what;
        std::optional<int> error;  // a read that fails with this errno; none: a FIFO in the file's place
        std::string notice;
    };
    const Case cases[] = {
        {"no permission", EACCES, "Progress could not be read (no permission); this game will not be saved"},
        {"input/output error", EIO, "Progress could not be read (the storage reported an error); this game will not be saved"},
        {"not a regular file", std::nullopt, "Progress could not be read (it is not a regular file); this game will not be saved"},
    };
    const std::string typical = ReadBytes(kNrbf + "/typical.nrbf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataHost host;
        if (c.error) {
            WriteBytes(host.UserDataPath(), typical);
            // Fails reads of the progress file alone; none for another path leaves that read as it
            // is, so the game content still loads.
            host.host.platform().readFault = [&](const std::string& path) -> std::optional<engine::FileRead> {
                if (path != host.UserDataPath()) return std::nullopt;
                engine::FileRead failed;
                failed.status = engine::ReadStatus::Failed;
                failed.error = *c.error;
                failed.reason = std::string("cannot be read (") + std::strerror(*c.error) + ")";
                return failed;
            };
        } else {
            // Opening a FIFO for reading normally blocks until a writer appears, and none does
            // here, so a reader that did not allow for this would hang the test.
            ASSERT_EQ(::mkfifo(host.UserDataPath().c_str(), 0600), 0);
        }
        GameDataManager* manager = host.Start();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(Live(*manager), DefaultUserData());
        host.host.Step();
        EXPECT_EQ(ShownNotice(), c.notice);

        manager->credits = 7;
        // Saving stays off for the whole run: the file may hold good progress that merely could
        // not be read, and a save would replace it with values grown from the defaults.
        EXPECT_FALSE(manager->SaveUserData());
        EXPECT_EQ(FilesStartingWith(host.data.path, "userData.dat.damaged-").size(), 0u) << "nothing says it is damaged";
        // The FIFO is checked by its type, because reading its contents would block.
        if (c.error)
            EXPECT_EQ(ReadBytes(host.UserDataPath()), typical);
        else
            EXPECT_EQ(std::filesystem::status(host.UserDataPath()).type(), std::filesystem::file_type::fifo);
    }
}

TEST(Progress, ALinkAtATemporaryNameIsNeverWrittenThrough) {
    DataHost host;
    TempFolder elsewhere;
    const std::string target = elsewhere.path + "/precious.txt";
    WriteBytes(target, "not the game's");
    // The name earlier versions used, and the first names this run would pick.
    std::filesystem::create_symlink(target, host.UserDataPath() + ".tmp");
    // The game runs inside the test process, so getpid() gives the number its temporary names
    // would carry. Whether it clears these links or picks another name is left open; it must not
    // write through them.
    for (int n = 0; n < 3; ++n)
        std::filesystem::create_symlink(target, host.UserDataPath() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n));
    GameDataManager* manager = host.Start();
    ASSERT_NE(manager, nullptr);
    manager->credits = 5;
    ASSERT_TRUE(manager->SaveUserData());

    EXPECT_EQ(ReadBytes(target), "not the game's");
    EXPECT_TRUE(std::filesystem::exists(target));
    // symlink_status does not follow links, so a link renamed into place would be seen here even
    // if it led to a regular file.
    EXPECT_EQ(std::filesystem::symlink_status(host.UserDataPath()).type(), std::filesystem::file_type::regular);
    EXPECT_EQ(StoredIn(host).credits, 5);
}

TEST(Progress, StartUpRemovesStaleTemporaryFilesButNotOneARunningCopyHolds) {
    DataHost host;
    TempFolder elsewhere;
    const std::string target = elsewhere.path + "/precious.txt";
    WriteBytes(target, "not the game's");
    const std::string stale = host.UserDataPath() + ".tmp-1-0";
    const std::string held = host.UserDataPath() + ".tmp-2-0";
    WriteBytes(stale, "half a save of a killed run");
    WriteBytes(held, "a save in progress");
    // Shares the start "userData.dat." with the temporary files but not ".tmp", so a clean-up with
    // too wide a match would remove it.
    WriteBytes(host.data.path + "/userData.dat.other", "not a temporary");
    std::filesystem::create_symlink(target, host.UserDataPath() + ".tmp");
    // Another copy of the game writing its temporary holds it locked.
    int fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // flock belongs to the opened file, not to the process, so a second open by the manager meets
    // this lock even though both are in one process. It must be taken before Start(), which does
    // the clearing.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    ASSERT_NE(host.Start(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(stale));
    // A plain exists() on the path would follow the link and answer for the target instead of the
    // link.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(host.UserDataPath() + ".tmp")));
    EXPECT_EQ(ReadBytes(target), "not the game's") << "a link goes, never what it points to";
    EXPECT_EQ(ReadBytes(held), "a save in progress");
    EXPECT_TRUE(std::filesystem::exists(host.data.path + "/userData.dat.other"));
    ::close(fd);
}

TEST(Progress, ASaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root, where a read-only folder still takes writes; "
                                        "AFailedSaveKeepsTheOldFileAndSaysSo covers the failure";
    DataHost host;
    GameDataManager* manager = host.Start();
    ASSERT_NE(manager, nullptr);
    const std::string before = ReadBytes(host.UserDataPath());
    // Read and execute without write still let the old file be opened, but no entry can be
    // created, renamed or removed in the folder.
    std::filesystem::permissions(host.data.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    manager->credits = 1;
    EXPECT_FALSE(manager->SaveUserData());
    std::filesystem::permissions(host.data.path, std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(host.UserDataPath()), before);
    EXPECT_TRUE(engine::Log::Contains("progress not saved"));
}

}  // namespace
}  // namespace trivium
