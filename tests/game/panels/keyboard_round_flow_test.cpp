// A whole round of the real scenes with one question of each of the seven kinds, played from the
// main menu to the score panel by taps and drags only (the letter keyboard and the arrange-events
// panel among them), and again from the keyboard alone. The content is written for the test;
// everything else is the shipped assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/input/input_system.h"
#include "game/panels/arrange_events_answer_button.h"
#include "game/panels/arrange_events_controller.h"
#include "game/scenes/game_scenes.h"
#include "keyboard_panel_host.h"

namespace trivium::testing_panels {
namespace {

namespace fs = std::filesystem;

// The points tested at the end come from here. Every question belongs to "general-1", which needs
// no points to open and gives 10 for an answer, and its parent "general" has mixedPointsCategory
// set, so seven right answers leave 70 under "general". Changing mixedPointsForAnswer changes that
// total.
constexpr const char* kCategories = R"({"categories": [{"id": "general", "name": "General knowledge", "categories": [
  {"id": "general-1", "name": "Warm-up", "categories": [], "categoryPointsNeeded": 0, "mixedPointsForAnswer": 10,
   "mixedPointsCategory": false, "categoryImage": "category-images/level-unlocked", "categoryColor": "#00BCD2"},
  {"id": "general-2", "name": "Curious", "categories": [], "categoryPointsNeeded": 500, "mixedPointsForAnswer": 15,
   "mixedPointsCategory": false, "categoryImage": "category-images/level-unlocked", "categoryColor": "#00BCD2"}],
  "categoryPointsNeeded": 0, "mixedPointsForAnswer": 0, "mixedPointsCategory": true,
  "categoryImage": "category-images/level-unlocked", "categoryColor": "#00BCD2"}]})";

// `name` is a file name inside the content folder. `question` is pasted as it is between the
// brackets of a JSON list, so it may hold one object or several joined by commas.
struct QuestionFile {
    const char* name;
    const char* question;
};
// This table gives both the default questions and the full list of question files that FlowAssets
// writes. The right answers are repeated by hand in AnswerShownQuestion and
// AnswerShownQuestionByKeys, so a change to a question here must be made in both of them too.
const QuestionFile kQuestions[] = {
    {"textAbcdQuestions.json", R"({"type": "text", "category": "general-1", "answerType": "text_abcd", "uuid": "q-tabcd",
      "question": "How many legs does a spider have?", "answer": {"answers": ["Six", "Ten", "Eight", "Twelve"], "correctAnswer": 2}})"},
    {"textTrueFalseQuestions.json", R"({"type": "text", "category": "general-1", "answerType": "tf", "uuid": "q-ttf",
      "question": "The Sun is a star.", "answer": {"correctAnswer": true}})"},
    {"pickEarliestQuestions.json", R"({"type": "text", "category": "general-1", "answerType": "pick_earliest", "uuid": "q-pick",
      "answer": {"event1": "First Moon landing", "event2": "Fall of the Berlin Wall", "correctAnswer": 0}})"},
    {"arrangeEventsQuestions.json", R"({"type": "text", "category": "general-1", "answerType": "arrange_events", "uuid": "q-arr",
      "answer": {"event1": "Battle of Hastings", "event2": "Shakespeare is born", "event3": "Napoleon crowned", "event4": "Moon landing"}})"},
    {"imageGuessQuestions.json", R"({"type": "image", "category": "general-1", "answerType": "guess", "uuid": "q-guess",
      "question": "Which country's flag is this?", "image": "flags/fr.jpg", "answer": {"correctAnswer": "France"}})"},
    {"imageTextAbcdQuestions.json", R"({"type": "image", "category": "general-1", "answerType": "text_abcd", "uuid": "q-iabcd",
      "question": "Which country's flag is this?", "image": "flags/fr.jpg", "answer": {"answers": ["Spain", "France", "China", "Peru"], "correctAnswer": 1}})"},
    {"imageTrueFalseQuestions.json", R"({"type": "image", "category": "general-1", "answerType": "tf", "uuid": "q-itf",
      "question": "This is the flag of France.", "image": "flags/fr.jpg", "answer": {"correctAnswer": true}})"},
};

