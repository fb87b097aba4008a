#include "game/scenes/choice_panels_layout.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/element.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/data/game_data_manager.h"
#include "game/data/simple_object_pool.h"
#include "game/panels/abcd_hint_panel_controller.h"
#include "game/panels/image_abcd_controller.h"
#include "game/panels/image_true_false_controller.h"
#include "game/panels/pick_earliest_controller.h"
#include "game/panels/text_abcd_controller.h"
#include "game/panels/text_answer_button.h"
#include "game/panels/text_true_false_controller.h"
#include "game/panels/true_false_button.h"
#include "game/round/game_controller.h"
#include "game/round/gameplay_mixed_round_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/theme.h"
#include "game/services/sound_manager.h"

namespace trivium {
namespace {

using engine::Color;
using engine::Element;
using engine::FontStyle;
using engine::Picture;
using engine::RectTransform;
using engine::SliceBorder;
using engine::TextAnchor;
using engine::Vec2;

namespace th = theme;

// The look of the panels: the scene's ink on white cards over its blue background.
constexpr Color kInk = th::kInk;
constexpr Color kInkSoft = Color::Bytes(0x4A, 0x6A, 0x80);
constexpr Color kHintColor = th::kGold;
constexpr Color kTrueColor = th::kRate;
constexpr Color kFalseColor = Color::Bytes(0xD6, 0x3A, 0x3A);
constexpr Color kEvent1Color = Color::Bytes(0x00, 0x8C, 0xA6);
constexpr Color kEvent2Color = th::kMore;
constexpr Color kCloseColor = th::kPlay;

// Screen bands, in layout units from the top of the panel (the area above the banner strip).
constexpr float kPanelHeight = 1280 - th::kAdBannerHeight;
constexpr float kWidth = 648;  // content width: 36 units of margin on each side
constexpr float kTop = 124;    // below the scene's sound switch
constexpr float kBottom = kPanelHeight - 24;

// Where the answers of the two multiple-choice panels go and how large their buttons are.
struct AnswerBand {
    float top, buttonHeight, spacing;
};
constexpr AnswerBand kTextAnswers{kTop + 370 + 14 + 84, 118, 18};
constexpr AnswerBand kPictureAnswers{kTop + 300 + 14 + 146 + 12 + 80, 100, 12};
// The answer's text inside its button (see AnswerButtonPrefab), with room on both sides for the
// right/wrong mark so the text stays centred and clear of it.
constexpr float kAnswerInsetX = 58 + 58, kAnswerInsetY = 8 + 16;

// The pill's borders leave its middle rows to stretch; borders meeting in the middle leave a seam.
constexpr SliceBorder kPillBorder{36, 33, 36, 33};

struct Sprites {
    Picture button, panel, pill, circle, shadow, star, fade;
};

// White, clear at the top and opaque at the bottom: the hint that a long text goes on.
Picture MakeFadePicture() {
    constexpr int kRows = 32;
    Picture p = engine::MakeSolidPicture(1, kRows, 0xFFFFFFFF);
    for (int y = 0; y < kRows; ++y) p->rgba[static_cast<size_t>(y) * 4 + 3] = static_cast<uint8_t>(255 * y / (kRows - 1));
    return p;
}

Sprites LoadSprites() {
    Sprites s;
    s.button = th::Sprite(th::kButtonSprite);
    s.panel = th::Sprite(th::kPanelSprite);
    s.pill = th::Sprite(th::kPillSprite);
    s.circle = th::Sprite(th::kCircleSprite);
    s.shadow = th::Sprite(th::kShadowSprite);
    s.star = th::Sprite(th::kStarIcon);
    s.fade = MakeFadePicture();
    return s;
}

// A fixed-size box whose top edge is `top` units below the parent's top, centred at `cx`.
RectTransform Box(float cx, float top, float w, float h) {
    return RectTransform::At({0.5f, 1}, {cx, -(top + h * 0.5f)}, {w, h});
}

// Filling the parent less the given margins.
RectTransform Inset(float left, float right, float top, float bottom) {
    RectTransform r = RectTransform::Stretch();
    r.sizeDelta = {-(left + right), -(top + bottom)};
    r.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    return r;
}

Element* Child(Element* parent, const char* name, const RectTransform& rt) {
    Element* e = parent->CreateChild(name);
    e->rect = rt;
    return e;
}

engine::Image* AddImage(Element* e, const Picture& picture, Color color, SliceBorder border = {}, float borderScale = 1) {
    auto* image = e->Add<engine::Image>();
    image->picture = picture;
    image->color = color;
    if (picture && !border.IsZero()) {
        image->type = engine::Image::Type::Sliced;
        image->border = border;
        image->borderScale = borderScale;
    }
    return image;
}

engine::Text* AddText(Element* e, std::string content, int size, FontStyle style, Color color,
                      TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* text = e->Add<engine::Text>(std::move(content), size);
    text->fontStyle = style;
    text->color = color;
    text->alignment = alignment;
    text->richText = false;  // content texts are shown as they stand
    return text;
}

engine::Button* AddButton(Element* e, engine::Graphic* target) {
    auto* button = e->Add<engine::Button>();
    button->targetGraphic = target;
    return button;
}

// A soft shadow under a card: a sibling drawn before it, a little larger and lower.
void AddShadow(Element* parent, const Sprites& s) {
    Element* shadow = Child(parent, "Shadow", Inset(-26, -26, -22, -34));
    auto* image = AddImage(shadow, s.shadow, Color::White(), th::kShadowBorder, 1);
    image->raycastTarget = false;
}

// A white rounded card filling `parent`, with its shadow.
engine::Image* AddCard(Element* parent, const Sprites& s) {
    AddShadow(parent, s);
    Element* card = Child(parent, "Background", RectTransform::Stretch());
    return AddImage(card, s.panel, Color::White(), th::kPanelBorder, 0.8f);
}

// The question box: a card holding a scroll view whose content is the question text.
engine::Text* BuildQuestionBox(Element* box, const Sprites& s, int fontSize) {
    box->Add<engine::Animator>();
    AddCard(box, s);
    Element* viewport = Child(box, "Viewport", Inset(22, 22, 16, 16));
    // Transparent, but a raycast target, so a drag anywhere on the box scrolls it.
    AddImage(viewport, nullptr, Color::Clear());
    RectTransform content;
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.anchoredPosition = {0, 0};
    content.sizeDelta = {0, 100};
    Element* questionText = Child(viewport, "QuestionText", content);
    engine::Text* text = AddText(questionText, "", fontSize, FontStyle::Bold, kInk);
    text->lineSpacing = 1.1f;
    viewport->Add<engine::ScrollView>()->content = questionText;
    RectTransform fadeRect = Inset(16, 16, 0, 16);
    fadeRect.anchorMax.y = 0;
    fadeRect.pivot = {0.5f, 0};
    fadeRect.sizeDelta.y = 48;
    fadeRect.anchoredPosition.y = 16;
    Element* fade = Child(box, "ScrollFade", fadeRect);
    AddImage(fade, s.fade, Color::White())->raycastTarget = false;
    fade->SetActive(false);
    return text;
}

// A raised, rounded button of one colour with a label; pops in from its entry state.
Element* BuildColourButton(Element* parent, const char* name, const RectTransform& rt, const Sprites& s, Color color,
                           const char* entryState, engine::Text** label, int fontSize) {
    Element* e = Child(parent, name, rt);
    engine::Image* image = AddImage(e, s.button, color, th::kButtonBorder, 0.6f);
    AddButton(e, image);
    e->Add<engine::Animator>(entryState);
    Element* labelElement = Child(e, (std::string(name) + "Text").c_str(), Inset(26, 26, 12, 22));
    *label = AddText(labelElement, "", fontSize, FontStyle::Bold, Color::White());
    return e;
}

engine::Prefab AnswerButtonPrefab(const Sprites& s, float height) {
    return [s, height](engine::World& world) {
        Element* root = world.Create("AnswerButton");
        root->rect = RectTransform::At({0.5f, 1}, {0, 0}, {kWidth, height});
        // An answer too long even at the smallest size wraps and is cut at the button's edge.
        root->clipChildren = true;
        engine::Image* background = AddImage(root, s.button, Color::White(), th::kButtonBorder, 0.55f);
        engine::Button* button = AddButton(root, background);
        root->Add<engine::Animator>("not-visible");
        auto* answer = root->Add<TextAnswerButton>();
        answer->darkTextColor = kInk;
        Element* label = Child(root, "Text", Inset(kAnswerInsetX / 2, kAnswerInsetX / 2, 8, 16));
        answer->buttonText = AddText(label, "", answer->maxFontSize, FontStyle::Regular, answer->darkTextColor);
        answer->background = background;
        // Inside the button's left end: a scrolled answer list clips what lies outside.
        answer->rightMark = th::MarkBadge(root, true, {0, 0.5f}, {32, 4}, 40);
        answer->wrongMark = th::MarkBadge(root, false, {0, 0.5f}, {32, 4}, 40);
        button->AddListener([answer] { answer->HandleClick(); });
        return root;
    };
}

// The hint button (a pill with its price) and the popup shown when the balance is too low.
void BuildHint(Element* panel, ABCDController* controller, const RectTransform& hintRect, const Sprites& s) {
    auto* hint = panel->Add<ABCDHintPanelController>();
    hint->ABCDController = controller;

    Element* button = Child(panel, "HintButton", hintRect);
    engine::Image* image = AddImage(button, s.pill, kHintColor, kPillBorder, 0.9f);
    AddButton(button, image)->AddListener([hint] { hint->OnClickHint(); });
    button->Add<engine::Animator>("not-visible");
    Element* label = Child(button, "Text", Inset(24, 80, 0, 0));
    AddText(label, "HINT", 30, FontStyle::Bold, kInk);
    Element* price = Child(button, "Price", RectTransform::At({1, 0.5f}, {-40, 0}, {52, 52}));
    AddImage(price, s.circle, kInk)->raycastTarget = false;
    AddText(Child(price, "Text", RectTransform::Stretch()), std::to_string(ABCDHintPanelController::kHintCost), 24,
            FontStyle::Bold, kHintColor);
    controller->HintButton = button;
    hint->HintButton = button;

    // Last child of the panel, so it covers the answers; its dim layer swallows every touch.
    Element* popup = Child(panel, "ConfirmPopup", RectTransform::Stretch());
    popup->Add<engine::Animator>("not-visible");
    // Over the banner strip too, down to the screen's edge.
    AddImage(Child(popup, "Dim", Inset(-40, -40, -40, -(th::kAdBannerHeight + 40))), nullptr,
             Color(0.04f, 0.08f, 0.16f, 0.62f));
    Element* card = Child(popup, "Card", RectTransform::At({0.5f, 0.5f}, {0, 40}, {560, 430}));
    AddCard(card, s);
    Element* badge = Child(card, "Badge", RectTransform::At({0.5f, 1}, {0, 0}, {120, 120}));
    AddImage(badge, s.circle, kHintColor);
    AddText(Child(badge, "Text", RectTransform::Stretch()), std::to_string(ABCDHintPanelController::kHintCost), 48,
            FontStyle::Bold, kInk);
    AddText(Child(card, "Title", Box(0, 84, 500, 56)), "Not enough credits", 40, FontStyle::Bold, kInk);
    hint->CreditsText = AddText(Child(card, "CreditsText", Box(0, 150, 500, 50)), "", 34, FontStyle::Regular, kInk);
    AddText(Child(card, "Message", Box(0, 204, 480, 80)),
            "A hint removes one wrong answer for " + std::to_string(ABCDHintPanelController::kHintCost) + " credits.",
            28, FontStyle::Regular, kInkSoft);
    Element* close = Child(card, "CloseButton", Box(0, 310, 300, 84));
    engine::Image* closeImage = AddImage(close, s.button, kCloseColor, th::kButtonBorder, 0.6f);
    AddButton(close, closeImage)->AddListener([hint] { hint->OnClickClose(); });
    AddText(Child(close, "Text", Inset(10, 10, 6, 16)), "OK", 36, FontStyle::Bold, Color::White());
    hint->ConfirmPopup = popup;
}

// The answer list of a multiple-choice panel and its pool of buttons.
void BuildAnswers(Element* panel, ABCDController* controller, float top, float buttonHeight, float spacing,
                  const Sprites& s) {
    Element* pool = Child(panel, "answerButtonObjectPool", RectTransform::At({0, 0}, {0, 0}, {0, 0}));
    auto* objectPool = pool->Add<SimpleObjectPool>();
    objectPool->templateElement = AnswerButtonPrefab(s, buttonHeight);
    controller->answerButtonObjectPool = objectPool;

    // The answers fill the area down to the bottom band; a list longer than fits scrolls inside it.
    Element* area = Child(panel, "AnswerArea", Box(0, top, kWidth, kBottom - top));
    // Transparent, but a raycast target, so a drag between two answers scrolls the list too.
    AddImage(area, nullptr, Color::Clear());
    RectTransform content;
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, kBottom - top};
    Element* parent = Child(area, "answerButtonParent", content);
    auto* list = parent->Add<engine::VerticalLayoutGroup>();
    list->spacing = spacing;
    list->fitHeight = true;
    area->Add<engine::ScrollView>()->content = parent;
    controller->answerButtonParent = parent;
    controller->answerButtonHeight = buttonHeight;
}

// A picture frame: a white card the question picture is fitted into.
engine::Image* BuildPictureFrame(Element* frame, const Sprites& s) {
    frame->Add<engine::Animator>();
    AddCard(frame, s);
    Element* picture = Child(frame, "QuestionImage", RectTransform::At({0.5f, 0.5f}, {0, 0}, {100, 100}));
    auto* image = picture->Add<engine::Image>();
    image->raycastTarget = false;
    return image;
}

void BuildTextABCD(Element* panel, const Sprites& s) {
    auto* c = panel->Add<TextABCDController>();
    constexpr float boxH = 370, hintTop = kTop + boxH + 14, answersTop = hintTop + 84;
    static_assert(answersTop == kTextAnswers.top);
    Element* box = Child(panel, "QuestionScrollView", Box(0, kTop, kWidth, boxH));
    c->QuestionText = BuildQuestionBox(box, s, TextABCDController::kQuestionMaxSize);
    c->QuestionScrollView = box;
    BuildAnswers(panel, c, answersTop, kTextAnswers.buttonHeight, kTextAnswers.spacing, s);
    BuildHint(panel, c, Box(kWidth * 0.5f - 112, hintTop, 224, 68), s);
}

void BuildImageABCD(Element* panel, const Sprites& s) {
    auto* c = panel->Add<ImageABCDController>();
    constexpr float frameH = 300, boxTop = kTop + frameH + 14, boxH = 146, hintTop = boxTop + boxH + 12,
                    answersTop = hintTop + 80;
    static_assert(answersTop == kPictureAnswers.top);
    Element* frame = Child(panel, "ImageQuestionPanel", Box(0, kTop, kWidth, frameH));
    c->QuestionImage = BuildPictureFrame(frame, s);
    c->ImageQuestionPanel = frame;
    Element* box = Child(panel, "QuestionScrollView", Box(0, boxTop, kWidth, boxH));
    c->QuestionText = BuildQuestionBox(box, s, ImageABCDController::kQuestionMaxSize);
    c->QuestionScrollView = box;
    BuildAnswers(panel, c, answersTop, kPictureAnswers.buttonHeight, kPictureAnswers.spacing, s);
    BuildHint(panel, c, Box(kWidth * 0.5f - 112, hintTop, 224, 64), s);
}

// The true and false buttons side by side.
void BuildTrueFalseButtons(Element* panel, TrueFalseController* c, float top, float h, const Sprites& s,
                           Element** trueButton, Element** falseButton) {
    constexpr float w = (kWidth - 24) * 0.5f;
    engine::Text* label = nullptr;
    *trueButton = BuildColourButton(panel, "TrueButton", Box(-(w + 24) * 0.5f, top, w, h), s, kTrueColor,
                                    "not-visible", &label, 48);
    label->SetText("TRUE");
    *falseButton = BuildColourButton(panel, "FalseButton", Box((w + 24) * 0.5f, top, w, h), s, kFalseColor,
                                     "not-visible", &label, 48);
    label->SetText("FALSE");
    panel->world().input().SetMainButton(*trueButton, true);
    for (Element* button : {*trueButton, *falseButton}) {
        auto* tf = button->Add<TrueFalseButton>();
        tf->trueFalseController = c;
        button->Get<engine::Button>()->AddListener([tf] { tf->HandleClick(); });
    }
}

// A round badge with the star, over the top edge of a card.
engine::Image* BuildCategoryBadge(Element* panel, float centreFromTop, const Sprites& s) {
    Element* badge = Child(panel, "CategoryImage", Box(0, centreFromTop - 48, 96, 96));
    auto* image = AddImage(badge, s.circle, kHintColor);
    image->raycastTarget = false;
    Element* star = Child(badge, "Star", Inset(20, 20, 18, 22));
    AddImage(star, s.star, kInk)->raycastTarget = false;
    return image;
}

void BuildTextTrueFalse(Element* panel, const Sprites& s) {
    auto* c = panel->Add<TextTrueFalseController>();
    constexpr float boxTop = kTop + 48, boxH = 600, buttonsTop = boxTop + boxH + 40;
    Element* box = Child(panel, "QuestionScrollView", Box(0, boxTop, kWidth, boxH));
    c->QuestionText = BuildQuestionBox(box, s, TextTrueFalseController::kQuestionMaxSize);
    c->QuestionScrollView = box;
    // The badge sits over the box's top edge; the text keeps clear of it.
    box->Find("Viewport")->rect = Inset(24, 24, 58, 20);
    c->CategoryImage = BuildCategoryBadge(panel, boxTop, s);
    BuildTrueFalseButtons(panel, c, buttonsTop, 190, s, &c->TrueButton, &c->FalseButton);
}

void BuildImageTrueFalse(Element* panel, const Sprites& s) {
    auto* c = panel->Add<ImageTrueFalseController>();
    constexpr float frameH = 420, boxTop = kTop + frameH + 16, boxH = 210, buttonsTop = boxTop + boxH + 32;
    Element* frame = Child(panel, "ImageQuestionPanel", Box(0, kTop, kWidth, frameH));
    c->QuestionImage = BuildPictureFrame(frame, s);
    c->ImageQuestionPanel = frame;
    Element* box = Child(panel, "QuestionScrollView", Box(0, boxTop, kWidth, boxH));
    c->QuestionText = BuildQuestionBox(box, s, ImageTrueFalseController::kQuestionMaxSize);
    c->QuestionScrollView = box;
    BuildTrueFalseButtons(panel, c, buttonsTop, 180, s, &c->TrueButton, &c->FalseButton);
}

void BuildPickEarliest(Element* panel, const Sprites& s) {
    auto* c = panel->Add<PickEarliestController>();
    constexpr float circleTop = kTop + 10, circleD = 290, buttonsTop = circleTop + circleD + 36, buttonH = 250,
                    gap = 70;

    // A soft halo behind the question circle.
    Element* halo = Child(panel, "CategoryImage", Box(0, circleTop - 20, circleD + 40, circleD + 40));
    c->CategoryImage = AddImage(halo, s.circle, Color(1, 1, 1, 0.22f));
    c->CategoryImage->raycastTarget = false;

    Element* circle = Child(panel, "QuestionCircle", Box(0, circleTop, circleD, circleD));
    circle->Add<engine::Animator>("not-visible");
    AddImage(circle, s.circle, Color::White())->raycastTarget = false;
    AddText(Child(circle, "Text", Inset(26, 26, 40, 40)), PickEarliestController::kQuestion, 40, FontStyle::Bold, kInk);
    c->QuestionCircle = circle;

    c->Button1 = BuildColourButton(panel, "Button1", Box(0, buttonsTop, kWidth, buttonH), s, kEvent1Color, "not-visible",
                                   &c->Button1Text, PickEarliestController::kEventMaxSize);
    c->Button2 = BuildColourButton(panel, "Button2", Box(0, buttonsTop + buttonH + gap, kWidth, buttonH), s,
                                   kEvent2Color, "not-visible", &c->Button2Text, PickEarliestController::kEventMaxSize);
    // "or" between the two events.
    Element* orBadge = Child(panel, "Or", Box(0, buttonsTop + buttonH + gap * 0.5f - 36, 72, 72));
    AddImage(orBadge, s.circle, Color::White())->raycastTarget = false;
    AddText(Child(orBadge, "Text", RectTransform::Stretch()), "or", 30, FontStyle::Bold, kInk);
    panel->world().input().SetMainButton(c->Button1, true);
    for (Element* button : {c->Button1, c->Button2}) {
        auto* tf = button->Add<TrueFalseButton>();
        tf->trueFalseController = c;
        button->Get<engine::Button>()->AddListener([tf] { tf->HandleClick(); });
    }
}

}  // namespace

