// The real menu and game scenes in the headless host, over content written for each test: one
// category "general" with the levels the test asks for, each with that many text questions. The
// shipped sounds, pictures and animations are used as they are; progress lives in a fresh folder.
// Advertising goes to a recording SDK, so no test depends on the house advertisements.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/ads/recording_ad_sdk.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/hosts/headless/test_driver.h"
#include "engine/scene/scene_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/user_data_file.h"
#include "game/round/game_controller.h"
#include "game/round/gameplay_mixed_round_controller.h"
#include "game/services/ad_manager.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/data/data_host.h"

namespace trivium::testing_round {

struct Level {
    std::string id;
    int pointsNeeded = 0;
    int pointsPerAnswer = 10;
    int questions = 8;
    std::string name = {};  // the id when empty
};

// The uuid of the i-th question (from 0) of a level, as the content below names them.
inline std::string Uuid(const std::string& level, int i) { return level + "-q" + std::to_string(i); }

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    testing_data::WriteBytes(path.string(), text);
}

// An asset folder of the shipped assets with test content in place of the shipped content.
inline void MakeAssets(const std::string& root, const std::vector<Level>& levels) {
    namespace fs = std::filesystem;
    const fs::path shipped = TRIVIUM_ASSETS;
    for (const char* entry : {"sounds", "resources", "fonts", "animations.json"})
        if (fs::exists(shipped / entry)) fs::create_symlink(shipped / entry, fs::path(root) / entry);

    // Test ids and names are plain words: quoting is all the JSON they need.
    auto q = [](const std::string& text) { return "\"" + text + "\""; };
    std::string children, questions;
    for (const Level& level : levels) {
        if (!children.empty()) children += ",\n";
        children += "    {\"id\": " + q(level.id) + ", \"name\": " + q(level.name.empty() ? level.id : level.name) +
                    ", \"categoryPointsNeeded\": " + std::to_string(level.pointsNeeded) +
                    ", \"mixedPointsForAnswer\": " + std::to_string(level.pointsPerAnswer) +
                    ", \"mixedPointsCategory\": true, \"categoryImage\": \"\", \"categoryColor\": \"#009030\"}";
        for (int i = 0; i < level.questions; ++i) {
            if (!questions.empty()) questions += ",\n";
            questions += "  {\"type\": \"text\", \"category\": " + q(level.id) +
                         ", \"answerType\": \"text_abcd\", \"uuid\": " + q(Uuid(level.id, i)) + ", \"question\": " +
                         q("Question " + std::to_string(i + 1) + " of " + level.id + "?") +
                         ", \"answer\": {\"answers\": [\"Alpha\", \"Beta\", \"Gamma\", \"Delta\"], \"correctAnswer\": 0}}";
        }
    }
    std::string categories = "{\"categories\": [{\"id\": \"general\", \"name\": \"General\", \"categoryPointsNeeded\": 0, "
                             "\"mixedPointsForAnswer\": 0, \"mixedPointsCategory\": true, \"categoryImage\": \"\", "
                             "\"categoryColor\": \"#00BCD2\", \"categories\": [\n" +
                             children + "]}],\n \"questions\": []}\n";
    fs::path content = fs::path(root) / "content";
    WriteText(content / "categories.json", categories);
    WriteText(content / "textAbcdQuestions.json", "{\"questions\": [\n" + questions + "]}\n");
    for (const char* file : {"textTrueFalseQuestions.json", "pickEarliestQuestions.json", "arrangeEventsQuestions.json",
                             "imageGuessQuestions.json", "imageTextAbcdQuestions.json", "imageTrueFalseQuestions.json"})
        WriteText(content / file, R"({"questions": []})");
}

class RoundHost {
public:
    explicit RoundHost(const std::vector<Level>& levels)
        : assetsReady_((MakeAssets(assets_.path, levels), true)),
          host_({assets_.path, data_.path}),
          driver(host_),
          sdk(&host_.world().time()) {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        RegisterGameScenes(host_.world());
        AdManager::sdkOverride = &sdk;
    }
    ~RoundHost() {
        AdManager::sdkOverride = nullptr;
        engine::Log::SetEcho(true);
    }
    RoundHost(const RoundHost&) = delete;
    RoundHost& operator=(const RoundHost&) = delete;

