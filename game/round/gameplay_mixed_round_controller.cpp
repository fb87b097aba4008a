/*
 * Runs a round as a queue: SetupQuestionSet fills roundQuestions, and its front is the question
 * being played until SetupNextQuestion removes it. roundQuestionsAsked grows as questions are
 * shown, and the question numbers come from the sizes of these two lists. A verdict enters through
 * Correct or Wrong and opens the result panel, whose buttons lead on to SetupNextQuestion or
 * RepeatQuestion. Once the queue is empty, EndRound adds the round's points to the stored ones and
 * saves. SetupQuestionSet must have succeeded before a verdict or the round's end can count.
 */
#include "game/round/gameplay_mixed_round_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/data/properties.h"
#include "game/data/game_data_manager.h"
#include "game/data/utility.h"
#include "game/menus/rate_popup_controller.h"
#include "game/round/game_controller.h"
#include "game/round/mixed_round_answer_result_controller.h"
#include "game/round/mixed_round_new_unlocked_panel_controller.h"
#include "game/round/mixed_round_score_panel_controller.h"
#include "game/services/ad_manager.h"

namespace trivium {
namespace {

void Hide(engine::Element* e) {
    if (e) e->SetActive(false);
}

void PlayOn(engine::Element* e, const char* state) {
    if (!e) return;
    if (auto* animator = e->Get<engine::Animator>()) animator->Play(state);
}

// Yields nullptr both for an unset element and for one without a T, so callers need a single
// check.
template <class T>
T* ControllerOf(engine::Element* e) {
    return e ? e->Get<T>() : nullptr;
}

}  // namespace

void GameplayMixedRoundController::StartGameplay() {
    SetupLayout();
    if (!SetupQuestionSet()) {
        if (gameController) gameController->GoToMenu();
        return;
    }
    // A round without pictures gives 0 of 0 and goes straight to its first question. Otherwise the
    // routine calls NextQuestion itself, hence the return below.
    auto [arrived, pictures] = PicturesArrived();
    if (arrived < pictures) {
        StartRoutine(WaitForPictures());
        return;
    }
    NextQuestion();
}

std::pair<int, int> GameplayMixedRoundController::PicturesArrived() const {
    const engine::Platform* platform = world().platform();
    int arrived = 0, pictures = 0;
    for (const Question* q : roundQuestions) {
        auto image = GetText(q->properties, "image");
        if (!image) continue;
        ++pictures;
        // With no platform to ask, each picture counts as arrived, so the round does not wait.
        if (!platform || platform->AssetAvailable("content/" + std::string(*image))) ++arrived;
    }
    return {arrived, pictures};
}

// Nothing counts as asked during the wait, so Standing reports question 0 and the status bar stays
// hidden.
engine::Routine GameplayMixedRoundController::WaitForPictures() {
    if (PicturesWaitText) PicturesWaitText->element()->SetActive(true);
    for (;;) {
        auto [arrived, pictures] = PicturesArrived();
        if (arrived >= pictures) break;
        if (PicturesWaitText)
            PicturesWaitText->SetText("Loading pictures… " + std::to_string(arrived) + "/" + std::to_string(pictures));
        co_await engine::Wait(0.1);
    }
    if (PicturesWaitText) PicturesWaitText->element()->SetActive(false);
    NextQuestion();
}

void GameplayMixedRoundController::SetupLayout() {
    Hide(AnswerResult);
    Hide(ScorePanel);
    Hide(NewUnlockedPanel);
}

bool GameplayMixedRoundController::SetupQuestionSet() {
    GameDataManager* data = GameDataManager::Instance;
    if (!data) {
        engine::Log::Warning("GameplayMixedRoundController on " + element()->Path() +
                             ": no GameDataManager; start the game from the menu scene");
        return false;
    }
    auto chosen = data->getProperty<const Category*>("game_category");
    const Category* level = chosen ? *chosen : nullptr;
    const Category* parent = level ? data->GetParentCategory(*level) : nullptr;
    if (!parent) {
        engine::Log::Warning("GameplayMixedRoundController on " + element()->Path() +
                             ": \"game_category\" holds no level of a category; pick a level on the level "
                             "choice before the game scene is loaded. Going back to the menu.");
        return false;
    }
    currentCategory = level;
    currentMixedPointsCategory = parent;

    // These are pointers into data->questions, as are both round lists, so its elements must stay
    // in place while a round runs.
    std::vector<const Question*> candidates;
    for (const Question& q : data->questions)
        if (q.category == level->id) candidates.push_back(&q);
    Utility::ShuffleList(candidates);
    const size_t roundSize = std::min(candidates.size(), static_cast<size_t>(kRoundSize));

    roundQuestions.clear();
    roundQuestionsAsked.clear();
    // An existing list is used in place: the clearing below and each uuid added by Correct change
    // the progress map at once. A level without a list collects in ownUUIDs_, and EndRound creates
    // its entry.
    if (auto it = data->categoryQuestionsAsked.find(level->id); it != data->categoryQuestionsAsked.end()) {
        categoryQuestionsAskedUUIDs = &it->second;
    } else {
        ownUUIDs_.clear();
        categoryQuestionsAskedUUIDs = &ownUUIDs_;
    }
    std::vector<std::string>& asked = *categoryQuestionsAskedUUIDs;

    // Unanswered questions first, in shuffled order; the ones taken leave the candidates.
    for (size_t i = 0; i < candidates.size() && roundQuestions.size() < roundSize;) {
        if (std::find(asked.begin(), asked.end(), candidates[i]->uuid) == asked.end()) {
            roundQuestions.push_back(candidates[i]);
            // Erasing moves the next candidate into slot i, so i advances only past answered ones.
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Not enough unanswered ones: the level's questions are used up, so its list starts over and
    // answered questions fill the round.
    if (roundQuestions.size() < roundSize) {
        asked.clear();
        // With 10 questions of which 7 are answered, the loop took 3, the 7 answered ones remain,
        // and 8 - 3 = 5 are missing. There are always enough left, because roundSize is at most
        // the original number of candidates.
        const size_t missing = roundSize - roundQuestions.size();
        roundQuestions.insert(roundQuestions.end(), candidates.begin(),
                              candidates.begin() + static_cast<std::ptrdiff_t>(missing));
    }

    currentRoundPoints = 0;
    // The best possible score: 8 questions at 2 points each make 16.
    allRoundPoints = ClampedMul(static_cast<int>(roundQuestions.size()), level->mixedPointsForAnswer);
    return true;
}

void GameplayMixedRoundController::NextQuestion() {
    if (roundQuestions.empty()) {
        // A level without questions: nothing to show, so the round ends at 0 of 0.
        EndRound();
        return;
    }
    if (gameController) gameController->ShowQuestion(*roundQuestions.front());
    roundQuestionsAsked.push_back(roundQuestions.front());
}

int GameplayMixedRoundController::CurrentQuestionNumber() const { return static_cast<int>(roundQuestionsAsked.size()); }

// The question being played is in both lists, so one is taken off: on the third of eight, 3 asked
// and 6 left give 8. This holds only while a question is being played.
int GameplayMixedRoundController::QuestionCount() const {
    return static_cast<int>(roundQuestionsAsked.size() + roundQuestions.size()) - 1;
}

// Stays right once the queue is empty: after the last of eight, 8 asked and 0 waiting give 8 of 8,
// where QuestionCount would give 7.
RoundStanding GameplayMixedRoundController::Standing() const {
    const int asked = static_cast<int>(roundQuestionsAsked.size());
    const int waiting = roundQuestions.empty() ? 0 : static_cast<int>(roundQuestions.size()) - 1;
    return {asked, asked + waiting, currentRoundPoints};
}

void GameplayMixedRoundController::Correct() {
    // Only SetupQuestionSet fills roundQuestions, and it sets the uuid list first, so this check
    // also covers the pointer used below.
    if (roundQuestions.empty() || !currentCategory) {
        engine::Log::Warning("GameplayMixedRoundController on " + element()->Path() +
                             ": a correct answer with no question being played; report only for a shown question");
        return;
    }
    categoryQuestionsAskedUUIDs->push_back(roundQuestions.front()->uuid.str());
    currentRoundPoints = ClampedAdd(currentRoundPoints, currentCategory->mixedPointsForAnswer);
    if (auto* result = ControllerOf<MixedRoundAnswerResultController>(AnswerResult))
        result->Correct(currentCategory->mixedPointsForAnswer, CurrentQuestionNumber(), QuestionCount());
    ShowAnswerResult();
    OfferAdvertising();
}

// Neither the points nor the answered list change, so unless a retry succeeds the question counts
// as unanswered when a later round is chosen. The queue is left alone too, which lets
// RepeatQuestion find the question at its front.
void GameplayMixedRoundController::Wrong(const std::vector<std::string>& parameters) {
    if (roundQuestions.empty() || !currentCategory) {
        engine::Log::Warning("GameplayMixedRoundController on " + element()->Path() +
                             ": a wrong answer with no question being played; report only for a shown question");
        return;
    }
    if (auto* result = ControllerOf<MixedRoundAnswerResultController>(AnswerResult)) {
        bool tryAgain = std::find(parameters.begin(), parameters.end(), "try_again") != parameters.end();
        if (tryAgain)
            result->TryAgain(CurrentQuestionNumber(), QuestionCount());
        else
            result->Wrong(CurrentQuestionNumber(), QuestionCount());
    }
    ShowAnswerResult();
    OfferAdvertising();
}

void GameplayMixedRoundController::ShowAnswerResult() {
    if (!AnswerResult) return;
    AnswerResult->SetActive(true);
    PlayOn(AnswerResult, "fade-in");
}

void GameplayMixedRoundController::OfferAdvertising() {
    GameDataManager* data = GameDataManager::Instance;
    if (!data || !AdManager::Instance) return;
    // The round's points are not stored before EndRound, so they are added here. From an overall 0
    // with 2 points an answer, the first correct answer gives 2 and offers nothing; the second
    // gives 4, which exceeds 3.
    if (ClampedAdd(data->GetProgressOverall(), currentRoundPoints) > kAdvertisingPointsThreshold)
        AdManager::Instance->ShowInterstitial();
}

void GameplayMixedRoundController::SetupNextQuestion() {
    SetButtonsEnabled(true);
    PlayOn(AnswerResult, "not-visible");
    Hide(AnswerResult);
    // Removed here and not at the verdict, because the result panel's numbers and a retry both
    // need the question at the front.
    if (!roundQuestions.empty()) roundQuestions.erase(roundQuestions.begin());
    if (roundQuestions.empty())
        EndRound();
    else
        NextQuestion();
}

// Calls ShowQuestion directly, since NextQuestion would add the question to roundQuestionsAsked
// again and raise its number.
void GameplayMixedRoundController::RepeatQuestion() {
    Hide(UntouchableOverlay);
    Hide(AnswerResult);
    if (!roundQuestions.empty() && gameController) gameController->ShowQuestion(*roundQuestions.front());
    PlayOn(AnswerResult, "not-visible");
}

int GameplayMixedRoundController::StoredPoints() const {
    GameDataManager* data = GameDataManager::Instance;
    if (!data || !currentMixedPointsCategory) return 0;
    auto it = data->categoryPoints.find(currentMixedPointsCategory->id);
    return it == data->categoryPoints.end() ? 0 : it->second;
}

// With 10 points stored and 6 earned, a level needing 15 qualifies, as 10 < 15 <= 16. If the round
// passes several levels, the first in list order is returned. It must run before the new total is
// stored.
const Category* GameplayMixedRoundController::CheckNextCategoryUnlocked() const {
    if (!currentMixedPointsCategory) return nullptr;
    const int stored = StoredPoints();
    for (const Category& level : currentMixedPointsCategory->categories)
        if (stored < level.categoryPointsNeeded && level.categoryPointsNeeded <= ClampedAdd(stored, currentRoundPoints))
            return &level;
    return nullptr;
}

const Category* GameplayMixedRoundController::CheckNearestCategoryToUnlock() const {
    if (!currentMixedPointsCategory) return nullptr;
    const int stored = StoredPoints();
    for (const Category& level : currentMixedPointsCategory->categories)
        if (stored < level.categoryPointsNeeded) return &level;
    return nullptr;
}

void GameplayMixedRoundController::EndRound() {
    GameDataManager* data = GameDataManager::Instance;
    if (!data || !currentCategory || !currentMixedPointsCategory) {
        engine::Log::Warning("GameplayMixedRoundController on " + element()->Path() +
                             ": the round ended before a question set was chosen; call SetupQuestionSet first");
        return;
    }
    // Computed while StoredPoints still returns the old sum; after the write below, the round
    // would count twice.
    const int total = ClampedAdd(currentRoundPoints, StoredPoints());
    // Before the points are stored: which level did this round's points just reach?
    const Category* next = CheckNextCategoryUnlocked();
    data->categoryPoints[currentMixedPointsCategory->id] = total;
    std::vector<std::string>& stored = data->categoryQuestionsAsked[currentCategory->id];
    // True when the round collected in ownUUIDs_. The uuids are copied into the new entry before
    // saving, and the pointer then follows the map's list.
    if (&stored != categoryQuestionsAskedUUIDs) {
        stored = *categoryQuestionsAskedUUIDs;
        categoryQuestionsAskedUUIDs = &stored;
    }
    data->SaveUserData();
    // Runs after the new total is stored, so a level already reached is not named as the nearest.
    // The result stays nullptr when no level is left to reach, which the score panel accepts.
    if (!next) next = CheckNearestCategoryToUnlock();

    if (ScorePanel) ScorePanel->SetActive(true);
    if (auto* score = ControllerOf<MixedRoundScorePanelController>(ScorePanel))
        score->Setup(currentRoundPoints, allRoundPoints, currentMixedPointsCategory, next);
    if (RatePopupController) RatePopupController->Show();
}

void GameplayMixedRoundController::NewUnlocked(const Category* categoryUnlocked) {
    if (NewUnlockedPanel) NewUnlockedPanel->SetActive(true);
    if (auto* panel = ControllerOf<MixedRoundNewUnlockedPanelController>(NewUnlockedPanel)) panel->Setup(categoryUnlocked);
}

bool GameplayMixedRoundController::CloseTopPopup() { return RatePopupController && RatePopupController->CloseOnBack(); }

}  // namespace trivium
