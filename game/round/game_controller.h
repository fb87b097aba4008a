// The game scene's controller: starts the mode the menu chose, shows each question on the answer
// panel that fits its kind, forwards the verdicts to the mode, plays the scene's four sounds and
// leads back to the menu scene.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/behaviour.h"
#include "engine/core/element.h"
#include "game/data/question.h"
#include "game/round/game_mode.h"

namespace engine {
class AudioSource;
}

namespace trivium {

class GameplayController;
class GameplayMixedRoundController;

class GameController : public engine::Behaviour {
public:
    using GameMode = trivium::GameMode;

    GameMode gameMode = GameMode::MIXED_ROUND;
    GameplayMixedRoundController* gameplayMixedRoundController = nullptr;
    // The answer panels; each may carry a Controller, which then gets the questions.
    engine::Element* TextABCD = nullptr;
    engine::Element* TextTrueFalse = nullptr;
    engine::Element* ImageGuess = nullptr;
    engine::Element* ImageABCD = nullptr;
    engine::Element* ImageTrueFalse = nullptr;
    engine::Element* PickEarliest = nullptr;
    engine::Element* ArrangeEvents = nullptr;
    engine::AudioClipRef ShowQuestionSound;
    engine::AudioClipRef CorrectSound;
    engine::AudioClipRef WrongSound;
    engine::AudioClipRef WinSound;

    // Reads "game_mode" and starts that mode. Without a mode there is nothing to play, so it goes
    // back to the menu scene (with a warning).
    void StartGame();
    // Hides the panel shown last, plays the question sound and shows the question on its panel.
    // A type or answerType of no route shows nothing.
    void ShowQuestion(const Question& question);
    void Correct();
    void Wrong(const std::vector<std::string>& parameters);
    void PlayCorrect();
    void PlayWrong();
    void PlayWin();
    // Blocks (false) or frees (true) every touch on the panels, through the running mode.
    void SetGameplayEnabled(bool enabled);
    // Hides the panel shown last.
    void DisableCurrentState();
    void GoToMenu();

    // The panel element for a question's type and answerType, or nullptr when no route fits.
    engine::Element* PanelFor(std::string_view type, std::string_view answerType) const;
    GameplayController* runningMode() const { return gameplayController; }
    engine::Element* currentStage() const { return previousStage; }
    // The question handed to ShowQuestion last (routed or not); nullptr before the first.
    const Question* shownQuestion() const { return shownQuestion_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlayOneShot(const engine::AudioClipRef& clip);

    GameplayController* gameplayController = nullptr;
    engine::Element* previousStage = nullptr;
    const Question* shownQuestion_ = nullptr;
    bool setupDone = false;
    engine::AudioSource* audioSource_ = nullptr;
};

}  // namespace trivium