// The shipped assets with a content folder of the test's own: `files` (every question file named
// in kQuestions is written, empty unless given).
struct FlowAssets {
    // With a shorter list, the kinds left out keep an empty question list, so a round can only
    // draw from the given files.
    explicit FlowAssets(const std::vector<QuestionFile>& files = {std::begin(kQuestions), std::end(kQuestions)}) {
        // Everything but "content" is linked rather than copied. The content folder has to be a
        // real one, because writing through a link would overwrite the shipped questions.
        for (const auto& entry : fs::directory_iterator(TRIVIUM_ASSETS))
            if (entry.path().filename() != "content") fs::create_directory_symlink(entry.path(), fs::path(root.path) / entry.path().filename());
        fs::path content = fs::path(root.path) / "content";
        fs::create_directories(content / "flags");
        // This is the one picture the questions name; a question with another picture needs that
        // file copied here as well.
        fs::copy_file(fs::path(TRIVIUM_ASSETS) / "content/flags/fr.jpg", content / "flags/fr.jpg");
        std::ofstream(content / "categories.json") << kCategories;
        // Each stream is a temporary that closes at the end of its statement, and opening a file
        // again truncates it. The next loop can therefore replace an empty list with a filled one,
        // and must run second.
        for (const QuestionFile& f : kQuestions) std::ofstream(content / f.name) << "{\"questions\": []}";
        for (const QuestionFile& f : files) std::ofstream(content / f.name) << "{\"questions\": [" << f.question << "]}";
    }
    // Removing the folder deletes the links themselves and not what they point to, so the shipped
    // assets stay.
    TempFolder root;
};

// One play session with its own content and an empty data folder, so no progress carries over from
// another test. The constructor only registers the scenes; a test starts "MenuScene" itself and
// moves the virtual clock on with driver.Advance.
struct RoundFlow {
    explicit RoundFlow(const std::vector<QuestionFile>& files = {std::begin(kQuestions), std::end(kQuestions)})
        : assets(files), host({assets.root.path, data.path}), driver(host) {
        engine::Log::SetEcho(false);
        engine::InstallSdlPictureDecoder();
        RegisterGameScenes(host.world());
    }
    // The echo setting is shared by the whole process, so it is turned on again for the tests that
    // follow.
    ~RoundFlow() { engine::Log::SetEcho(true); }

    bool Shown(const std::string& path) { return driver.IsVisible(path); }
    // An ASSERT leaves only this helper, and the calling test runs on unless it wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    void Tap(const std::string& path) { ASSERT_TRUE(driver.Tap(path)) << driver.lastError(); }
    void TapText(const std::string& text) { ASSERT_TRUE(driver.TapText(text)) << driver.lastError(); }

