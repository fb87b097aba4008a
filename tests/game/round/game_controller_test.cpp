/*
 * Checks how GameController routes a question to one of seven answer panels, starts a game mode
 * after a delay, forwards verdicts to that mode and plays the matching sounds. The tests share
 * RoutingScene, which builds a scene by code and puts recording subclasses where the real panel
 * controllers and mode would sit. A test drives the controller, steps the clock where time
 * matters, then reads the recorded questions, calls and sounds. The game and round pointers are
 * filled while the scene is built.
 */
#include <gtest/gtest.h>

#include <any>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/data/game_data_manager.h"
#include "game/round/controller.h"
#include "game/round/game_controller.h"
#include "game/round/gameplay_mixed_round_controller.h"
#include "tests/game/scenes/game_host.h"

namespace trivium {
namespace {

using testing_game::GameHost;

// A panel that remembers what it was handed.
class RecordingPanel : public Controller {
public:
    // The address is kept rather than a copy, so a test can check that the panel got the caller's
    // own record. The controller is noted during the call, which shows that gameController was
    // already set by the time the question arrived.
    void ShowQuestion(const Question& question) override {
        shown.push_back(&question);
        controllerWhenShown = gameController;
    }
    std::vector<const Question*> shown;
    GameController* controllerWhenShown = nullptr;
};

// A mode that records the calls the game controller forwards, into a list that outlives the scene.
class RecordingRound : public GameplayMixedRoundController {
public:
    explicit RecordingRound(std::vector<std::string>& log) : calls(log) {}
    void StartGameplay() override { calls.push_back("StartGameplay"); }
    void Correct() override { calls.push_back("Correct"); }
    // Parameters are joined without a separator: {"try_again"} is recorded as Wrong(try_again) and
    // an empty list as Wrong().
    void Wrong(const std::vector<std::string>& parameters) override {
        std::string call = "Wrong(";
        for (auto& p : parameters) call += p;
        calls.push_back(call + ")");
    }
    std::vector<std::string>& calls;
};

// The order must match the member pointers in RoutingScene, which pairs both arrays by index.
// ShownPanels reports names in this order too.
const char* const kPanels[] = {"TextABCD", "TextTrueFalse", "ImageGuess", "ImageABCD",
                               "ImageTrueFalse", "PickEarliest", "ArrangeEvents"};

// The data manager, and a game controller whose seven panels carry recording controllers, except
// ArrangeEvents, which has none.
struct RoutingScene : GameHost {
    RoutingScene() {
        world().scenes().Register("Routing", [this](engine::World& w) {
            w.Create("GameDataManager")->Add<GameDataManager>();
            engine::Element* canvas = w.Create("Canvas");
            canvas->Add<engine::Canvas>();
            game = canvas->CreateChild("GameController")->Add<GameController>();
            game->ShowQuestionSound = engine::LoadSound("show_question");
            game->CorrectSound = engine::LoadSound("correct");
            game->WrongSound = engine::LoadSound("wrong");
            game->WinSound = engine::LoadSound("win");
            // Pointers to members let one loop wire the seven panels: fields[i] receives the
            // element named kPanels[i], so a new panel needs an entry at the same position in both
            // arrays.
            engine::Element* GameController::*fields[] = {
                &GameController::TextABCD,       &GameController::TextTrueFalse, &GameController::ImageGuess,
                &GameController::ImageABCD,      &GameController::ImageTrueFalse, &GameController::PickEarliest,
                &GameController::ArrangeEvents};
            for (size_t i = 0; i < std::size(kPanels); ++i) {
                engine::Element* panel = canvas->CreateChild(kPanels[i]);
                if (std::string(kPanels[i]) != "ArrangeEvents") panel->Add<RecordingPanel>();
                panel->SetActive(false);
                game->*fields[i] = panel;
            }
            engine::Element* roundElement = canvas->CreateChild("Round");
            round = roundElement->Add<RecordingRound>(roundCalls);
            engine::Element* overlay = roundElement->CreateChild("UntouchableOverlay");
            overlay->rect = engine::RectTransform::Stretch();
            overlay->Add<engine::Image>()->color = engine::Color::Clear();
            overlay->SetActive(false);
            round->UntouchableOverlay = overlay;
            game->gameplayMixedRoundController = round;
        });
        EXPECT_TRUE(driver.Start("Routing")) << driver.lastError();
    }
    // Listing all active panels, rather than looking for the expected one, also catches a previous
    // panel that stayed on.
    std::vector<std::string> ShownPanels() {
        std::vector<std::string> shown;
        for (const char* name : kPanels)
            if (driver.Find(name)->activeSelf()) shown.push_back(name);
        return shown;
    }
    RecordingPanel* Panel(const std::string& name) { return driver.Find(name)->Get<RecordingPanel>(); }

