// A headless game scene holding just what the image-guess and arrange-events panels need: the data
// manager (credits, saves), a game controller with a mode that records the verdicts it gets, the
// round's untouchable overlay above the panels, and the two panels built by their real layout.
// Tests play it through real pointer events and the virtual clock (driver.Advance, one frame a tap).
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/hosts/headless/test_driver.h"
#include "engine/hosts/sdl/sdl_picture.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "game/data/game_data_manager.h"
#include "game/data/user_data_file.h"
#include "game/panels/answer_keyboard_controller.h"
#include "game/panels/arrange_events_controller.h"
#include "game/panels/image_guess_controller.h"
#include "game/panels/keyboard_answer_button.h"
#include "game/panels/keyboard_available_button.h"
#include "game/round/game_controller.h"
#include "game/round/game_mode.h"
#include "game/round/gameplay_mixed_round_controller.h"
#include "game/scenes/keyboard_panels_layout.h"
#include "game/scenes/theme.h"

namespace trivium::testing_panels {

struct Verdict {
    bool correct = false;
    std::vector<std::string> parameters;
    double time = 0;
};

// Stands in for the mixed round: records each verdict with its time and does nothing else.
class RecordingMode : public GameplayMixedRoundController {
public:
    std::vector<Verdict>* verdicts = nullptr;
    void StartGameplay() override {}
    void Correct() override { verdicts->push_back({true, {}, world().time().time()}); }
    void Wrong(const std::vector<std::string>& parameters) override {
        verdicts->push_back({false, parameters, world().time().time()});
    }
};

// A panel stand-in for keyboard tests: counts the verdicts the keyboard reports, nothing more.
class RecordingGuess : public GuessController {
public:
    int correct = 0, wrong = 0;
    void Correct() override { ++correct; }
    void Wrong() override { ++wrong; }
};

struct TempFolder {
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "trivium-panels-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path;
};

// An image-guess question answered by `answer`.
inline Question GuessQuestion(const std::string& answer, const std::string& image = "flags/fr.jpg") {
    Question q;
    q.type = "image";
    q.answerType = "guess";
    q.uuid = "guess-" + answer;
    q.properties.Set("question", std::string("Which country's flag is this?"));
    q.properties.Set("image", image);
    q.answer.properties.Set("correctAnswer", answer);
    return q;
}

// An arrange-events question with its four events in their right order.
inline Question ArrangeQuestion(std::vector<std::string> events) {
    Question q;
    q.type = "text";
    q.answerType = "arrange_events";
    q.uuid = "arrange-" + events[0];
    for (size_t i = 0; i < 4; ++i) q.answer.properties.Set("event" + std::to_string(i + 1), events[i]);
    return q;
}

struct PanelHost {
    PanelHost() : host({TRIVIUM_ASSETS, data.path}), driver(host) {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::InstallSdlPictureDecoder();
        host.world().scenes().Register("PanelTest", [this](engine::World& world) { Build(world); });
        driver.Start("PanelTest");
        // The data manager has started and made its property bag; the game controller starts the
        // mode 0.5 s after the scene.
        GameDataManager::Instance->setProperty("game_mode", GameMode::MIXED_ROUND);
        driver.Advance(0.5);
        host.ClearRecords();
    }
    ~PanelHost() { engine::Log::SetEcho(true); }

    void Build(engine::World& world) {
        world.Create("GameDataManager")->Add<GameDataManager>();
        engine::Element* canvas = world.Create("Canvas");
        canvas->Add<engine::Canvas>();
        imageGuessPanel = canvas->CreateChild("ImageGuess");
        imageGuessPanel->rect = theme::AboveBanner();
        arrangePanel = canvas->CreateChild("ArrangeEvents");
        arrangePanel->rect = theme::AboveBanner();
        BuildKeyboardPanels(imageGuessPanel, arrangePanel);
        imageGuessPanel->SetActive(false);
        arrangePanel->SetActive(false);
        overlay = canvas->CreateChild("UntouchableOverlay");
        overlay->rect = engine::RectTransform::Stretch();
        overlay->Add<engine::Image>()->color = engine::Color::Clear();
        overlay->SetActive(false);

        engine::Element* gameElement = world.Create("GameController");
        game = gameElement->Add<GameController>();
        mode = gameElement->Add<RecordingMode>();
        mode->verdicts = &verdicts;
        mode->UntouchableOverlay = overlay;
        mode->gameController = game;
        game->gameplayMixedRoundController = mode;
        game->ImageGuess = imageGuessPanel;
        game->ArrangeEvents = arrangePanel;
        game->CorrectSound = engine::LoadSound("correct");
        game->WrongSound = engine::LoadSound("wrong");
        game->ShowQuestionSound = engine::LoadSound("show_question");
    }