void BuildChoicePanels(const ChoicePanelElements& panels) {
    Element* any = panels.TextABCD ? panels.TextABCD
                   : panels.ImageABCD ? panels.ImageABCD
                   : panels.TextTrueFalse ? panels.TextTrueFalse
                   : panels.ImageTrueFalse ? panels.ImageTrueFalse
                                           : panels.PickEarliest;
    if (!any) return;
    engine::World::BuildScope scope(any->world());
    Sprites s = LoadSprites();
    if (panels.TextABCD) BuildTextABCD(panels.TextABCD, s);
    if (panels.ImageABCD) BuildImageABCD(panels.ImageABCD, s);
    if (panels.TextTrueFalse) BuildTextTrueFalse(panels.TextTrueFalse, s);
    if (panels.ImageTrueFalse) BuildImageTrueFalse(panels.ImageTrueFalse, s);
    if (panels.PickEarliest) BuildPickEarliest(panels.PickEarliest, s);
}

void BuildChoicePanels(const GameController& gameController) {
    BuildChoicePanels(ChoicePanelElements{gameController.TextABCD, gameController.ImageABCD,
                                          gameController.TextTrueFalse, gameController.ImageTrueFalse,
                                          gameController.PickEarliest});
}

namespace {

// The gallery's mode: shows its one sample question when the game controller starts it; the
// verdicts play their sounds and feedback but go nowhere.
class PreviewRound : public GameplayMixedRoundController {
public:
    std::string answerType, type;  // the kind of content question to show, when `sample` is empty
    std::string uuid;              // or the content question to show, when set
    std::unique_ptr<Question> sample;
    int credits = 100;