    // Answers the shown question rightly, by hand; returns the kind of panel it was.
    std::string AnswerShownQuestion() {
        // The comma operator does the tap first and then yields the panel's name. The tap's own
        // result is void, so a failed tap shows up as a test failure and not in the returned name.
        if (Shown("TextABCD")) return TapText("Eight"), "TextABCD";
        if (Shown("ImageABCD")) return TapText("France"), "ImageABCD";
        if (Shown("TextTrueFalse")) return Tap("TextTrueFalse/TrueButton"), "TextTrueFalse";
        if (Shown("ImageTrueFalse")) return Tap("ImageTrueFalse/TrueButton"), "ImageTrueFalse";
        if (Shown("PickEarliest")) return Tap("PickEarliest/Button1"), "PickEarliest";
        if (Shown("ArrangeEvents")) {
            // The same order as event1 to event4 in kQuestions. Events are looked up by their
            // text, so it does not matter which button shows which event.
            const char* order[] = {"Battle of Hastings", "Shakespeare is born", "Napoleon crowned", "Moon landing"};
            for (int k = 0; k < 4; ++k) {
                engine::Element* text = driver.FindByText(order[k]);
                // This text matches no panel name, so the test's final comparison of the kinds
                // played fails and prints the reason.
                if (!text) return "missing event " + std::string(order[k]);
                engine::Element* button = text->parent();
                engine::Element* place = driver.Find("ArrangeEvents/Board/Places/AnswerPlace" + std::to_string(k));
                engine::Vec2 from = *driver.CenterOf(button->Path());
                // The drag is the difference between two anchored positions, which is the true
                // distance on the canvas only while the places and the buttons are anchored alike.
                engine::Vec2 by = place->rect.anchoredPosition - button->rect.anchoredPosition;
                driver.DragAt(from, from + by, 3);
            }
            return "ArrangeEvents";
        }
        if (Shown("ImageGuess")) {
            // The keys show capitals although the answer is stored as "France". Each pass searches
            // again and takes the first matching button that can still be tapped, so a used key is
            // passed over.
            for (const char* letter : {"F", "R", "A", "N", "C", "E"}) {
                engine::Element* shown = nullptr;
                for (engine::Element* e : driver.Find("ImageGuess")->Get<ImageGuessController>()->keyboardController->availableButtonGameObjects)
                    if (e->Get<KeyboardAvailableButton>()->letter() == letter && e->Get<KeyboardAvailableButton>()->interactable()) {
                        shown = e;
                        break;
                    }
                if (!shown) return std::string("no letter ") + letter;
                // Pooled letters share one name, so tap the button's own centre.
                engine::ApplyLayoutGroups(host.world());
                // The frame is worked out from the element's current layout, so the layout groups
                // must be applied before it is read.
                driver.TapAt(engine::ComputeFrame(shown).CanvasRect().Center());
            }
            return "ImageGuess";
        }
        // No known panel is visible. The test sees this as an unexpected kind and fails.
        return "nothing";
    }

    // Tabs until the focus ring is on `name` or a button of it (at most a screenful of buttons),
    // then presses Enter.
    void FocusAndEnter(const std::string& name) {
        // The focus is checked before each Tab, so an element that already has it is entered
        // without moving on. The limit ends the loop when the name is never reached.
        for (int i = 0; i < 30; ++i) {
            engine::Element* focused = host.world().input().focused();
            // The parent's name counts too, for a focused button that sits inside the named
            // element. When several elements share the name, the first one reached is entered.
            if (focused && (focused->name() == name || (focused->parent() && focused->parent()->name() == name))) {
                driver.Key("enter");
                return;
            }
            driver.Key("tab");
        }
        FAIL() << "Tab never reached " << name << "\n" << driver.Dump();
    }

    // Answers the shown question rightly with keys only; returns the kind of panel it was.
    std::string AnswerShownQuestionByKeys() {
        // Number keys count from 1 while correctAnswer counts from 0: index 2 ("Eight") is key 3,
        // and index 1 ("France") below is key 2.
        if (Shown("TextABCD")) return driver.Key("3"), "TextABCD";
        if (Shown("ImageABCD")) return driver.Key("2"), "ImageABCD";
        if (Shown("TextTrueFalse")) return driver.Key("t"), "TextTrueFalse";
        // Shift is held here, unlike for the text panel above, so both forms of the key are
        // covered.
        if (Shown("ImageTrueFalse")) return driver.Key("shift+t"), "ImageTrueFalse";
        if (Shown("PickEarliest")) return driver.Key("left"), "PickEarliest";
        if (Shown("ArrangeEvents")) {
            const char* order[] = {"Battle of Hastings", "Shakespeare is born", "Napoleon crowned", "Moon landing"};
            auto& buttons = driver.Find("ArrangeEvents")->Get<ArrangeEventsController>()->AnswerButtons;
            for (int k = 0; k < 4; ++k) {
                engine::Element* text = driver.FindByText(order[k]);
                if (!text) return "missing event " + std::string(order[k]);
                // The row is the button's index in AnswerButtons, whatever event it shows. If
                // "Napoleon crowned" (k = 2) is on the first button, row is 0 and the keys are 1,
                // then 3.
                size_t row = static_cast<size_t>(std::find(buttons.begin(), buttons.end(), text->parent()) - buttons.begin());
                driver.Key(std::to_string(row + 1));  // lifts the event of that home row
                driver.Key(std::to_string(k + 1));    // and puts it in slot k
            }
            return "ArrangeEvents";
        }
        // The mixed case is deliberate input: the answer counts as right only if small and capital
        // letters both reach the capital keys.
        if (Shown("ImageGuess")) return driver.Type("fRance"), "ImageGuess";
        return "nothing";
    }

