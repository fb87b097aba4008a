#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/data/game_data_manager.h"
#include "game/data/user_data.h"
#include "game/data/user_data_file.h"
#include "tests/game/data/data_host.h"

namespace trivium {
namespace {

using namespace testing_data;

const std::string kNrbf = kFixtureAssets + "/nrbf";

UserData Decode(const std::string& bytes) {
    auto result = DecodeUserData(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_TRUE(result.IsOk()) << result.ErrorMessage();
    return result ? result.Value() : UserData{};
}

UserData StoredIn(DataHost& host) { return Decode(ReadBytes(host.UserDataPath())); }

// The manager's five progress values as the stored record would hold them.
UserData Live(const GameDataManager& m) {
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
    EXPECT_EQ(ReadBytes(host.UserDataPath()), ReadBytes(kNrbf + "/defaults.nrbf"));
    EXPECT_TRUE(FilesStartingWith(host.data.path, "userData.dat.").empty());
}

TEST(Progress, StoredFilesRestoreWhatTheyHoldAndTheDefaultsFillTheRest) {
    struct Case {
        const char* fixture;
        UserData expected;
    };
    UserData otherShape = DefaultUserData();
    otherShape.categoryPoints = {{"history", 5}};
    otherShape.categoryQuestionsAsked = {{"history-1", {"9e3779b1-0001-4007-800d-0000000f4243"}}};
    otherShape.credits = 55;
    otherShape.showAds = false;
    UserData absentMaps = DefaultUserData();  // maps absent: the empty ones stand
    absentMaps.credits = 40;
    absentMaps.showRatePopupCounter = 0;
    UserData typical = Decode(ReadBytes(kNrbf + "/typical.nrbf"));  // all five members present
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
        WriteBytes(host.UserDataPath(), ReadBytes(kNrbf + "/" + c.fixture));
        GameDataManager* manager = host.Start();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(Live(*manager), c.expected);
        // The start-up save writes every member present.
        EXPECT_EQ(StoredIn(host), c.expected);
        EXPECT_FALSE(engine::Log::Contains("damaged"));
    }
}

TEST(Progress, AFullRoundTripKeepsAllFiveValuesAndTheMapsOrder) {
    TempFolder data;
    UserData saved;
    {
        DataHost run(kFixtureAssets, data.path);
        GameDataManager* manager = run.Start();
        ASSERT_NE(manager, nullptr);
        manager->categoryPoints["history"] = 3;
        manager->categoryPoints["general"] = 12;
        manager->categoryQuestionsAsked["general-2"] = {"text-abcd-3", "text-tf-2"};
        manager->categoryQuestionsAsked["general-1"] = {"image-tf-1"};
        manager->credits = 65;
        manager->showAds = false;
        manager->showRatePopupCounter = -1;
        ASSERT_TRUE(manager->SaveUserData());
        saved = Live(*manager);
    }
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
    if (at != std::string::npos) bytes[at + 7] = 'X';
    return bytes;
}

std::string RandomBytes() {
    std::mt19937 random(20240611);
    std::string bytes(600, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

TEST(Progress, ADamagedFileIsKeptAsideAndTheGameGoesOnFromTheDefaults) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string typical = ReadBytes(kNrbf + "/typical.nrbf");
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
        std::vector<std::string> kept = FilesStartingWith(host.data.path, "userData.dat.damaged-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), c.bytes);
        EXPECT_TRUE(engine::Log::Contains("is damaged")) << "warning names the damage";
        EXPECT_TRUE(engine::Log::Contains("kept it as " + kept[0]));
        // The start-up save still runs, so the player keeps playing on a good file.
        EXPECT_EQ(StoredIn(host), DefaultUserData());
    }
}

TEST(Progress, AFailedSaveKeepsTheOldFileAndSaysSo) {
    DataHost host;
    GameDataManager* manager = host.Start();
    ASSERT_NE(manager, nullptr);
    const std::string before = ReadBytes(host.UserDataPath());
    // A folder in the temporary file's place makes the write fail, also for root.
    std::filesystem::create_directory(host.UserDataPath() + ".tmp");
    engine::Log::Clear();
    manager->credits = 1;

    EXPECT_FALSE(manager->SaveUserData());
    EXPECT_EQ(ReadBytes(host.UserDataPath()), before);
    EXPECT_TRUE(engine::Log::Contains("progress not saved"));
    EXPECT_TRUE(engine::Log::Contains("the previous file is kept"));

    std::filesystem::remove(host.UserDataPath() + ".tmp");
    EXPECT_TRUE(manager->SaveUserData());
    EXPECT_EQ(StoredIn(host).credits, 1);
    EXPECT_FALSE(std::filesystem::exists(host.UserDataPath() + ".tmp"));
}

TEST(Progress, ASaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root, where a read-only folder still takes writes; "
                                        "AFailedSaveKeepsTheOldFileAndSaysSo covers the failure";
    DataHost host;
    GameDataManager* manager = host.Start();
    ASSERT_NE(manager, nullptr);
    const std::string before = ReadBytes(host.UserDataPath());
    std::filesystem::permissions(host.data.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    manager->credits = 1;
    EXPECT_FALSE(manager->SaveUserData());
    std::filesystem::permissions(host.data.path, std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(host.UserDataPath()), before);
    EXPECT_TRUE(engine::Log::Contains("progress not saved"));
}

}  // namespace
}  // namespace trivium
