// The mixed round, the one gameplay mode: up to eight questions of the level chosen on the menu,
// unanswered ones first. It collects the panels' verdicts, shows the answer result after each,
// and at the end adds the points to the level's parent category, records the answered questions,
// saves, and shows the score, the next level and a newly unlocked level. It offers full-screen
// advertising after answers and gives the rate prompt its turn at every round's end.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/element.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/data/category.h"
#include "game/data/question.h"
#include "game/round/gameplay_controller.h"

namespace trivium {

class GameController;
class RatePopupController;

// Where the player stands in a round: the question being played (1-based, 0 before the first), of
// how many, and the points the round has earned so far.
struct RoundStanding {
    int question = 0;
    int questions = 0;
    int points = 0;
};

class GameplayMixedRoundController : public GameplayController {
public:
    // At most this many questions a round.
    static constexpr int kRoundSize = 8;
    // Full-screen advertising is offered once the overall points plus the round's exceed this.
    static constexpr int kAdvertisingPointsThreshold = 3;

    GameController* gameController = nullptr;
    engine::Element* AnswerResult = nullptr;
    engine::Element* ScorePanel = nullptr;
    engine::Element* NewUnlockedPanel = nullptr;
    // Shown while the round's pictures are still on their way ("Loading pictures…" and how many).
    engine::Text* PicturesWaitText = nullptr;
    trivium::RatePopupController* RatePopupController = nullptr;

    // SetupLayout, SetupQuestionSet, NextQuestion. Without a playable level in "game_category"
    // it goes back to the menu scene.
    void StartGameplay() override;
    void Correct() override;
    void Wrong(const std::vector<std::string>& parameters) override;
    // An open rate prompt takes the back key as "Later".
    bool CloseTopPopup() override;

    // Hides the answer result, score and new-level panels.
    void SetupLayout();
    // Chooses the round's questions for the level in "game_category". Returns false (with a
    // warning) when that property holds no level with a parent category; nothing is changed then.
    bool SetupQuestionSet();
    // Shows the first question left through the game controller. With none left (a level
    // without questions) the round ends at once, scoring 0 of 0.
    void NextQuestion();
    // The answer result's next button: the next question, or the round's end after the last.
    void SetupNextQuestion();
    // The answer result's retry button: the same question again, keeping its number.
    void RepeatQuestion();
    // The score panel's next button when the round unlocked a level: announces it.
    void NewUnlocked(const Category* categoryUnlocked);

    int GetCurrentRoundPoints() const { return currentRoundPoints; }
    // For the status bar; after the last question it keeps showing the last number.
    virtual RoundStanding Standing() const;
    int GetAllRoundPoints() const { return allRoundPoints; }

    // For tests and the screens: the level played, its parent, the questions not yet finished
    // (the first is the one being played) and the uuids answered correctly.
    const Category* level() const { return currentCategory; }
    const Category* mixedPointsCategory() const { return currentMixedPointsCategory; }
    const std::vector<const Question*>& questionsLeft() const { return roundQuestions; }
    const std::vector<std::string>* answeredUuids() const { return categoryQuestionsAskedUUIDs; }

protected:
    void Start() override {}

private:
    // How many of the round's question pictures are in, of how many it has.
    std::pair<int, int> PicturesArrived() const;
    // Shows "Loading pictures…" with the count until every picture of the round is in, then
    // the first question: no question is shown before its picture.
    engine::Routine WaitForPictures();
    void EndRound();
    // The first level of the parent that this round's points have just unlocked, or nullptr.
    const Category* CheckNextCategoryUnlocked() const;
    // The first level of the parent still locked with the points stored now, or nullptr.
    const Category* CheckNearestCategoryToUnlock() const;
    int StoredPoints() const;
    void ShowAnswerResult();
    void OfferAdvertising();
    int CurrentQuestionNumber() const;
    int QuestionCount() const;

    const Category* currentMixedPointsCategory = nullptr;
    const Category* currentCategory = nullptr;
    std::vector<const Question*> roundQuestions;
    std::vector<const Question*> roundQuestionsAsked;
    // The level's list in the progress map when it has one, else ownUUIDs_ until the round ends.
    std::vector<std::string>* categoryQuestionsAskedUUIDs = nullptr;
    std::vector<std::string> ownUUIDs_;
    int currentRoundPoints = 0;
    int allRoundPoints = 0;
};

}  // namespace trivium
