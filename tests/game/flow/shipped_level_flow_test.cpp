// The first level of "general" on the shipped content, played from the main menu to the score
// panel by taps and drags, every answer read from the content as a player with the answer sheet
// would give it; then the saved progress is read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/hosts/headless/test_driver.h"
#include "engine/hosts/sdl/sdl_picture.h"
#include "engine/ui/layout.h"
#include "game/data/game_data_manager.h"
#include "game/data/user_data_file.h"
#include "game/panels/answer_keyboard_controller.h"
#include "game/panels/image_guess_controller.h"
#include "game/panels/keyboard_available_button.h"
#include "game/round/game_controller.h"
#include "game/round/gameplay_mixed_round_controller.h"
#include "game/scenes/game_scenes.h"

namespace trivium {
namespace {

namespace fs = std::filesystem;

// Runs the real scenes on the shipped assets with a data folder of its own. Members are built in
// declaration order, so data must stay ahead of host, which takes its path, and host ahead of
// driver, which works on it. The process id in the folder name keeps test processes running side
// by side apart, and the destructor's removal gives the next test in the same process an empty
// start.
struct ShippedGame {
    ShippedGame() : data(fs::temp_directory_path() / ("trivium-flow-" + std::to_string(::getpid()))),
                    host({TRIVIUM_ASSETS, data.string()}), driver(host) {
        engine::Log::SetEcho(false);
        engine::InstallSdlPictureDecoder();
        RegisterGameScenes(host.world());
    }
    ~ShippedGame() {
        engine::Log::SetEcho(true);
        std::error_code ec;
        fs::remove_all(data, ec);
    }

    // Null means that no question is up yet or that the scene has no GameController, so a test can
    // use it to check that a round is still waiting.
    const Question* Shown() {
        engine::Element* game = driver.Find("GameController");
        auto* controller = game ? game->Get<GameController>() : nullptr;
        return controller ? controller->shownQuestion() : nullptr;
    }

