/*
 * Runs the game scene from a delayed start to the return to the menu, standing between the answer
 * panels and the running mode. StartGame picks the mode, the mode hands questions to ShowQuestion,
 * and a table of routes picks the panel. Verdicts come back through Correct and Wrong and go on to
 * the mode, or are dropped when there is none. previousStage remembers the last panel, for hiding
 * it and for the back key.
 */
#include "game/round/game_controller.h"

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_manager.h"
#include "game/data/game_data_manager.h"
#include "game/round/controller.h"
#include "game/round/gameplay_mixed_round_controller.h"
#include "game/services/sound_manager.h"

namespace trivium {
namespace {

// The panel is a pointer to a member, so the table can be constant while the element is read from
// the controller at lookup, with whatever the scene has wired by then.
struct Route {
    const char* type;
    const char* answerType;
    engine::Element* GameController::*panel;
};

// Rows are tried in order; values are compared exactly.
constexpr std::array kRoutes{
    Route{"text", "text_abcd", &GameController::TextABCD},
    Route{"text", "tf", &GameController::TextTrueFalse},
    Route{"text", "pick_earliest", &GameController::PickEarliest},
    Route{"text", "arrange_events", &GameController::ArrangeEvents},
    Route{"image", "guess", &GameController::ImageGuess},
    Route{"image", "text_abcd", &GameController::ImageABCD},
    Route{"image", "tf", &GameController::ImageTrueFalse},
};

constexpr double kStartDelay = 0.5;

}  // namespace

void GameController::Awake() {
    audioSource_ = element()->Get<engine::AudioSource>();
    if (!audioSource_) audioSource_ = element()->Add<engine::AudioSource>();
}

void GameController::Start() {
    // Keeps the back key without effect until StartGame runs, 0.5 s later.
    setupDone = false;
    Invoke(kStartDelay, [this] { StartGame(); });
}

void GameController::StartGame() {
    setupDone = true;
    std::optional<GameMode> mode;
    if (GameDataManager::Instance) mode = GameDataManager::Instance->getProperty<GameMode>("game_mode");
    if (mode) gameMode = *mode;
    // A stored mode whose controller is not wired sets nothing here and is left to the null check
    // below.
    if (mode && *mode == GameMode::MIXED_ROUND && gameplayMixedRoundController)
        gameplayController = gameplayMixedRoundController;
    if (!gameplayController) {
        engine::Log::Warning("GameController on " + element()->Path() +
                             ": no gameplay mode to start (\"game_mode\" not set or no round wired); "
                             "enter the game scene from the level choice. Going back to the menu.");
        GoToMenu();
        return;
    }
    gameplayController->StartGameplay();
}

void GameController::Update() {
    if (!world().input().GetBackKeyDown() || !setupDone) return;
    // A back meant for a dialog closes it, as on every phone, instead of throwing away the round's
    // points; the rate prompt lies over everything else.
    if (gameplayController && gameplayController->CloseTopPopup()) return;
    // One press closes at most one popup, the mode's before the panel's; the menu is reached only
    // when both report that nothing was open.
    if (auto* panel = previousStage ? previousStage->Get<Controller>() : nullptr; panel && panel->CloseTopPopup())
        return;
    SoundManager::Click();
    GoToMenu();
}

engine::Element* GameController::PanelFor(std::string_view type, std::string_view answerType) const {
    for (const Route& route : kRoutes)
        if (type == route.type && answerType == route.answerType) return this->*route.panel;
    return nullptr;
}

void GameController::ShowQuestion(const Question& question) {
    // Only the address is kept, so the question must outlive its time as the shown question.
    shownQuestion_ = &question;
    // Hiding comes before showing because two questions in a row may use the same panel; the other
    // way round, the new question would be hidden at once.
    if (previousStage) previousStage->SetActive(false);
    PlayOneShot(ShowQuestionSound);
    engine::Element* panel = PanelFor(question.type, question.answerType);
    // With no route, the question sound has already been started and previousStage still names the
    // old, now hidden panel.
    if (!panel) return;
    panel->SetActive(true);
    if (auto* controller = panel->Get<Controller>()) {
        // The link is set before the layout call, since the panel's sounds and verdicts go through
        // it.
        controller->gameController = this;
        controller->ShowQuestion(question);
    }
    previousStage = panel;
}

void GameController::Correct() {
    if (gameplayController) gameplayController->Correct();
}

void GameController::Wrong(const std::vector<std::string>& parameters) {
    if (gameplayController) gameplayController->Wrong(parameters);
}

void GameController::PlayCorrect() { PlayOneShot(CorrectSound); }
void GameController::PlayWrong() { PlayOneShot(WrongSound); }
void GameController::PlayWin() { PlayOneShot(WinSound); }

void GameController::SetGameplayEnabled(bool enabled) {
    if (gameplayController) gameplayController->SetButtonsEnabled(enabled);
}

void GameController::DisableCurrentState() {
    if (!previousStage) {
        engine::Log::Warning("GameController on " + element()->Path() +
                             ": DisableCurrentState before any question was shown; show a question first");
        return;
    }
    // previousStage is kept, so currentStage still names the hidden panel afterwards.
    previousStage->SetActive(false);
}

void GameController::GoToMenu() { world().scenes().LoadScene("MenuScene"); }

void GameController::PlayOneShot(const engine::AudioClipRef& clip) {
    if (audioSource_ && clip) audioSource_->PlayOneShot(clip);
}

}  // namespace trivium