    // Points the keyboard's verdicts at a RecordingGuess instead of the panel.
    RecordingGuess* RecordVerdicts() {
        engine::World::BuildScope scope(host.world());
        auto* recorder = host.world().Create("RecordingGuess")->Add<RecordingGuess>();
        recorder->keyboardController = keyboard();
        return recorder;
    }

    ImageGuessController* imageGuess() const { return imageGuessPanel->Get<ImageGuessController>(); }
    AnswerKeyboardController* keyboard() const { return imageGuess()->keyboardController; }
    ArrangeEventsController* arrange() const { return arrangePanel->Get<ArrangeEventsController>(); }
    GameDataManager* data_manager() const { return GameDataManager::Instance; }

    // Routes the question as the round would, then lets every letter or event pop in.
    void Show(const Question& q, double settle = 1.0) {
        game->ShowQuestion(q);
        driver.Advance(settle);
    }

    // Taps the centre of `e` through hit testing; fails the test when it is not on screen.
    void Tap(engine::Element* e) {
        ASSERT_NE(e, nullptr);
        engine::ApplyLayoutGroups(host.world());
        ASSERT_TRUE(engine::IsShown(e)) << e->Path() << " is not shown";
        driver.TapAt(engine::ComputeFrame(e).CanvasRect().Center());
    }
    void TapNamed(const std::string& path) { ASSERT_TRUE(driver.Tap(path)) << driver.lastError(); }

    // The first letter button showing `letter` that can still be tapped.
    KeyboardAvailableButton* Letter(const std::string& letter) const {
        for (engine::Element* e : keyboard()->availableButtonGameObjects) {
            auto* b = e->Get<KeyboardAvailableButton>();
            if (b->letter() == letter && b->interactable()) return b;
        }
        return nullptr;
    }
    // Taps the letters of `word` (one code point each) one after another.
    void Type(const std::string& word) {
        for (char32_t c : DecodeUtf8(word)) {
            KeyboardAvailableButton* b = Letter(EncodeUtf8(c));
            ASSERT_NE(b, nullptr) << "no letter " << EncodeUtf8(c) << " left to tap";
            Tap(b->element());
        }
    }
    KeyboardAnswerButton* Slot(size_t i) const { return keyboard()->AnswerButtonAt(i); }
    // The letters shown by the letter slots, "." for a free one.
    std::string SlotTexts() const {
        std::string out;
        for (size_t i = 0; i < keyboard()->answerButtonGameObjects.size(); ++i)
            out += Slot(i)->text().empty() ? std::string(".") : Slot(i)->text();
        return out;
    }
    // Gives the letter area exactly `letters` (one per button, in keyboard order).
    void SetLetters(const std::string& letters) {
        std::u32string cps = DecodeUtf8(letters);
        ASSERT_EQ(cps.size(), keyboard()->availableButtonGameObjects.size());
        for (size_t i = 0; i < cps.size(); ++i) keyboard()->AvailableButtonAt(i)->Setup(EncodeUtf8(cps[i]));
    }

    std::string StateOf(engine::Element* e) const { return e->Get<engine::Animator>()->currentState(); }
    size_t Count(const std::string& clip) const {
        size_t n = 0;
        for (auto& s : driver.Sounds()) n += s.clip == clip;
        return n;
    }
    // Times at which `state` was played on `path` (recorded from the last ClearRecords on).
    std::vector<double> TimesOf(const std::string& path, const std::string& state) const {
        std::vector<double> out;
        for (auto& r : driver.Animations())
            if (r.path == path && r.state == state) out.push_back(r.time);
        return out;
    }
    // The credits in the progress file on disk; -1 when it cannot be read.
    int SavedCredits() {
        std::ifstream in(host.platform().DataFolder() + "/userData.dat", std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto decoded = DecodeUserData(bytes);
        if (!decoded || !decoded.Value().credits) return -1;
        return *decoded.Value().credits;
    }

    TempFolder data;
    engine::HeadlessHost host;
    engine::TestDriver driver;
    std::vector<Verdict> verdicts;
    engine::Element* imageGuessPanel = nullptr;
    engine::Element* arrangePanel = nullptr;
    engine::Element* overlay = nullptr;
    GameController* game = nullptr;
    RecordingMode* mode = nullptr;
};

}  // namespace trivium::testing_panels