    void StartGameplay() override {
        if (GameDataManager* data = GameDataManager::Instance) data->credits = credits;
        const Question* shown = sample.get();
        if (!shown && GameDataManager::Instance)
            for (const Question& q : GameDataManager::Instance->questions)
                if (uuid.empty() ? q.type == type && q.answerType == answerType : q.uuid == uuid) {
                    shown = &q;
                    break;
                }
        if (shown && gameController) gameController->ShowQuestion(*shown);
    }
    void Correct() override {}
    void Wrong(const std::vector<std::string>& parameters) override { (void)parameters; }
    // A round under way, for the status bar in the gallery.
    RoundStanding Standing() const override { return {3, GameplayMixedRoundController::kRoundSize, 20}; }

protected:
    void Start() override {
        // The menu would have set this before loading the game scene.
        if (GameDataManager::Instance) GameDataManager::Instance->setProperty("game_mode", GameMode::MIXED_ROUND);
    }
};

std::unique_ptr<Question> LongSample() {
    auto q = std::make_unique<Question>();
    q->type = "text";
    q->answerType = "text_abcd";
    q->uuid = "preview-long";
    q->properties.Set("question",
                      std::string("In 1865, after four years of a war that had divided the country, which general "
                                  "surrendered the Army of Northern Virginia at Appomattox Court House, a surrender "
                                  "generally taken as the end of the American Civil War, although fighting went on "
                                  "in places for some weeks and the last Confederate forces only laid down their "
                                  "arms in the following months?"));
    q->answer.properties.Set("answers", std::vector<std::string>{"Robert E. Lee, commander of the Army of Northern Virginia",
                                                                 "Ulysses S. Grant",
                                                                 "Thomas \"Stonewall\" Jackson, who had died two years earlier",
                                                                 "James Longstreet"});
    q->answer.properties.Set("correctAnswer", 0);
    return q;
}

// A question with `count` answers (the months of the year, from January), February the right one.
std::unique_ptr<Question> MonthsSample(int count) {
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    auto q = std::make_unique<Question>();
    q->type = "text";
    q->answerType = "text_abcd";
    q->uuid = "preview-months-" + std::to_string(count);
    q->properties.Set("question", std::string("Which month has 28 days, or 29 in a leap year?"));
    std::vector<std::string> answers(kMonths, kMonths + std::min(count, 12));
    q->answer.properties.Set("answers", answers);
    q->answer.properties.Set("correctAnswer", 1);
    return q;
}

enum class Sample { Content, Long, SixAnswers, EightAnswers };

void BuildPreview(engine::World& world, const char* type, const char* answerType, int credits, Sample sample,
                  const char* uuid) {
    world.Create("GameDataManager")->Add<GameDataManager>();
    auto* sound = world.Create("SoundManager")->Add<SoundManager>();
    sound->MenuClickAudioClip = engine::LoadSound("menu_click");
    sound->MenuClickRemoveAudioClip = engine::LoadSound("menu_click_remove");
    BuildGameScene(world);
    Element* roundElement = world.Find("Canvas/GameplayMixedRoundController");
    Element* gameElement = world.Find("Canvas/GameController");
    if (!roundElement || !gameElement) return;
    auto* game = gameElement->Get<GameController>();
    auto* preview = roundElement->Add<PreviewRound>();
    preview->UntouchableOverlay = roundElement->Find("UntouchableOverlay");
    preview->gameController = game;
    preview->type = type;
    preview->answerType = answerType;
    preview->credits = credits;
    if (sample == Sample::Long) preview->sample = LongSample();
    if (sample == Sample::SixAnswers) preview->sample = MonthsSample(6);
    if (sample == Sample::EightAnswers) preview->sample = MonthsSample(8);
    if (uuid) preview->uuid = uuid;
    game->gameplayMixedRoundController = preview;
}

}  // namespace