    // The order of these members matters. The host is built from the paths of both folders and the
    // driver from the host; destruction runs backwards, so the folders are deleted only after the
    // host is gone.
    FlowAssets assets;
    TempFolder data;
    engine::HeadlessHost host;
    engine::TestDriver driver;
};

TEST(RoundFlow, SevenKindsPlayedByTapsToTheScorePanel) {
    RoundFlow f;
    ASSERT_TRUE(f.driver.Start("MenuScene"));
    f.driver.Advance(1.0);
    f.Tap("StartButton");
    f.driver.Advance(2.4);
    f.TapText("Warm-up");
    f.driver.Advance(3.0);  // the scene loads and the game controller starts the round after 0.5 s

    // Kinds are collected without their order, so the round may ask them in any sequence, yet a
    // repeated or missing kind still fails the comparison.
    std::multiset<std::string> played;
    for (int question = 0; question < 7; ++question) {
        SCOPED_TRACE("question " + std::to_string(question + 1));
        f.driver.Advance(1.0);  // every button has popped in
        played.insert(f.AnswerShownQuestion());
        f.driver.Advance(2.0);  // the slowest panel reports 1.4 s after the tap
        // The advertisement does not have to appear after a question, but when it does it must be
        // closed before the result can be used.
        if (f.Shown("AdCloseButton")) {
            f.Tap("AdCloseButton");
            f.driver.Advance(0.5);
        }
        ASSERT_TRUE(f.Shown("NextButton")) << f.driver.Dump();
        EXPECT_EQ(f.driver.TextOf("ResultText"), "Correct!");
        f.Tap("NextButton");
        f.driver.Advance(1.0);
    }
    EXPECT_EQ(played, (std::multiset<std::string>{"TextABCD", "ImageABCD", "TextTrueFalse", "ImageTrueFalse", "PickEarliest",
                                                  "ArrangeEvents", "ImageGuess"}));
    f.driver.Advance(2.0);
    EXPECT_TRUE(f.Shown("ScorePanel"));
    // Seven right answers at 10 points each, credited to the parent category and not to
    // "general-1".
    EXPECT_EQ(GameDataManager::Instance->categoryPoints.at("general"), 70);
}

TEST(RoundFlow, SevenKindsPlayedFromTheKeyboardAloneToTheScorePanel) {
    RoundFlow f;
    ASSERT_TRUE(f.driver.Start("MenuScene"));
    f.driver.Advance(1.0);
    // The wrapper stops the test here if the focus never arrives; otherwise it would play on in
    // the wrong scene.
    ASSERT_NO_FATAL_FAILURE(f.FocusAndEnter("StartButton"));
    f.driver.Advance(2.4);
    ASSERT_NO_FATAL_FAILURE(f.FocusAndEnter("LevelButton"));
    f.driver.Advance(3.0);

    std::multiset<std::string> played;
    for (int question = 0; question < 7; ++question) {
        SCOPED_TRACE("question " + std::to_string(question + 1));
        f.driver.Advance(1.0);
        // The counter must rise by exactly one per pass, so a question skipped by the doubled
        // Enter below would show up here.
        EXPECT_EQ(f.driver.TextOf("RoundStatusBar/Content/QuestionNumberText"), std::to_string(question + 1) + "/7");
        played.insert(f.AnswerShownQuestionByKeys());
        f.driver.Advance(2.0);
        if (f.Shown("AdCloseButton")) {
            f.driver.Key("escape");  // the advertisement takes the back key and closes
            f.driver.Advance(0.5);
        }
        ASSERT_TRUE(f.Shown("NextButton")) << f.driver.Dump();
        EXPECT_EQ(f.driver.TextOf("ResultText"), "Correct!");
        f.driver.Key("enter");  // the result's main button, with no focus ring shown
        f.driver.Key("enter");  // a second, quick Enter: the next question must not be answered by it
        EXPECT_FALSE(f.Shown("AnswerResult")) << "Enter did not move on";
        f.driver.Advance(1.0);
        EXPECT_FALSE(f.Shown("AnswerResult")) << "the second Enter reached the next question";
    }
    EXPECT_EQ(played, (std::multiset<std::string>{"TextABCD", "ImageABCD", "TextTrueFalse", "ImageTrueFalse", "PickEarliest",
                                                  "ArrangeEvents", "ImageGuess"}));
    f.driver.Advance(2.0);
    EXPECT_TRUE(f.Shown("ScorePanel"));
    EXPECT_EQ(GameDataManager::Instance->categoryPoints.at("general"), 70);
}