    // Writes the progress an earlier run would have left; call before StartMenu.
    void StoreProgress(const UserData& progress) {
        auto bytes = EncodeUserData(progress);
        testing_data::WriteBytes(UserDataPath(), std::string(bytes.begin(), bytes.end()));
    }
    // The progress file as it is on disk now.
    UserData SavedProgress() const {
        std::string bytes = testing_data::ReadBytes(UserDataPath());
        auto decoded = DecodeUserData(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(decoded.IsOk()) << UserDataPath() << ": " << decoded.ErrorMessage();
        return decoded.IsOk() ? decoded.Value() : UserData{};
    }
    std::string UserDataPath() const { return data_.path + "/userData.dat"; }

    // Builds the menu scene (the managers start in its first frame).
    void StartMenu() {
        ASSERT_TRUE(driver.Start("MenuScene")) << driver.lastError();
        ASSERT_NE(GameDataManager::Instance, nullptr);
    }
    // Picks `levelId` as the level choice does and loads the game scene, then waits until the
    // game controller has started the round (0.5 s after the scene's start).
    void StartRound(const std::string& levelId) {
        GameDataManager* data = GameDataManager::Instance;
        ASSERT_NE(data, nullptr) << "StartMenu first";
        const Category* level = data->GetCategory(levelId);
        ASSERT_NE(level, nullptr) << "no level " << levelId << " in the test content";
        data->setProperty("game_mode", GameMode::MIXED_ROUND);
        data->setProperty("game_category", level);
        EnterGameScene();
    }
    // Loads the game scene with whatever the gameplay properties hold and waits out its start.
    void EnterGameScene() {
        host_.world().scenes().LoadScene("GameScene");
        driver.Step();
        driver.Advance(0.55);
    }

    GameDataManager& data() const { return *GameDataManager::Instance; }
    GameController* game() const {
        engine::Element* e = driver.Find("GameController");
        return e ? e->Get<GameController>() : nullptr;
    }
    GameplayMixedRoundController* round() const {
        engine::Element* e = driver.Find("GameplayMixedRoundController");
        return e ? e->Get<GameplayMixedRoundController>() : nullptr;
    }
    const std::string& scene() { return host_.world().scenes().currentScene(); }

    // The verdicts, reported through the game controller as an answer panel does; one frame runs.
    void AnswerCorrect() {
        game()->Correct();
        driver.Step();
    }
    void AnswerWrong(bool tryAgain = false) {
        game()->Wrong(tryAgain ? std::vector<std::string>{"try_again"} : std::vector<std::string>{});
        driver.Step();
    }
    // The uuid of the question being played.
    std::string CurrentUuid() const {
        const auto& left = round()->questionsLeft();
        return left.empty() ? std::string() : left.front()->uuid.str();
    }
    // Taps a button of the panels by its path below the canvas, once it takes presses (a panel just
    // shown holds them back for a moment); fails the test when it is not shown.
    void Tap(const std::string& path) {
        ASSERT_TRUE(driver.StepUntilTakesPresses(path)) << driver.lastError();
        ASSERT_TRUE(driver.Tap(path)) << driver.lastError();
    }
    std::string Text(const std::string& path) const { return driver.TextOf(path).value_or("<no text>"); }
    // The raw text with its markup.
    std::string RichText(const std::string& path) const {
        engine::Element* e = driver.Find(path);
        auto* t = e ? e->Get<engine::Text>() : nullptr;
        return t ? t->text() : "<no text>";
    }

    // Plays the rest of the round: `correct` answers for each remaining question, then the last
    // next button, which ends the round; then waits for the score card to have popped in.
    void PlayOut(bool correct) {
        for (int guard = 0; guard < 2 * GameplayMixedRoundController::kRoundSize; ++guard) {
            if (::testing::Test::HasFatalFailure()) return;
            if (round()->questionsLeft().empty()) {
                WaitForCard();
                return;
            }
            if (correct)
                AnswerCorrect();
            else
                AnswerWrong();
            Tap("AnswerResult/AnswerResultCard/NextButton");
        }
    }

    // The score and new-level cards pop in ("enlarge", 0.4 s) after their panel shows.
    void WaitForCard() { driver.Advance(0.45); }

    engine::HeadlessHost& host() { return host_; }

private:
    testing_data::TempFolder assets_;
    testing_data::TempFolder data_;
    bool assetsReady_;
    engine::HeadlessHost host_;

public:
    mutable engine::TestDriver driver;
    engine::RecordingAdSdk sdk;
};

}  // namespace trivium::testing_round
