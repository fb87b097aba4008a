/*
 * Builds the mixed round's answer result, score and new-level panels and the rate prompt, and sets
 * up the preview scenes that show them. Each builder adds a controller to its element, gives it
 * the texts and elements it has to change, and binds the buttons to the controller's methods;
 * BuildRoundLayout then stores the results in the round. The previews create the managers, the
 * game scene and a director, in that order. The director writes the wanted state into the game
 * data, then plays a list of timed steps through the game controller and the round.
 */
#include "game/scenes/round_layout.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "game/data/game_data_manager.h"
#include "game/data/utility.h"
#include "game/menus/rate_popup_controller.h"
#include "game/round/game_controller.h"
#include "game/round/gameplay_mixed_round_controller.h"
#include "game/round/mixed_round_answer_result_controller.h"
#include "game/round/mixed_round_colors.h"
#include "game/round/mixed_round_new_unlocked_panel_controller.h"
#include "game/round/mixed_round_score_panel_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/theme.h"
#include "game/services/ad_manager.h"
#include "game/services/sound_manager.h"

namespace trivium {
namespace {

using engine::Color;
using engine::Element;
using engine::FontStyle;
using engine::TextAnchor;
using engine::Vec2;
namespace th = theme;

constexpr std::string_view kCorrectBadge = "round/correct";
constexpr std::string_view kWrongBadge = "round/wrong";
constexpr std::string_view kRetryIcon = "round/retry";
constexpr std::string_view kHomeIcon = "round/home";
constexpr std::string_view kUnlockedBadge = "category-images/level-unlocked";

const Color kInkSoft = th::kInk.WithAlpha(0.7f);
// kSuccessColor must stay a colour that ParseHtmlColor accepts, since its result is dereferenced
// here while the program starts.
const Color kSuccess = *engine::ParseHtmlColor(kSuccessColor);
const Color kTrack = Color::Bytes(0xE3, 0xEE, 0xF3);
const Color kScoreRow = Color::Bytes(0xEA, 0xF7, 0xFA);
// The see-through covers: the answer result keeps the question readable; the others set it back.
const Color kLightCover = Color(0.02f, 0.08f, 0.16f, 0.30f);
const Color kDimCover = Color(0.02f, 0.08f, 0.16f, 0.60f);

// A full-screen cover that takes every tap that misses its panel's buttons.
Element* Cover(Element* canvas, const char* name, Color color) {
    Element* cover = th::Node(canvas, name, engine::RectTransform::Stretch());
    th::AddImage(cover, {}, color)->raycastTarget = true;
    // The screens built on a cover start hidden, and so does the rate prompt's overlay; showing
    // them is left to the round and the controllers.
    cover->SetActive(false);
    return cover;
}

// A raised button whose caption the game changes: the caption's drop shadow would keep the first
// wording, so it goes.
engine::Text* CaptionOf(engine::Button* button) {
    // Both children are looked up by name and used at once, so the button must come from
    // RaisedButton. One from FlatButton has no "LabelShadow" and must not be passed here.
    button->element()->Find("LabelShadow")->SetActive(false);
    return button->element()->Find("Label")->Get<engine::Text>();
}

// A quiet button for leaving: an icon and a caption in ink, on nothing but its tap area.
engine::Button* FlatButton(Element* parent, std::string name, const engine::RectTransform& rect, std::string label,
                           std::string_view icon, std::function<void()> onClick) {
    Element* e = th::Node(parent, std::move(name), rect);
    // The clear image draws nothing, yet it gives the whole rectangle a surface to tap, beyond the
    // icon and the letters.
    th::AddImage(e, {}, Color::Clear())->raycastTarget = true;
    auto* button = e->Add<engine::Button>();
    button->AddListener(std::move(onClick));
    // Icon and caption centred together; the caption's width is estimated from its length.
    const float textWidth = static_cast<float>(label.size()) * th::kBodySize * 0.56f;
    // For an estimated text width of 100 the icon spans -82 to -42 and the caption's box -36 to
    // 88, so the two stay 6 apart. The estimate counts bytes, so a caption with accented letters
    // comes out wider than it looks.
    th::AddImage(th::Node(e, "Icon", th::Centered({-textWidth / 2 - 12, 0}, {40, 40})), icon, kInkSoft)->preserveAspect = true;
    // The caption may be moved away here because its length has already been read for the estimate
    // above.
    th::Label(e, "Label", std::move(label), th::kBodySize, FontStyle::Bold, kInkSoft,
              th::Centered({26, 0}, {textWidth + 24, 60}));
    return button;
}

// A card with its shadow, in a holder that pops in ("enlarge") each time its panel is shown.
Element* PoppingCard(Element* parent, const char* name, Vec2 position, Vec2 size) {
    // The animator sits on the holder, so shadow and card move as one. What is returned is the
    // inner "Body", and callers place their contents in that, not in the holder.
    Element* holder = th::Node(parent, name, th::Centered(position, size));
    holder->Add<engine::Animator>("enlarge");
    // Made before the card so that it lies beneath it.
    th::Shadow(holder, {0.5f, 0.5f}, {0, 0}, size);
    return th::Card(holder, "Body", engine::RectTransform::Stretch(), th::kWhite);
}

}  // namespace

Element* BuildAnswerResultPanel(Element* canvas, GameController* game, GameplayMixedRoundController* round) {
    Element* panel = Cover(canvas, "AnswerResult", kLightCover);
    // No entry state: the round fades it in at full size, so it takes taps from its first frame.
    panel->Add<engine::Animator>();
    // The controller lives on the panel itself, above all the buttons that call it. Their handlers
    // capture it as a plain pointer, which relies on panel and buttons going away together.
    auto* result = panel->Add<MixedRoundAnswerResultController>();
    result->GameController = game;
    result->GameplayMixedRoundController = round;

    // The card sits at the bottom, over the answers, and fits its rows: a retry row or the points
    // row appear only when they apply.
    engine::RectTransform cardRect = th::At({0.5f, 0}, {0, th::kAdBannerHeight + 28}, {640, 0});
    // With the pivot on the bottom edge the card grows upwards as rows appear, and its lower edge
    // stays 28 above the height kept for the banner.
    cardRect.pivot = {0.5f, 0};
    Element* card = th::Card(panel, "AnswerResultCard", cardRect, th::kWhite);
    // The rows are stacked in the order they are created below, so moving a block of code moves
    // its row on the screen.
    auto* rows = card->Add<engine::VerticalLayoutGroup>();
    // This is why the card's own rectangle has a height of 0: the height comes from the rows.
    rows->fitHeight = true;
    rows->spacing = 6;
    rows->padding.bottom = 22;

    // The row reserves a height of 84 although the images are 150 tall, so the layout does not
    // make room for the whole badge. Both images share one rectangle and would cover each other if
    // shown together.
    Element* badge = th::Node(card, "Badge", th::Centered({0, 0}, {640, 84}));
    result->CorrectImage = th::Node(badge, "CorrectImage", th::At({0.5f, 1}, {0, 0}, {150, 150}));
    th::AddImage(result->CorrectImage, kCorrectBadge, th::kWhite)->preserveAspect = true;
    result->WrongImage = th::Node(badge, "WrongImage", th::At({0.5f, 1}, {0, 0}, {150, 150}));
    th::AddImage(result->WrongImage, kWrongBadge, th::kWhite)->preserveAspect = true;

    result->QuestionIndexText =
        th::Label(card, "QuestionIndexText", "", th::kSmallSize + 6, FontStyle::Bold, kInkSoft, th::Centered({0, 0}, {560, 38}));
    result->ResultText = th::Label(card, "ResultText", "", 68, FontStyle::Bold, kSuccess, th::Centered({0, 0}, {560, 84}));
    result->PointsText =
        th::Label(card, "PointsText", "", 42, FontStyle::Bold, th::kRate, th::Centered({0, 0}, {560, 54}));
    // Room for two lines at the largest size; the panel shrinks, then wraps, longer ones.
    result->ExplanationText = th::Label(card, "ExplanationText", "", MixedRoundAnswerResultController::kExplanationMaxSize,
                                        FontStyle::Regular, th::kInk, th::Centered({0, 0}, {560, 84}));
    // Hidden from the start, so that the card does not keep an 84 high gap for an empty text.
    result->ExplanationText->element()->SetActive(false);
    th::Spoken(result->ResultText);
    th::Spoken(result->ExplanationText);

    Element* score = th::Node(card, "RoundScore", th::Centered({0, 0}, {560, 72}));
    th::AddSliced(score, th::kPillSprite, th::kPillBorder, 1, kScoreRow);
    th::Label(score, "RoundScoreLabel", "Round score", th::kBodySize, FontStyle::Regular, th::kInk,
              th::At({0, 0.5f}, {150, 0}, {260, 60}), TextAnchor::MiddleLeft);
    result->RoundScoreText = th::Label(score, "RoundScoreText", "0", 40, FontStyle::Bold, th::kInk,
                                       th::At({1, 0.5f}, {-110, 0}, {180, 60}), TextAnchor::MiddleRight);
    // An empty row that widens the gap before the buttons: 6 of spacing, its own 10 and 6 more
    // make 22, where neighbouring rows are otherwise 6 apart.
    th::Node(card, "Spacer", th::Centered({0, 0}, {10, 10}));

    engine::Button* next = th::RaisedButton(card, "NextButton", th::Centered({0, 0}, {560, 108}), th::kRate,
                                            "Next question", th::kButtonSize, [result] { result->OnClickNext(); });
    // Enter presses this button and neither of the two below it, so the key moves the round on
    // rather than repeating the question or leaving.
    canvas->world().input().SetSubmitsOnEnter(next->element(), true);
    result->NextButtonText = CaptionOf(next);
    // The controller gets the whole button rather than its caption, because this row is shown or
    // hidden, not reworded.
    result->RetryButton = th::RaisedButton(card, "RetryButton", th::Centered({0, 0}, {560, 96}), th::kPlay, "Try again",
                                           th::kButtonSize, [result] { result->OnClickRetry(); }, kRetryIcon)
                              ->element();
    FlatButton(card, "CancelButton", th::Centered({0, 0}, {560, 70}), "Quit to menu", kHomeIcon,
               [result] { result->OnClickCancel(); });
    return panel;
}

Element* BuildScorePanel(Element* canvas, GameController* game, GameplayMixedRoundController* round) {
    Element* panel = Cover(canvas, "ScorePanel", kDimCover);
    auto* score = panel->Add<MixedRoundScorePanelController>();
    score->GameController = game;
    score->GameplayMixedRoundController = round;

    // The card is centred in the area above the banner, while the cover behind it still fills the
    // whole canvas.
    Element* area = th::Node(panel, "ScoreArea", th::AboveBanner());
    Element* body = PoppingCard(area, "ScoreCard", {0, 0}, {640, 780});
    th::Label(body, "Title", "ROUND COMPLETE", 46, FontStyle::Bold, th::kInk, th::Centered({0, 318}, {580, 70}));
    const struct {
        float x, y, size;
    } stars[] = {{-96, 216, 70}, {0, 230, 96}, {96, 216, 70}};
    // The middle star reaches 48 to each side and the outer ones begin at 61, which leaves gaps of
    // 13. None of them is handed to the controller, so they are decoration and not a rating.
    for (const auto& s : stars)
        th::AddImage(th::Node(body, "Star", th::Centered({s.x, s.y}, {s.size, s.size})), th::kStarIcon, th::kGold)
            ->preserveAspect = true;

    Element* slider = th::Node(body, "RoundScoreSlider", th::Centered({0, 118}, {540, 40}));
    // The track is made before the fill so that the fill is drawn over it.
    th::AddSliced(th::Node(slider, "Background", engine::RectTransform::Stretch()), th::kPillSprite, th::kPillBorder,
                  0.55f, kTrack);
    th::AddSliced(th::Node(slider, "Fill", engine::RectTransform::Stretch()), th::kPillSprite, th::kPillBorder, 0.55f,
                  kSuccess);
    score->RoundScoreSlider = slider->Add<engine::Slider>();

    // The body is 780 tall, so y runs from 390 down to -390. From here down the score takes 78 to
    // 6, the next-level text -2 to -98, the main button -123 to -233 and the menu button -252 to
    // -328. A taller row needs the ones below it moved.
    score->RoundScoreText =
        th::Label(body, "RoundScoreText", "", 46, FontStyle::Bold, th::kInk, th::Centered({0, 42}, {580, 72}));
    th::Spoken(score->RoundScoreText);
    score->NextLevelText = th::Label(body, "NextLevelText", "", th::kBodySize, FontStyle::Regular, th::kInk,
                                     th::Centered({0, -50}, {560, 96}));
    engine::Button* next = th::RaisedButton(body, "NextButton", th::Centered({0, -178}, {540, 110}), th::kRate,
                                            "Play again", th::kButtonSize, [score] { score->OnClickNext(); });
    canvas->world().input().SetSubmitsOnEnter(next->element(), true);
    score->NextButtonText = CaptionOf(next);
    score->MenuButton = FlatButton(body, "MenuButton", th::Centered({0, -290}, {540, 76}), "Menu", kHomeIcon,
                                   [score] { score->OnClickMenu(); })
                            ->element();
    return panel;
}

Element* BuildNewUnlockedPanel(Element* canvas, GameController* game, GameplayMixedRoundController* round) {
    Element* panel = Cover(canvas, "NewUnlockedPanel", kDimCover);
    auto* unlocked = panel->Add<MixedRoundNewUnlockedPanelController>();
    unlocked->GameController = game;
    unlocked->GameplayMixedRoundController = round;

    Element* area = th::Node(panel, "NewUnlockedArea", th::AboveBanner());
    Element* body = PoppingCard(area, "NewUnlockedCard", {0, 0}, {620, 720});
    // Made first so that it lies behind the badge: the circle reaches 140 to each side of the
    // centre and the badge 105, which leaves a rim of 35.
    th::AddImage(th::Node(body, "Glow", th::Centered({0, 178}, {280, 280})), th::kCircleSprite, th::kGold.WithAlpha(0.22f));
    th::AddImage(th::Node(body, "Badge", th::Centered({0, 182}, {210, 210})), kUnlockedBadge, th::kWhite)->preserveAspect =
        true;
    th::Label(body, "Title", "NEW LEVEL UNLOCKED!", 40, FontStyle::Bold, th::kPlay, th::Centered({0, 16}, {580, 64}));
    // The one text of this panel that the controller fills in; title, hint and button caption are
    // fixed.
    unlocked->LevelNameText =
        th::Label(body, "LevelNameText", "", 64, FontStyle::Bold, th::kInk, th::Centered({0, -68}, {580, 90}));
    th::Label(body, "Hint", "Pick it on the level list to play it.", th::kBodySize - 2, FontStyle::Regular, kInkSoft,
              th::Centered({0, -138}, {560, 50}));
    engine::Button* toLevels = th::RaisedButton(body, "MenuButton", th::Centered({0, -252}, {540, 110}), th::kRate,
                                                "To the levels", th::kButtonSize, [unlocked] { unlocked->OnClickMenu(); },
                                                th::kGridIcon);
    canvas->world().input().SetSubmitsOnEnter(toLevels->element(), true);
    return panel;
}

RatePopupController* BuildRatePopup(Element* canvas) {
    // The layer itself stays active. Overlay and popup are siblings in it, so that each can be
    // shown in its own way: the overlay by being activated, the popup by its animator.
    Element* layer = th::Node(canvas, "RatePopupLayer", engine::RectTransform::Stretch());
    // Made before the popup so that it lies beneath it and leaves the popup's own buttons within
    // reach.
    Element* overlay = Cover(layer, "UntouchableOverlay", kDimCover);

    const Vec2 size{620, 580};
    // The position comes from the controller's constant, so the place where the popup is built and
    // the place the controller uses cannot drift apart.
    Element* popup = th::Node(layer, "RatePopup", th::Centered(RatePopupController::kShowPosition, size));
    popup->Add<engine::Animator>("not-visible");  // out of view and out of reach until opened
    auto* rate = popup->Add<RatePopupController>();
    rate->UntouchableOverlay = overlay;
    th::Shadow(popup, {0.5f, 0.5f}, {0, 0}, size);
    Element* body = th::Card(popup, "Body", engine::RectTransform::Stretch(), th::kWhite);

    Element* icon = th::Node(body, "Icon", th::At({0.5f, 1}, {0, 0}, {124, 124}));
    th::AddImage(icon, th::kCircleSprite, th::kGold);
    th::AddImage(th::Node(icon, "Star", th::Centered({0, 2}, {72, 72})), th::kStarIcon, th::kWhite)->preserveAspect = true;

    rate->QuestionText = th::Label(body, "QuestionText", "Do you enjoy playing Trivium?", th::kHeadingSize + 4,
                                   FontStyle::Bold, th::kInk, th::Centered({0, 64}, {540, 300}));

    // The three button groups share the lower part of the card and belong to different stages of
    // the prompt. This one fits the opening question and is the one left visible; the other two
    // are hidden as soon as they are filled.
    rate->LikeButtonsPanel = th::Node(body, "LikeButtonsPanel", th::Centered({0, -192}, {560, 120}));
    // Two buttons of 268 centred at -142 and 142 span -276 to -8 and 8 to 276: a gap of 16 between
    // them and 4 to spare at each end of the 560 wide group. The lower pair of the rate group uses
    // the same measure.
    th::RaisedButton(rate->LikeButtonsPanel, "LikeYesButton", th::Centered({-142, 0}, {268, 110}), th::kRate, "Yes!",
                     th::kButtonSize, [rate] { rate->OnClickLikeYes(); });
    th::RaisedButton(rate->LikeButtonsPanel, "LikeNoButton", th::Centered({142, 0}, {268, 110}), th::kMore, "Not really",
                     th::kButtonSize - 6, [rate] { rate->OnClickLikeNo(); });

    rate->RateButtonsPanel = th::Node(body, "RateButtonsPanel", th::Centered({0, -170}, {560, 210}));
    th::RaisedButton(rate->RateButtonsPanel, "RateYesButton", th::Centered({0, 52}, {560, 104}), th::kRate, "Rate now",
                     th::kButtonSize, [rate] { rate->OnClickRateYes(); }, th::kStarIcon);
    th::RaisedButton(rate->RateButtonsPanel, "RateLaterButton", th::Centered({-142, -56}, {268, 92}), th::kMore, "Later",
                     th::kButtonSize - 4, [rate] { rate->OnClickRateLater(); });
    th::RaisedButton(rate->RateButtonsPanel, "RateNeverButton", th::Centered({142, -56}, {268, 92}), th::kPlay, "Never",
                     th::kButtonSize - 4, [rate] { rate->OnClickRateNever(); });
    rate->RateButtonsPanel->SetActive(false);

    rate->SorryButtonsPanel = th::Node(body, "SorryButtonsPanel", th::Centered({0, -200}, {560, 110}));
    th::RaisedButton(rate->SorryButtonsPanel, "CloseButton", th::Centered({0, 0}, {400, 104}), th::kRate, "Close",
                     th::kButtonSize, [rate] { rate->OnClickClose(); });
    rate->SorryButtonsPanel->SetActive(false);
    return rate;
}

// Each builder appends to the canvas, so a later call lies above an earlier one; the rate prompt
// comes last and can open over any of the panels. The round must have these pointers before it
// shows a result.
void BuildRoundLayout(Element* canvas, GameController* game, GameplayMixedRoundController* round) {
    round->gameController = game;
    round->AnswerResult = BuildAnswerResultPanel(canvas, game, round);
    round->ScorePanel = BuildScorePanel(canvas, game, round);
    round->NewUnlockedPanel = BuildNewUnlockedPanel(canvas, game, round);
    // The round keeps the prompt's controller, where for the three panels it keeps the element.
    round->RatePopupController = BuildRatePopup(canvas);
}

namespace {

// What a preview's director does, one step every so often.
enum class PreviewStep { Correct, Wrong, TryAgain, Next, PlayOutMixed, PlayOutCorrect, OpenNewLevel, ShowExplained };

// Which question a preview shows first, in place of the round's own: one with an explanation.
enum class PreviewQuestion { RoundsOwn, ShortestExplanation, LongestExplanation };

// One row of the preview table: the state to put into the game data before play, then the steps to
// carry out in order.
struct RoundPreview {
    const char* scene;
    bool nextLevelWithinReach;  // stored points: a perfect round reaches the second level exactly
    // Copied to the data's showRatePopupCounter: the rate preview starts from 0, the others from
    // -1.
    int rateCounter;
    bool offersAdvertising;  // otherwise the banner shows but no offer is made
    std::vector<PreviewStep> steps;
    PreviewQuestion question = PreviewQuestion::RoundsOwn;
};

// The shipped question with the shortest or longest explanation among the kinds that show it
// after either verdict, so a preview can answer it both ways.
const Question* ExplainedQuestion(const GameDataManager& data, PreviewQuestion which) {
    // The result points into data.questions, so it holds only while that list is left unchanged.
    // It is null when no question qualifies.
    const Question* found = nullptr;
    size_t foundLength = 0;
    for (const Question& q : data.questions) {
        if (q.answerType == "arrange_events" || q.answerType == "guess") continue;
        size_t length = GetText(q.properties, "explanation").value_or("").size();
        if (length == 0) continue;
        // The comparison is strict, so the first of equally long explanations wins. With lengths
        // 0, 40, 25 and 25 the first is skipped; the shortest is then the third question and the
        // longest the second.
        bool better = which == PreviewQuestion::LongestExplanation ? length > foundLength : length < foundLength;
        // The first candidate is taken without comparing, because foundLength is still 0 and no
        // length could be shorter than that.
        if (!found || better) {
            found = &q;
            foundLength = length;
        }
    }
    return found;
}

// Plays the first level of the first category to the preview's screen.
class RoundPreviewDirector : public engine::Behaviour {
public:
    explicit RoundPreviewDirector(RoundPreview preview) : preview_(std::move(preview)) {}

protected:
    void Start() override {
        GameDataManager* data = GameDataManager::Instance;
        // Without a first category that has at least one level there is nothing to play, and the
        // director leaves the scene as it is.
        if (!data || data->categories.empty() || data->categories.front().categories.empty()) return;
        const Category& parent = data->categories.front();
        const Category* level = &parent.categories.front();
        if (preview_.question != PreviewQuestion::RoundsOwn) {
            explained_ = ExplainedQuestion(*data, preview_.question);
            // The level becomes the one the explained question belongs to, so that question and
            // level match. If no question or no such category is found, the first level stays.
            if (const Category* own = explained_ ? data->GetCategory(explained_->category.str()) : nullptr) level = own;
        }
        data->showRatePopupCounter = preview_.rateCounter;
        data->showAds = preview_.offersAdvertising;  // the advertising manager has started already
        // If the second level needs 500 points and a perfect round brings 200, then 300 are stored
        // and the last right answer reaches 500. Where a round brings more than is needed, the
        // stored value stops at 0. With a single level there is nothing to unlock and the points
        // are left alone.
        if (preview_.nextLevelWithinReach && parent.categories.size() > 1)
            data->categoryPoints[parent.id] =
                std::max(0, ClampedSub(parent.categories[1].categoryPointsNeeded,
                                       ClampedMul(GameplayMixedRoundController::kRoundSize, level->mixedPointsForAnswer)));
        data->setProperty("game_mode", GameMode::MIXED_ROUND);
        // The level is passed as a pointer into the game data, not as a copy.
        data->setProperty("game_category", level);
        StartRoutine(Run());
    }

private:
    engine::Routine Run() {
        co_await engine::Wait(1.2);  // the round has started and its first panel has come in
        for (PreviewStep step : preview_.steps) {
            Do(step);
            const bool playedOut = step == PreviewStep::PlayOutMixed || step == PreviewStep::PlayOutCorrect;
            // The pause follows the step, giving the screen time to settle. For Correct, Next,
            // Correct the steps fall at 1.2, 1.8 and 2.8 after the start.
            co_await engine::Wait(step == PreviewStep::Next ? 1.0 : playedOut ? 1.5 : 0.6);
        }
    }
    void Do(PreviewStep step) {
        // Looked up afresh for every step by the paths the game scene uses. If either element is
        // renamed or gone, the step does nothing.
        engine::Element* gameElement = world().Find("Canvas/GameController");
        engine::Element* roundElement = world().Find("Canvas/GameplayMixedRoundController");
        if (!gameElement || !roundElement) return;
        auto* game = gameElement->Get<GameController>();
        auto* round = roundElement->Get<GameplayMixedRoundController>();
        switch (step) {
            case PreviewStep::Correct: game->Correct(); break;
            case PreviewStep::Wrong: game->Wrong({}); break;
            case PreviewStep::TryAgain: game->Wrong({"try_again"}); break;
            case PreviewStep::Next: round->SetupNextQuestion(); break;
            // Both variants share the loop, which stops once no questions are left. The limit of
            // twice the round size ends it even if the list never empties.
            case PreviewStep::PlayOutMixed:
            case PreviewStep::PlayOutCorrect:
                // Each question answered and moved on at once; the round ends on the last.
                for (int i = 0; !round->questionsLeft().empty() && i < 2 * GameplayMixedRoundController::kRoundSize; ++i) {
                    // The third, sixth and ninth questions are answered wrongly, so a round of ten
                    // ends with seven right and three wrong.
                    if (step == PreviewStep::PlayOutMixed && i % 3 == 2)
                        game->Wrong({});
                    else
                        game->Correct();
                    round->SetupNextQuestion();
                }
                break;
            case PreviewStep::ShowExplained:
                // Shows the chosen question in place of the current one. If none was found, the
                // round's own question stays and the next step answers that.
                if (explained_) game->ShowQuestion(*explained_);
                break;
            case PreviewStep::OpenNewLevel:
                // Goes through the score panel's own button handler, so the new level is announced
                // the way it is for a player. The round must have been played out first.
                if (auto* score = round->ScorePanel->Get<MixedRoundScorePanelController>()) score->OnClickNext();
                break;
        }
    }
    RoundPreview preview_;
    // Set in Start and null for previews that keep the round's own question; the question itself
    // belongs to the game data.
    const Question* explained_ = nullptr;
};

void BuildRoundPreview(engine::World& world, const RoundPreview& preview) {
    // Elements start in the order they are made, so the data manager comes first and the director,
    // which reads its Instance, last.
    world.Create("GameDataManager")->Add<GameDataManager>();
    auto* sound = world.Create("SoundManager")->Add<SoundManager>();
    sound->MenuClickAudioClip = engine::LoadSound("menu_click");
    world.Create("AdManager")->Add<AdManager>();
    BuildGameScene(world);
    world.Create("RoundPreview")->Add<RoundPreviewDirector>(preview);
}

}  // namespace

void RegisterRoundPreviews(engine::World& world) {
    using S = PreviewStep;
    // The score and rate previews play the same steps and differ only in the counter. The correct
    // and wrong previews first answer a question the other way, so their final screen belongs to
    // the second question.
    static const RoundPreview kPreviews[] = {
        {"RoundPreviewCorrect", false, -1, false, {S::Wrong, S::Next, S::Correct}},
        {"RoundPreviewTryAgain", false, -1, false, {S::TryAgain}},
        {"RoundPreviewWrong", false, -1, false, {S::Correct, S::Next, S::Wrong}},
        {"RoundPreviewScore", false, -1, false, {S::PlayOutMixed}},
        {"RoundPreviewNewLevel", true, -1, false, {S::PlayOutCorrect, S::OpenNewLevel}},
        {"RoundPreviewRate", false, 0, false, {S::PlayOutMixed}},
        {"RoundPreviewAdvertisement", false, -1, true, {S::Correct, S::Next, S::Correct, S::Next, S::Correct}},
        {"RoundPreviewExplanationShort", false, -1, false, {S::ShowExplained, S::Wrong}, PreviewQuestion::ShortestExplanation},
        {"RoundPreviewExplanationLong", false, -1, false, {S::ShowExplained, S::Correct}, PreviewQuestion::LongestExplanation},
    };
    // The builder captures its own copy of the row, so it does not depend on the loop variable
    // when the scene is built later.
    for (const RoundPreview& p : kPreviews)
        world.scenes().Register(p.scene, [p](engine::World& w) { BuildRoundPreview(w, p); });
}

}  // namespace trivium