    std::vector<std::string> roundCalls;
    GameController* game = nullptr;
    RecordingRound* round = nullptr;
};

struct RouteCase {
    const char* type;
    const char* answerType;
    const char* panel;  // "" where nothing is shown
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << "\"" << c.type << "\" + \"" << c.answerType << "\""; }

class GameControllerRoutes : public testing::TestWithParam<RouteCase> {};

// A text_abcd question goes first, so that there is a shown panel to hide before the routed
// question arrives. For a pair without a panel, all panels must end up hidden while currentStage
// still points at TextABCD.
TEST_P(GameControllerRoutes, TheQuestionToItsPanelAfterHidingTheLastOne) {
    const RouteCase& c = GetParam();
    RoutingScene scene;
    Question first{"text", "general-1", "text_abcd", "first", {}, {}};
    Question question{c.type, "general-1", c.answerType, "routed", {}, {}};

    scene.game->ShowQuestion(first);
    scene.game->ShowQuestion(question);

    std::vector<std::string> expected;
    if (*c.panel) expected.push_back(c.panel);
    EXPECT_EQ(scene.ShownPanels(), expected);
    EXPECT_EQ(scene.driver.SoundNames(), (std::vector<std::string>{"show_question", "show_question"}))
        << "the question sound plays whether or not a panel fits";
    if (*c.panel) {
        EXPECT_EQ(scene.game->currentStage(), scene.driver.Find(c.panel));
        if (RecordingPanel* panel = scene.Panel(c.panel)) {
            // Stops here if nothing was recorded, because back() on an empty vector is undefined.
            // The last entry is the one compared, as in the TextABCD row the same panel has also
            // received the first question.
            ASSERT_FALSE(panel->shown.empty());
            EXPECT_EQ(panel->shown.back(), &question) << "the panel gets the very question record";
            EXPECT_EQ(panel->controllerWhenShown, scene.game);
        }
    } else {
        EXPECT_EQ(scene.game->currentStage(), scene.driver.Find("TextABCD")) << "the last panel stays remembered";
    }
}

// Rows with an empty panel are pairs that must match nothing: known words in an unsupported
// combination, such as image with arrange_events, and near misses such as Text or TF, which show
// that matching is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Table, GameControllerRoutes,
    testing::Values(RouteCase{"text", "text_abcd", "TextABCD"}, RouteCase{"text", "tf", "TextTrueFalse"},
                    RouteCase{"text", "pick_earliest", "PickEarliest"},
                    RouteCase{"text", "arrange_events", "ArrangeEvents"}, RouteCase{"image", "guess", "ImageGuess"},
                    RouteCase{"image", "text_abcd", "ImageABCD"}, RouteCase{"image", "tf", "ImageTrueFalse"},
                    RouteCase{"image", "arrange_events", ""}, RouteCase{"image", "pick_earliest", ""},
                    RouteCase{"text", "guess", ""}, RouteCase{"Text", "tf", ""}, RouteCase{"text", "TF", ""},
                    RouteCase{"video", "tf", ""}, RouteCase{"", "", ""}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and wants them
        // unique. The index keeps them apart, and the row of two empty strings still gets a valid
        // name, __13.
        std::string name = std::string(info.param.type) + "_" + info.param.answerType;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name + "_" + std::to_string(info.index);
    });

TEST(GameController, ShowsTheSameQuestionAgainOnAFreshlyShownPanel) {
    RoutingScene scene;
    Question question{"image", "general-1", "tf", "again", {}, {}};
    scene.game->ShowQuestion(question);
    scene.game->ShowQuestion(question);
    EXPECT_EQ(scene.ShownPanels(), std::vector<std::string>{"ImageTrueFalse"});
    EXPECT_EQ(scene.Panel("ImageTrueFalse")->shown, (std::vector<const Question*>{&question, &question}));

    scene.game->DisableCurrentState();
    EXPECT_TRUE(scene.ShownPanels().empty());
}

TEST(GameController, StartsTheChosenModeHalfASecondAfterTheSceneStarts) {
    RoutingScene scene;
    // The mode is set after the scene has started, so this relies on the controller reading the
    // property later, when it starts the mode.
    scene.data().setProperty("game_mode", GameMode::MIXED_ROUND);
    // The loop stops at the first frame within 1e-9 of 0.5 s. Without that margin, frame times
    // adding up to slightly under 0.5 would cause one more step, and the mode would already be
    // running at the check below.
    double started = 0;  // the scene's first frame ran at 0
    while (scene.driver.Now() < started + 0.5 - 1e-9) scene.driver.Step();
    EXPECT_TRUE(scene.round->calls.empty()) << "before 0.5 s at " << scene.driver.Now();
    scene.driver.Step();
    EXPECT_EQ(scene.round->calls, std::vector<std::string>{"StartGameplay"});
    EXPECT_EQ(scene.game->runningMode(), scene.round);

    scene.game->Correct();
    scene.game->Wrong({"try_again"});
    scene.game->Wrong({});
    EXPECT_EQ(scene.round->calls,
              (std::vector<std::string>{"StartGameplay", "Correct", "Wrong(try_again)", "Wrong()"}));

    engine::Element* overlay = scene.driver.Find("Round/UntouchableOverlay");
    scene.game->SetGameplayEnabled(false);
    EXPECT_TRUE(overlay->activeSelf()) << "disabled gameplay covers the panels";
    scene.game->SetGameplayEnabled(true);
    EXPECT_FALSE(overlay->activeSelf());
}

struct ModeCase {
    const char* name;
    std::any mode;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class GameControllerWithoutMode : public testing::TestWithParam<ModeCase> {};

TEST_P(GameControllerWithoutMode, GoesBackToTheMenu) {
    RoutingScene scene;
    scene.data().setProperty("game_mode", GetParam().mode);
    scene.driver.Advance(0.5);
    scene.driver.Step();
    // roundCalls is read instead of round->calls, because by then the menu scene has replaced the
    // one that round belongs to.
    EXPECT_TRUE(scene.roundCalls.empty());
    EXPECT_EQ(scene.scene(), "MenuScene");
    EXPECT_TRUE(engine::Log::Contains("no gameplay mode")) << "a warning says why";
}

// Three ways to have no usable mode: an empty any, a GameMode value the controller does not know,
// and a string that spells a mode but has the wrong type.
INSTANTIATE_TEST_SUITE_P(Cases, GameControllerWithoutMode,
                         testing::Values(ModeCase{"NotSet", std::any{}},
                                         ModeCase{"UnknownMode", std::any(static_cast<GameMode>(3))},
                                         ModeCase{"NotAMode", std::any(std::string("MIXED_ROUND"))}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VerdictCase {
    const char* name;
    bool wired;
    bool correct;
    std::vector<std::string> sounds;
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class ControllerVerdict : public testing::TestWithParam<VerdictCase> {};

// A panel without a game controller must stay silent and not crash, so its expected sound list is
// empty.
TEST_P(ControllerVerdict, PlaysItsSoundThroughTheGameController) {
    const VerdictCase& c = GetParam();
    RoutingScene scene;
    RecordingPanel* panel = scene.Panel("TextABCD");
    panel->SetGameController(c.wired ? scene.game : nullptr);
    // The qualified calls bypass virtual dispatch and run the base class versions, whatever a
    // panel class overrides.
    if (c.correct)
        panel->Controller::Correct();
    else
        panel->Controller::Wrong();
    EXPECT_EQ(scene.driver.SoundNames(), c.sounds);
    for (auto& record : scene.driver.Sounds()) {
        EXPECT_TRUE(record.oneShot) << "verdict sounds overlap what plays";
        EXPECT_EQ(record.source, "Canvas/GameController");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ControllerVerdict,
                         testing::Values(VerdictCase{"Correct", true, true, {"correct"}},
                                         VerdictCase{"Wrong", true, false, {"wrong"}},
                                         VerdictCase{"CorrectUnwired", false, true, {}},
                                         VerdictCase{"WrongUnwired", false, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two plays in a row must both be recorded, in order. The assertion settles the size before the
// first record, the win sound, is read.
TEST(GameController, WinSoundIsAOneShotOnItsOwnSource) {
    RoutingScene scene;
    scene.game->PlayWin();
    scene.game->PlayCorrect();
    ASSERT_EQ(scene.driver.SoundNames(), (std::vector<std::string>{"win", "correct"}));
    EXPECT_TRUE(scene.driver.Sounds()[0].oneShot);
}

}  // namespace
}  // namespace trivium