    // Answers the question on screen rightly, by taps and drags; false when something is missing.
    ::testing::AssertionResult Answer(const Question& q) {
        const Properties& a = q.answer.properties;
        std::string panel = q.type == "text" ? "Text" : "Image";
        if (q.answerType == "text_abcd") {
            TextList answers = GetTextList(a, "answers");
            // correctAnswer is an index from 0 into the answers list. The button is then found by
            // its words, so the order in which the buttons stand on screen does not matter.
            std::string right(answers[static_cast<size_t>(*GetInt(a, "correctAnswer"))]);
            return Tapped(driver.TapText(right));
        }
        if (q.answerType == "tf")
            return Tapped(driver.Tap(panel + "TrueFalse/" + (*GetBool(a, "correctAnswer") ? "TrueButton" : "FalseButton")));
        if (q.answerType == "pick_earliest")
            return Tapped(driver.Tap(std::string("PickEarliest/") + (*GetInt(a, "correctAnswer") == 0 ? "Button1" : "Button2")));
        if (q.answerType == "arrange_events") {
            // The properties number the events from 1 and the board numbers its places from 0:
            // event1 goes to AnswerPlace0 and event4 to AnswerPlace3.
            for (int k = 0; k < 4; ++k) {
                std::string event(*GetText(a, "event" + std::to_string(k + 1)));
                engine::Element* text = driver.FindByText(event);
                if (!text) return ::testing::AssertionFailure() << "event not shown: " << event;
                engine::Element* button = text->parent();
                engine::Element* place = driver.Find("ArrangeEvents/Board/Places/AnswerPlace" + std::to_string(k));
                // Button and centre are looked up anew for each event, so a button that an earlier
                // drag has moved is still grabbed where it now is. The drag covers the difference
                // between the two anchored positions, which reaches the place only while button
                // and place are laid out against the same anchor and scale.
                engine::Vec2 from = *driver.CenterOf(button->Path());
                driver.DragAt(from, from + (place->rect.anchoredPosition - button->rect.anchoredPosition), 3);
            }
            return ::testing::AssertionSuccess();
        }
        if (q.answerType == "guess") {
            auto* keyboard = driver.Find("ImageGuess")->Get<ImageGuessController>()->keyboardController;
            for (char32_t c : NormaliseAnswer(std::string(*GetText(a, "correctAnswer")))) {
                std::string letter = EncodeUtf8(std::u32string(1, c));
                engine::Element* key = nullptr;
                // Asking for an interactable, shown key matters for a word with the same letter
                // twice: once the first key takes no more taps, the search goes on to another key
                // with that letter.
                for (engine::Element* e : keyboard->availableButtonGameObjects)
                    if (auto* b = e->Get<KeyboardAvailableButton>(); b->letter() == letter && b->interactable() && engine::IsShown(e)) {
                        key = e;
                        break;
                    }
                if (!key) return ::testing::AssertionFailure() << "no letter " << letter << " on the keyboard";
                // The layout groups are applied first, so that the frame computed next holds the
                // key's laid-out position and the tap lands on it.
                engine::ApplyLayoutGroups(host.world());
                driver.TapAt(engine::ComputeFrame(key).CanvasRect().Center());
            }
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "no panel for " << q.answerType;
    }
    ::testing::AssertionResult Tapped(bool ok) {
        return ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << driver.lastError();
    }

    fs::path data;
    engine::HeadlessHost host;
    engine::TestDriver driver;
};

TEST(ShippedLevelFlow, TheFirstLevelOfGeneralPlayedRightToTheScorePanelIsSaved) {
    ShippedGame g;
    ASSERT_TRUE(g.driver.Start("MenuScene"));
    g.driver.Advance(1.0);
    ASSERT_TRUE(g.driver.Tap("StartButton")) << g.driver.lastError();
    g.driver.Advance(2.4);
    const Category* level = GameDataManager::Instance->GetCategory("general-1");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(g.driver.TapText(level->name)) << g.driver.lastError();
    g.driver.Advance(2.0);

    std::set<std::string> answered;
    // The round has eight questions; the ScorePanel expected after the loop shows that no ninth
    // follows.
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE("question " + std::to_string(n));
        g.driver.Advance(1.0);  // every button has popped in
        const Question* q = g.Shown();
        ASSERT_NE(q, nullptr);
        ASSERT_EQ(q->category, "general-1");
        // insert reports false for a uuid already in the set, which catches a repeat. The same set
        // is compared with the saved progress at the end.
        EXPECT_TRUE(answered.insert(q->uuid.str()).second) << "asked twice: " << q->uuid;
        ASSERT_TRUE(g.Answer(*q)) << q->uuid << "\n" << g.driver.Dump();
        g.driver.Advance(2.0);  // the slowest panel reports 1.4 s after the answer
        // The ad is closed if one is up but not demanded, so the loop passes whether or not an ad
        // follows this answer. The result card is read only after that.
        if (g.driver.IsVisible("AdCloseButton")) {
            g.driver.Tap("AdCloseButton");
            g.driver.Advance(0.5);
        }
        ASSERT_EQ(g.driver.TextOf("ResultText"), "Correct!") << q->uuid;
        ASSERT_TRUE(g.driver.Tap("NextButton")) << g.driver.lastError();
        g.driver.Advance(1.0);
    }
    g.driver.Advance(1.0);
    EXPECT_TRUE(g.driver.IsVisible("ScorePanel")) << g.driver.Dump();