// "Next question" tapped twice, 0.3 to 0.45 s apart, lands the second tap on the next picture
// question's letter keys as they pop in: a tap of the burst types no letter.
TEST(RoundFlow, ADoubleTapOnNextQuestionTypesNoLetterIntoTheNextPictureQuestion) {
    // Two objects joined by a comma fill one file while the other six stay empty, so the question
    // after the first is sure to be a picture question too. Their uuids differ to keep them two
    // separate questions.
    const std::vector<QuestionFile> twoPictures = {
        {"imageGuessQuestions.json", R"({"type": "image", "category": "general-1", "answerType": "guess", "uuid": "q-guess-1",
          "question": "Which country's flag is this?", "image": "flags/fr.jpg", "answer": {"correctAnswer": "France"}},
         {"type": "image", "category": "general-1", "answerType": "guess", "uuid": "q-guess-2",
          "question": "Which country's flag is this?", "image": "flags/fr.jpg", "answer": {"correctAnswer": "France"}})"}};
    for (double gap : {0.3, 0.38, 0.45}) {
        SCOPED_TRACE("taps " + std::to_string(gap) + " s apart");
        // A new session for each gap, so that saved progress and the questions already asked do
        // not affect the next one.
        RoundFlow f(twoPictures);
        ASSERT_TRUE(f.driver.Start("MenuScene"));
        f.driver.Advance(1.0);
        f.Tap("StartButton");
        f.driver.Advance(2.4);
        f.TapText("Warm-up");
        f.driver.Advance(4.0);
        ASSERT_EQ(f.AnswerShownQuestion(), "ImageGuess");
        f.driver.Advance(2.5);
        if (f.Shown("AdCloseButton")) {
            f.Tap("AdCloseButton");
            f.driver.Advance(0.5);
        }
        ASSERT_TRUE(f.Shown("NextButton")) << f.driver.Dump();
        // The point is kept before the first tap, because the button may be gone by the second and
        // both taps must land on the same spot.
        const engine::Vec2 spot = *f.driver.CenterOf("NextButton");
        f.driver.TapAt(spot);
        f.driver.Advance(gap);
        ASSERT_TRUE(f.Shown("ImageGuess"));
        // Guards against an empty pass: if the layout changed and no part of the picture question
        // lay under this point, the slots would stay empty whatever the keyboard did.
        engine::Element* under = f.host.world().input().HitTest(spot);
        ASSERT_TRUE(under && under->Path().find("ImageGuess") != std::string::npos)
            << "nothing of the picture question lies under Next: the burst would test nothing";
        f.driver.TapAt(spot);
        // Time for a wrongly accepted letter to reach its slot before the slots are read.
        f.driver.Advance(1.5);
        AnswerKeyboardController* keyboard = f.driver.Find("ImageGuess")->Get<ImageGuessController>()->keyboardController;
        for (engine::Element* slot : keyboard->answerButtonGameObjects)
            EXPECT_EQ(slot->Get<KeyboardAnswerButton>()->text(), "") << "the second tap typed a letter";
    }
}

}  // namespace
}  // namespace trivium::testing_panels