engine::Vec2 ChoiceAnswerTextBox(bool picturePanel, int answerCount) {
    const AnswerBand& band = picturePanel ? kPictureAnswers : kTextAnswers;
    const float area = kBottom - band.top;
    const int onScreen = std::clamp(answerCount, 1, ABCDController::kAnswersOnScreen);
    // As ABCDController::AnswerButtonHeightFor sizes the buttons.
    const float fit = (area - band.spacing * static_cast<float>(onScreen - 1)) / static_cast<float>(onScreen);
    const float height = std::min(band.buttonHeight, fit);
    return {kWidth - kAnswerInsetX, height - kAnswerInsetY};
}

void RegisterChoicePanelPreviews(engine::World& world) {
    struct Preview {
        const char* scene;
        const char* type;
        const char* answerType;
        int credits;
        Sample sample;
        const char* uuid;  // a shipped question of a later level, to see the harder content in place
    };
    static constexpr Preview kPreviews[] = {
        {"PanelChoiceTextABCD", "text", "text_abcd", 100, Sample::Content, nullptr},
        {"PanelChoiceLongQuestion", "text", "text_abcd", 100, Sample::Long, nullptr},
        {"PanelChoiceSixAnswers", "text", "text_abcd", 100, Sample::SixAnswers, nullptr},
        {"PanelChoiceEightAnswers", "text", "text_abcd", 100, Sample::EightAnswers, nullptr},
        {"PanelChoiceLowCredits", "text", "text_abcd", 5, Sample::Content, nullptr},
        {"PanelChoiceImageABCD", "image", "text_abcd", 100, Sample::Content, nullptr},
        {"PanelChoiceTextTrueFalse", "text", "tf", 100, Sample::Content, nullptr},
        {"PanelChoiceImageTrueFalse", "image", "tf", 100, Sample::Content, nullptr},
        {"PanelChoicePickEarliest", "text", "pick_earliest", 100, Sample::Content, nullptr},
        {"PanelLaterLevelTextABCD", "text", "text_abcd", 100, Sample::Content, "tabcd-0164"},
        {"PanelLaterLevelImageABCD", "image", "text_abcd", 100, Sample::Content, "iabcd-0052"},
        {"PanelLaterLevelTextTrueFalse", "text", "tf", 100, Sample::Content, "ttf-0091"},
        {"PanelLaterLevelPickEarliest", "text", "pick_earliest", 100, Sample::Content, "pick-0057"},
    };
    for (const Preview& p : kPreviews)
        world.scenes().Register(p.scene, [p](engine::World& w) { BuildPreview(w, p.type, p.answerType, p.credits, p.sample, p.uuid); });
}

}  // namespace trivium