    // All eight answers were right, so a level that gives 10 points an answer must have saved 80.
    const int points = 8 * level->mixedPointsForAnswer;
    // The progress is read from the file and decoded here, not taken from the running manager,
    // which proves that it reached the disk.
    std::ifstream in(GameDataManager::Instance->UserDataPath(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto saved = DecodeUserData(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(saved.IsOk()) << saved.ErrorMessage();
    // Points are kept under the category, "general", but the questions asked under its level,
    // "general-1".
    EXPECT_EQ(saved.Value().categoryPoints.at("general"), points);
    const auto& uuids = saved.Value().categoryQuestionsAsked.at("general-1");
    EXPECT_EQ(std::set<std::string>(uuids.begin(), uuids.end()), answered);
}

// The web build's pictures come after the first frame: a round waits on its own screen until
// every one of its pictures is in, and no question shows before its picture.
TEST(ShippedLevelFlow, ARoundWaitsForPicturesOnTheirWayAndStartsWhenTheyAreIn) {
    // Set before the game is built, so that the generators made for this round are seeded with 7
    // and it draws the same questions in every run.
    engine::Random::SetSeedSource([] { return 7u; });  // a round of general-1 with pictures in it
    ShippedGame g;
    std::vector<std::string> pictures;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TRIVIUM_ASSETS) / "content"))
        if (entry.path().extension() == ".jpg" || entry.path().extension() == ".png")
            pictures.push_back(fs::relative(entry.path(), TRIVIUM_ASSETS).generic_string());
    // The pictures have to be marked before the first scene starts, or the round could find them
    // ready. Their paths are relative to the assets folder with forward slashes, the same
    // "content/..." form that is built from the questions below.
    g.host.platform().MarkAssetsPending(pictures);

    ASSERT_TRUE(g.driver.Start("MenuScene"));
    g.driver.Advance(1.0);
    ASSERT_TRUE(g.driver.Tap("StartButton")) << g.driver.lastError();
    g.driver.Advance(2.4);
    ASSERT_TRUE(g.driver.TapText(GameDataManager::Instance->GetCategory("general-1")->name)) << g.driver.lastError();
    g.driver.Advance(3.0);

    auto* round = g.driver.Find("GameplayMixedRoundController")->Get<GameplayMixedRoundController>();
    std::vector<std::string> roundPictures;
    for (const Question* q : round->questionsLeft())
        if (auto image = GetText(q->properties, "image")) roundPictures.push_back("content/" + std::string(*image));
    // With a single picture, "all but one" would be none and the count could not move. Two give
    // 0/2, then 1/2, then the start of the round.
    ASSERT_GE(roundPictures.size(), 2u) << "seed 7 no longer draws two pictures into the round; pick another";
    const std::string all = std::to_string(roundPictures.size());
    EXPECT_EQ(g.Shown(), nullptr) << "a question showed before the round's pictures were in";
    EXPECT_EQ(g.driver.TextOf("PicturesWaitText"), "Loading pictures… 0/" + all);

    // All but one arrive: the count moves, the round still waits.
    std::vector<std::string> last{roundPictures.back()};
    // After the pop, size() is the number of pictures that arrive now, while the text in all still
    // holds the full count: three pictures would show 2/3.
    roundPictures.pop_back();
    g.host.platform().MarkAssetsArrived(roundPictures);
    g.driver.Advance(0.5);
    EXPECT_EQ(g.Shown(), nullptr);
    EXPECT_EQ(g.driver.TextOf("PicturesWaitText"), "Loading pictures… " + std::to_string(roundPictures.size()) + "/" + all);

    g.host.platform().MarkAssetsArrived(last);
    g.driver.Advance(1.0);
    EXPECT_FALSE(g.driver.IsVisible("PicturesWaitText"));
    ASSERT_NE(g.Shown(), nullptr) << g.driver.Dump();
    // The other pictures of the content are still on their way; no picture of this round is.
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE("question " + std::to_string(n));
        g.driver.Advance(1.0);
        const Question* q = g.Shown();
        ASSERT_NE(q, nullptr);
        ASSERT_TRUE(g.Answer(*q)) << q->uuid << "\n" << g.driver.Dump();
        g.driver.Advance(2.0);
        if (g.driver.IsVisible("AdCloseButton")) {
            g.driver.Tap("AdCloseButton");
            g.driver.Advance(0.5);
        }
        ASSERT_TRUE(g.driver.Tap("NextButton")) << g.driver.lastError();
        g.driver.Advance(1.0);
    }
    EXPECT_FALSE(engine::Log::Contains("placeholder"));
    // The seed source is shared by the whole process, so it is cleared for the tests that run
    // after this one.
    engine::Random::SetSeedSource(nullptr);
}

}  // namespace
}  // namespace trivium
