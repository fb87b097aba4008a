/*
 * Builds the element trees of two answer panels, image guessing and event ordering, and hands
 * their parts to the panels' controllers as raw pointers; answers are judged in those controllers.
 * In the first panel several positions are just start values: a fitter component measures the
 * active letters and answer slots on each update and divides the panel's height between picture,
 * slots, hint row and letters. Slots and letters come from pools that use the template builders
 * here. The second panel is laid out once, from fixed rows. The gallery scenes build the real game
 * scene around a preview round that shows one sample question.
 */
#include "game/scenes/keyboard_panels_layout.h"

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
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/data/game_data_manager.h"
#include "game/data/simple_object_pool.h"
#include "game/panels/answer_keyboard_controller.h"
#include "game/panels/arrange_events_answer_button.h"
#include "game/panels/arrange_events_answer_place.h"
#include "game/panels/arrange_events_controller.h"
#include "game/panels/image_guess_controller.h"
#include "game/panels/keyboard_answer_button.h"
#include "game/panels/keyboard_available_button.h"
#include "game/round/game_controller.h"
#include "game/round/game_mode.h"
#include "game/round/gameplay_mixed_round_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/theme.h"
#include "game/services/sound_manager.h"

namespace trivium {
namespace {

using engine::Color;
using engine::Element;
using engine::FontStyle;
using engine::Vec2;
using theme::At;
using theme::Centered;
using theme::Node;

constexpr Color kSlotTile = Color::White();
constexpr Color kGiveUpRed = Color::Bytes(0xE4, 0x46, 0x46);
constexpr Color kCancelGrey = Color::Bytes(0x8A, 0x97, 0xA6);
constexpr Color kHintBlue = Color::Bytes(0x00, 0x9C, 0xC0);

// Image-guess screen, in layout units from the panel's top or bottom edge; the game scene's panels
// stand above the advertising strip.
constexpr float kSideMargin = 30;
// The question sits below the round's status strip and the sound switch, across the width.
constexpr float kQuestionBoxTop = 112;
constexpr float kQuestionBoxHeight = 104;
constexpr float kQuestionBoxWidth = 720 - 2 * kSideMargin;
// 112 + 104 + 16 puts the frame's top edge 232 units below the panel's top. The fitter and the
// popups count from this value too, so they move along with the question box.
constexpr float kFrameTop = kQuestionBoxTop + kQuestionBoxHeight + 16;
constexpr float kFrameHeight = 392;
// The frame gives up height to answers of three lines over a letter area of four rows; below this
// the picture would be too small to name.
constexpr float kMinFrameHeight = 200;
constexpr float kRoomMargin = 14;
constexpr float kLetterCell = 88;
constexpr float kLetterSpacing = 10;
constexpr float kLettersBottom = 22;
constexpr float kActionRowHeight = 72;
constexpr float kActionRowGap = 18;

// Arrange-events screen: the board the slots and events share, from the panel's bottom edge.
constexpr float kBoardBottom = 10;
// For a panel 1280 less the banner high: the header in BuildArrangeEventsPanel ends 126 + 170 =
// 296 units below the top, so 306 leaves a gap of 10. A change to the header's position or height
// has to be repeated here.
constexpr float kBoardTop = 1280 - theme::kAdBannerHeight - 306;  // just below the question box
constexpr float kFirstRowY = 640;  // height of row 0's centre above the panel's bottom edge
constexpr float kEventColumn = 0.75f;
constexpr float kPlaceOffsetX = -360;

// A child that fills its parent less `inset` on each side. Under stretched anchors sizeDelta is
// added to the parent's size, so an inset of 10 needs -20.
Element* Stretch(Element* parent, std::string name, Vec2 inset = {0, 0}) {
    engine::RectTransform rt = engine::RectTransform::Stretch();
    rt.sizeDelta = {-2 * inset.x, -2 * inset.y};
    return Node(parent, std::move(name), rt);
}

engine::Button* AddButton(Element* e, engine::Graphic* target) {
    auto* button = e->Add<engine::Button>();
    button->targetGraphic = target;
    // Locked slots and used letters keep their colours; their state is shown by animation.
    button->colors.disabledColor = Color::White();
    return button;
}

// Sizes the letter area to its rows, puts the hint row above it, and centres the answer slots in
// the room left between the picture frame and the hint row; when that room is too low for the
// slots, the frame (and the picture in it) gets shorter.
class ImageGuessLayoutFitter : public engine::Component {
public:
    // Elements of the same panel, set by BuildImageGuessPanel and not owned. The fitter does
    // nothing until the first four are set; frameShadow and picture may stay null.
    Element* letters = nullptr;
    Element* actions = nullptr;
    Element* answers = nullptr;
    Element* frame = nullptr;
    Element* frameShadow = nullptr;
    Element* picture = nullptr;

protected:
    // Works from the bottom up, since each step needs the one before: the letter rows fix the hint
    // row's position, that fixes the floor of the slots' room, and the frame takes what is left.
    // Measuring anew on each update, it follows letters and slots as they come and go without
    // being told.
    void Update() override {
        if (!letters || !actions || !answers || !frame) return;
        int count = 0;
        for (auto& ch : letters->children())
            if (ch->activeSelf()) ++count;
        // Rounds up to whole rows: one letter more than two full rows makes three. The minimum of
        // two keeps the hint row from dropping when few letters or none are active.
        int rows = std::max(2, (count + AnswerKeyboardController::kLetterRow - 1) / AnswerKeyboardController::kLetterRow);
        float lettersHeight = rows * kLetterCell + (rows - 1) * kLetterSpacing;
        letters->rect.sizeDelta.y = lettersHeight;
        // Centre of the hint row above the panel's bottom edge. Two letter rows are 2 * 88 + 10 =
        // 186 high, which gives 22 + 186 + 18 + 36 = 262; four rows are 382 high and give 458.
        float actionsCentre = kLettersBottom + lettersHeight + kActionRowGap + kActionRowHeight / 2;
        actions->rect.anchoredPosition.y = actionsCentre;

        // The extent of the active slots, relative to their container. Each position counts as a
        // slot's centre: one line of slots 60 high at y = -30 spans 0 to -60. `any` lets the first
        // active slot set both ends, so the initial zeros do not widen the extent.
        float top = 0, bottom = 0;
        bool any = false;
        for (auto& ch : answers->children()) {
            if (!ch->activeSelf()) continue;
            float y = ch->rect.anchoredPosition.y, h = ch->rect.sizeDelta.y;
            top = any ? std::max(top, y + h / 2) : y + h / 2;
            bottom = any ? std::min(bottom, y - h / 2) : y - h / 2;
            any = true;
        }
        // Without active slots there is nothing to centre. The letters and the hint row are
        // already placed, and the frame keeps its last height.
        if (!any) return;
        // The fitter sits on the keyboard element, whose parent is the panel. Moved to another
        // element, it would measure the wrong height.
        const engine::Rect panel = engine::ComputeFrame(element()->parent()).local;
        const float roomBottom = actionsCentre + kActionRowHeight / 2 + kRoomMargin;
        // The frame height that just leaves room for the slots. In a panel 1180 high with four
        // letter rows, roomBottom is 458 + 36 + 14 = 508, and slots 200 high give 1180 - 232 -
        // (508 + 200 + 28) = 212.
        const float wanted = panel.h - kFrameTop - (roomBottom + (top - bottom) + 2 * kRoomMargin);
        // With two letter rows and one line of slots 60 high, the same panel would allow 548,
        // which is cut to 392. Anything under 200, a negative result included, becomes 200.
        const float frameHeight = std::clamp(wanted, kMinFrameHeight, kFrameHeight);
        SetFrameHeight(frameHeight);
        // Counted from the panel's bottom edge, like roomBottom, so the two can be averaged. With
        // the frame of 212 the room runs from 508 to 722; slots 200 high are centred at 615 and
        // keep 7 units free at both ends.
        const float roomTop = panel.h - kFrameTop - frameHeight - kRoomMargin;
        answers->rect.anchoredPosition.y = (roomTop + roomBottom) / 2 - (top + bottom) / 2;
    }

private:
    // Keeps the top edge at kFrameTop. The frame is placed by its centre, so a new height needs a
    // new position too: 392 puts the centre at -428 and 212 at -338, with the top at -232 both
    // times.
    void SetFrameHeight(float height) {
        frame->rect.sizeDelta.y = height;
        frame->rect.anchoredPosition.y = -kFrameTop - height / 2;
        if (frameShadow) {  // as theme::Shadow lays it out around the frame
            frameShadow->rect.sizeDelta.y = height + 48;
            frameShadow->rect.anchoredPosition.y = -kFrameTop - height / 2 - 8;
        }
        // The picture keeps the size it was fitted to for the full frame, scaled down to this one.
        if (picture) {
            const float room = height - 2 * ImageGuessController::kPictureInset;
            const float h = picture->rect.sizeDelta.y;
            // Scales down, never up. Comparing heights is enough, since shrinking both axes alike
            // cannot make the picture wider. A picture 360 high in a room of 180 gets 0.5; `h > 0`
            // keeps the division off zero.
            const float scale = h > room && h > 0 ? room / h : 1;
            // Writing localScale leaves sizeDelta as the fitted size, so repeated updates start
            // from the same height and do not shrink the picture further each time.
            picture->rect.localScale = {scale, scale};
        }
    }
};

// A popup card over the picture; the hint row and the letters below stay in reach, so the hint
// and give-up buttons switch between the two popups.
Element* BuildPopup(Element* panel, std::string name, Vec2 size) {
    // Centred 232 + 196 + 60 = 488 units below the panel's top, so the hint popup, 500 high,
    // covers 238 to 738. The fitter does not move it when the frame gets shorter.
    Element* popup = Node(panel, std::move(name), At({0.5f, 1}, {0, -kFrameTop - kFrameHeight / 2 - 60}, size));
    popup->Add<engine::Animator>("not-visible");
    theme::Shadow(popup, {0.5f, 0.5f}, {0, 0}, size);
    Element* card = theme::Card(popup, "Card", Centered({0, 0}, size), Color::White());
    card->Get<engine::Image>()->raycastTarget = true;
    // Callers fill the card, but the keyboard controller is given its parent, the popup element
    // that carries the Animator.
    return card;
}

// A raised button with the hint's price on a gold tag at its right end.
void PricedButton(Element* card, std::string name, float y, Color color, std::string label, int price,
                  std::function<void()> onClick) {
    engine::Button* b = theme::RaisedButton(card, std::move(name), At({0.5f, 1}, {0, y}, {500, 104}), color,
                                            std::move(label), 30, std::move(onClick));
    // The text moves 50 to the left to make room for the tag. Label and shadow have to move
    // together; a part that is not found is skipped.
    for (const char* part : {"Label", "LabelShadow"})
        if (Element* l = b->element()->Find(part)) l->rect.anchoredPosition.x -= 50;
    Element* tag = Node(b->element(), "Price", At({1, 0.5f}, {-66, 4}, {92, 56}));
    theme::AddImage(tag, theme::kPillSprite, theme::kGold);
    theme::Label(tag, "PriceText", std::to_string(price), 28, FontStyle::Bold, theme::kInk, Centered({0, 0}, {92, 56}));
}

void BuildHintPopup(Element* panel, AnswerKeyboardController* keyboard) {
    Element* card = BuildPopup(panel, "HintPopup", {620, 500});
    theme::Label(card, "Title", "Hints", 46, FontStyle::Bold, theme::kInk, At({0.5f, 1}, {0, -58}, {520, 64}));
    engine::Text* credits = theme::Label(card, "HintPopupCreditsText", "Your credits: ", theme::kBodySize,
                                         FontStyle::Regular, theme::kInk, At({0.5f, 1}, {0, -112}, {520, 44}));
    keyboard->HintPopupCreditsText = credits;
    // The tags take their prices from the controller's cost constants, so the price shown follows
    // a changed cost.
    PricedButton(card, "RemoveUselessButton", -196, kHintBlue, "Remove useless letters",
                 AnswerKeyboardController::kRemoveUselessCost, [keyboard] { keyboard->OnClickHintRemoveUseless(); });
    PricedButton(card, "FillInButton", -312, theme::kRate, "Fill in some letters", AnswerKeyboardController::kFillInCost,
                 [keyboard] { keyboard->OnClickHintFillIn(); });
    theme::RaisedButton(card, "HintCancelButton", At({0.5f, 0}, {0, 66}, {260, 84}), kCancelGrey, "Cancel", 30,
                        [keyboard] { keyboard->OnClickHintCancel(); });
    keyboard->HintPopup = card->parent();
}

void BuildGiveUpPopup(Element* panel, AnswerKeyboardController* keyboard) {
    Element* card = BuildPopup(panel, "GiveUpPopup", {620, 400});
    theme::Label(card, "Title", "Give up?", 46, FontStyle::Bold, theme::kInk, At({0.5f, 1}, {0, -66}, {520, 64}));
    theme::Label(card, "Message", "The question counts as a wrong answer.", theme::kBodySize, FontStyle::Regular,
                 theme::kInk, At({0.5f, 1}, {0, -150}, {520, 96}));
    theme::RaisedButton(card, "GiveUpConfirmButton", At({0.5f, 0}, {-130, 84}, {240, 100}), kGiveUpRed, "Give up", 32,
                        [keyboard] { keyboard->OnClickGiveUpConfirm(); });
    theme::RaisedButton(card, "GiveUpCancelButton", At({0.5f, 0}, {130, 84}, {240, 100}), theme::kRate, "Keep trying",
                        32, [keyboard] { keyboard->OnClickGiveUpCancel(); });
    keyboard->GiveUpPopup = card->parent();
}

}  // namespace

// Template of the slot pool: each call makes a new root element. Tile, letter, button, animator,
// sound and click handler sit together on it, so the handler captured by the listener lasts as
// long as the button does.
engine::Element* BuildAnswerSlot(engine::World& world) {
    Element* slot = world.Create("AnswerSlot");
    slot->rect = At({0.5f, 1}, {0, 0}, {60, 60});
    engine::Image* tile = theme::AddSliced(slot, theme::kPanelSprite, theme::kPanelBorder, 0.42f, kSlotTile);
    tile->raycastTarget = true;
    // The letter shares the tile's element so the marks tint both: dark ink on green or red.
    engine::Text* letter = theme::AddText(slot, "", 40, FontStyle::Bold, theme::kInk);
    letter->wrap = false;
    engine::Button* button = AddButton(slot, tile);
    slot->Add<engine::Animator>("reset");
    slot->Add<engine::AudioSource>();
    auto* answer = slot->Add<KeyboardAnswerButton>();
    answer->buttonText = letter;
    answer->ClickSound = engine::LoadSound("letter_click");
    // On the top right corner, over the tile's edge, so the letter stays clear.
    answer->rightMark = theme::MarkBadge(slot, true, {1, 1}, {-4, -4}, 28);
    // Placed exactly where the right mark is, so the two would overlap if both were shown.
    answer->wrongMark = theme::MarkBadge(slot, false, {1, 1}, {-4, -4}, 28);
    button->AddListener([answer] { answer->OnClick(); });
    return slot;
}

engine::Element* BuildLetterButton(engine::World& world) {
    Element* e = world.Create("LetterButton");
    e->rect = At({0.5f, 1}, {0, 0}, {kLetterCell, kLetterCell});
    engine::Image* body = theme::AddSliced(e, theme::kButtonSprite, theme::kButtonBorder, 0.42f, Color::White());
    body->raycastTarget = true;
    engine::Button* button = AddButton(e, body);
    // The letter is a child here, unlike in BuildAnswerSlot, so it can be shifted against the
    // body; text on the body's own element would share its rect.
    engine::Text* letter = theme::Label(e, "Letter", "", 44, FontStyle::Bold, theme::kInk, engine::RectTransform::Stretch());
    letter->element()->rect.anchoredPosition = {0, 4};  // centred on the body, above the lip
    letter->wrap = false;
    e->Add<engine::Animator>("not-visible");
    e->Add<engine::AudioSource>();
    auto* key = e->Add<KeyboardAvailableButton>();
    key->buttonText = letter;
    key->ClickSound = engine::LoadSound("letter_click");
    button->AddListener([key] { key->OnClick(); });
    return e;
}

// The order of building is the order of drawing: question and picture, then the keyboard, then the
// popups over them. A null panel gets nullptr and nothing is built; otherwise the returned
// controller belongs to `panel`, not to the caller.
ImageGuessController* BuildImageGuessPanel(engine::Element* panel) {
    if (!panel) return nullptr;
    auto* controller = panel->Add<ImageGuessController>();

    // Question text in a scrollable box.
    Element* box = theme::Card(panel, "QuestionScrollView",
                               At({0, 1}, {kSideMargin + kQuestionBoxWidth / 2, -kQuestionBoxTop - kQuestionBoxHeight / 2},
                                  {kQuestionBoxWidth, kQuestionBoxHeight}),
                               Color::White());
    box->Get<engine::Image>()->raycastTarget = true;
    box->clipChildren = true;
    box->Add<engine::Animator>();
    engine::RectTransform textRect = At({0.5f, 1}, {0, 0}, {kQuestionBoxWidth - 40, kQuestionBoxHeight});
    // With its pivot at the top, longer text grows downwards out of the clipped box, where
    // scrolling can reach it.
    textRect.pivot = {0.5f, 1};
    textRect.anchoredPosition = {0, 0};
    engine::Text* question = theme::Label(box, "QuestionText", "", 36, FontStyle::Bold, theme::kInk, textRect);
    box->Add<engine::ScrollView>()->content = question->element();
    controller->QuestionText = question;
    controller->QuestionScrollView = box;

    // The picture in its frame.
    Element* frameShadow =
        theme::Shadow(panel, {0.5f, 1}, {0, -kFrameTop - kFrameHeight / 2}, {720 - 2 * kSideMargin, kFrameHeight});
    Element* frame = theme::Card(panel, "ImageQuestionPanel",
                                 At({0.5f, 1}, {0, -kFrameTop - kFrameHeight / 2}, {720 - 2 * kSideMargin, kFrameHeight}),
                                 Color::White());
    frame->Add<engine::Animator>();
    Element* picture = Node(frame, "QuestionImage", Centered({0, 0}, {100, 100}));
    controller->QuestionImage = theme::AddImage(picture, {}, Color::White());
    controller->ImageQuestionPanel = frame;

    // The keyboard: answer slots, the hint row and the letter area.
    Element* keyboardRoot = Stretch(panel, "Keyboard");
    auto* keyboard = keyboardRoot->Add<AnswerKeyboardController>();
    controller->keyboardController = keyboard;

    // A line without height along the bottom edge, which the fitter lifts by setting
    // anchoredPosition.y. Slots are anchored to its top centre, so their y offsets count from that
    // line.
    engine::RectTransform answersRect;
    answersRect.anchorMin = {0, 0};
    answersRect.anchorMax = {1, 0};
    answersRect.pivot = {0.5f, 1};
    answersRect.sizeDelta = {0, 0};
    Element* answers = Node(keyboardRoot, "AnswerButtons", answersRect);
    keyboard->answerButtonParent = answers;

    Element* actions = Node(keyboardRoot, "Actions", At({0.5f, 0}, {0, 0}, {720, kActionRowHeight}));
    theme::RaisedButton(actions, "HintButton", Centered({-150, 0}, {250, kActionRowHeight}), theme::kGold, "Hint", 32,
                        [keyboard] { keyboard->OnClickHint(); }, theme::kStarIcon);
    theme::RaisedButton(actions, "GiveUpButton", Centered({150, 0}, {250, kActionRowHeight}), kGiveUpRed, "Give up", 32,
                        [keyboard] { keyboard->OnClickGiveUp(); });

    // Pivoted at its bottom edge, the area stays 22 units above the panel's bottom and grows
    // upwards with its rows. The start height of two rows, 186, equals the fitter's minimum.
    engine::RectTransform lettersRect = At({0.5f, 0}, {0, kLettersBottom}, {720, 2 * kLetterCell + kLetterSpacing});
    lettersRect.pivot = {0.5f, 0};
    Element* letters = Node(keyboardRoot, "AvailableButtons", lettersRect);
    auto* grid = letters->Add<engine::GridLayoutGroup>();
    // The fitter derives its row count from the same constant; another column count here would
    // make its height wrong for the rows drawn.
    grid->columns = AnswerKeyboardController::kLetterRow;
    grid->cellSize = {kLetterCell, kLetterCell};
    grid->spacing = {kLetterSpacing, kLetterSpacing};
    keyboard->availableButtonParent = letters;

    // The pools stand beside the slot and letter containers, not inside them, so their children
    // are neither counted by the fitter nor laid out by the grid.
    Element* pools = Node(keyboardRoot, "Pools", Centered({0, 0}, {0, 0}));
    auto* slotPool = pools->CreateChild("AnswerSlotPool")->Add<SimpleObjectPool>();
    slotPool->templateElement = BuildAnswerSlot;
    auto* letterPool = pools->CreateChild("LetterButtonPool")->Add<SimpleObjectPool>();
    letterPool->templateElement = BuildLetterButton;
    keyboard->answerButtonObjectPool = slotPool;
    keyboard->availableButtonObjectPool = letterPool;

    auto* fitter = keyboardRoot->Add<ImageGuessLayoutFitter>();
    fitter->letters = letters;
    fitter->actions = actions;
    fitter->answers = answers;
    fitter->frame = frame;
    fitter->frameShadow = frameShadow;
    fitter->picture = picture;

    BuildHintPopup(panel, keyboard);
    BuildGiveUpPopup(panel, keyboard);
    return controller;
}

// Slots and events are paired by index: row i of both columns starts at the same height, and the
// controller's two arrays are filled in that order. A null panel gets nullptr and nothing is
// built.
ArrangeEventsController* BuildArrangeEventsPanel(engine::Element* panel) {
    if (!panel) return nullptr;
    auto* controller = panel->Add<ArrangeEventsController>();

    // Below the scene's sound switch in the top right corner.
    constexpr Vec2 kHeaderSize{720 - 2 * kSideMargin, 170};
    constexpr float kHeaderTop = 126;
    theme::Shadow(panel, {0.5f, 1}, {0, -kHeaderTop - kHeaderSize.y / 2}, kHeaderSize);
    Element* header = theme::Card(panel, "QuestionBox", At({0.5f, 1}, {0, -kHeaderTop - kHeaderSize.y / 2}, kHeaderSize),
                                  Color::White());
    controller->CategoryImage = header->Get<engine::Image>();
    Element* circle = Node(header, "QuestionCircle", At({0, 0.5f}, {82, 0}, {108, 108}));
    theme::AddImage(circle, theme::kCircleSprite, theme::kPlay);
    theme::Label(circle, "Mark", "?", 66, FontStyle::Bold, Color::White(), Centered({0, 2}, {108, 108}));
    circle->Add<engine::Animator>();
    controller->QuestionCircle = circle;
    // The text starts at 160, clear of the circle, which ends at 82 + 54 = 136. It is 660 - 190 =
    // 470 wide, so it ends at 630 and leaves 30 units on the right.
    theme::Label(header, "QuestionText", kArrangeEventsQuestion, theme::kHeadingSize, FontStyle::Bold, theme::kInk,
                 At({0, 0.5f}, {160 + (kHeaderSize.x - 190) / 2, 0}, {kHeaderSize.x - 190, kHeaderSize.y - 30}));

    // Slots and events share one frame: the board; the events' container is drawn above the slots'.
    engine::RectTransform boardRect;
    boardRect.anchorMin = {0, 0};
    boardRect.anchorMax = {1, 0};
    boardRect.pivot = {0.5f, 0};
    boardRect.anchoredPosition = {0, kBoardBottom};
    boardRect.sizeDelta = {0, kBoardTop - kBoardBottom};
    Element* board = Node(panel, "Board", boardRect);
    // Anchors are fractions of the board, so row 0's height is converted: the board starts at 10,
    // and 640 - 10 = 630 divided by the board's height lands the row at 640 again.
    const Vec2 anchor{kEventColumn, (kFirstRowY - kBoardBottom) / (kBoardTop - kBoardBottom)};

    theme::Label(board, "Hint", "Drag or tap each event onto its place", 26, FontStyle::Bold, theme::kSoftWhite,
                 At(anchor, {-180, 150}, {680, 40}));
    theme::Label(board, "Earliest", "EARLIEST", theme::kSmallSize, FontStyle::Bold, theme::kSoftWhite,
                 At(anchor, {kPlaceOffsetX, 86}, {300, 30}));
    // Mirrors the upper label: 3 is the index of the last of four rows. At 86 from the row's
    // centre, 86 - 60 - 15 = 11 units stay free between the slot and the text's box.
    theme::Label(board, "Latest", "LATEST", theme::kSmallSize, FontStyle::Bold, theme::kSoftWhite,
                 At(anchor, {kPlaceOffsetX, -3 * ArrangeEventsAnswerButton::kRowSpacing - 86}, {300, 30}));

    // Both containers fill the board without an inset, so equal offsets mean equal points: an
    // event moved to x = -360 lies exactly over the slot of its row.
    Element* places = Stretch(board, "Places");
    Element* buttons = Stretch(board, "Buttons");
    for (int i = 0; i < ArrangeEventsController::kEvents; ++i) {
        const float y = -ArrangeEventsAnswerButton::kRowSpacing * static_cast<float>(i);
        Element* place = Node(places, "AnswerPlace" + std::to_string(i), At(anchor, {kPlaceOffsetX, y}, {320, 120}));
        // A tap target too: a tap places the lifted event here.
        theme::AddSliced(place, theme::kPanelSprite, theme::kPanelBorder, 0.8f, theme::kGlass)->raycastTarget = true;
        theme::Label(place, "Number", std::to_string(i + 1), 64, FontStyle::Bold, Color(1, 1, 1, 0.7f),
                     Centered({0, 0}, {320, 120}));
        place->Add<engine::Animator>("not-visible");
        place->Add<engine::AudioSource>();
        auto* slot = place->Add<ArrangeEventsAnswerPlace>();
        slot->controller = controller;
        slot->FillSound = engine::LoadSound("slot_fill");
        slot->UnfillSound = engine::LoadSound("slot_unfill");
        controller->AnswerPlaces[static_cast<size_t>(i)] = place;

        Element* event = Node(buttons, "AnswerButton" + std::to_string(i),
                              At(anchor, {0, y}, ArrangeEventsAnswerButton::kFreeSize));
        theme::AddSliced(event, theme::kButtonSprite, theme::kButtonBorder, 0.6f, Color::White())->raycastTarget = true;
        engine::RectTransform textRect = engine::RectTransform::Stretch();
        // Leaves 14 units free at the left and right and 11 above and below; the lift of 4 centres
        // the text on the button's face, above its lip.
        textRect.sizeDelta = {-28, -22};
        textRect.anchoredPosition = {0, 4};
        engine::Text* text = theme::Label(event, "Text", "", ArrangeEventsAnswerButton::kFreeTextSize, FontStyle::Bold,
                                          theme::kInk, textRect);
        event->Add<engine::Animator>("not-visible");
        auto* drag = event->Add<ArrangeEventsAnswerButton>();
        drag->controller = controller;
        drag->answerText = text;
        controller->AnswerButtons[static_cast<size_t>(i)] = event;
    }
    // Has to follow the loop, which puts the first event into AnswerButtons.
    panel->world().input().SetMainButton(controller->AnswerButtons[0], true);
    return controller;
}

void BuildKeyboardPanels(engine::Element* imageGuess, engine::Element* arrangeEvents) {
    BuildImageGuessPanel(imageGuess);
    BuildArrangeEventsPanel(arrangeEvents);
}

namespace {

// The gallery's mode: shows its one sample question when the game controller starts it; the
// verdicts play their sounds and marks but go nowhere.
class PreviewRound : public GameplayMixedRoundController {
public:
    // Owned by the round, so the question passed by reference to ShowQuestion lives as long as the
    // round does.
    std::unique_ptr<Question> sample;

    void StartGameplay() override {
        if (sample && gameController) gameController->ShowQuestion(*sample);
    }
    void Correct() override {}
    void Wrong(const std::vector<std::string>& parameters) override { (void)parameters; }
    // A round under way, for the status bar in the gallery.
    RoundStanding Standing() const override { return {3, GameplayMixedRoundController::kRoundSize, 20}; }

protected:
    // Replaces the base class's Start without calling it; without a data manager it does nothing.
    void Start() override {
        // The level choice would have set this before loading the game scene.
        if (GameDataManager::Instance) GameDataManager::Instance->setProperty("game_mode", GameMode::MIXED_ROUND);
    }
};

// A line break in `answer` starts a new line of the answer. The uuid comes from the image path, so
// the one-line and three-line Brazil samples share "preview-flags/br.jpg".
std::unique_ptr<Question> GuessSample(const char* answer, const char* image) {
    auto q = std::make_unique<Question>();
    q->type = "image";
    q->answerType = "guess";
    q->uuid = std::string("preview-") + image;
    q->properties.Set("question", std::string("Which country's flag is this?"));
    q->properties.Set("image", std::string(image));
    q->answer.properties.Set("correctAnswer", std::string(answer));
    return q;
}

// The events go in oldest first, 1066, 1564, 1804 and 1997, under the keys event1 to event4. The
// loop's 4 has to match the length of the list.
std::unique_ptr<Question> ArrangeSample() {
    auto q = std::make_unique<Question>();
    q->type = "text";
    q->answerType = "arrange_events";
    q->uuid = "preview-arrange";
    const char* events[] = {"Battle of Hastings", "William Shakespeare is born", "Napoleon becomes Emperor of France",
                            "The first Harry Potter book is published"};
    for (int i = 0; i < 4; ++i) q->answer.properties.Set("event" + std::to_string(i + 1), std::string(events[i]));
    return q;
}

// The order matters: the managers exist before the game scene is built, the scene before its
// elements are looked up by path, and the round is filled before the game controller gets it. If
// either path is not found, the scene stays without a sample.
void BuildPreview(engine::World& world, std::unique_ptr<Question> (*sample)()) {
    world.Create("GameDataManager")->Add<GameDataManager>();
    auto* sound = world.Create("SoundManager")->Add<SoundManager>();
    sound->MenuClickAudioClip = engine::LoadSound("menu_click");
    BuildGameScene(world);
    Element* roundElement = world.Find("Canvas/GameplayMixedRoundController");
    Element* gameElement = world.Find("Canvas/GameController");
    if (!roundElement || !gameElement) return;
    auto* game = gameElement->Get<GameController>();
    auto* preview = roundElement->Add<PreviewRound>();
    preview->UntouchableOverlay = roundElement->Find("UntouchableOverlay");
    preview->gameController = game;
    // Calling the function here gives each build of the scene a fresh Question of its own.
    preview->sample = sample();
    game->gameplayMixedRoundController = preview;
}

}  // namespace

void RegisterKeyboardPanelPreviews(engine::World& world) {
    struct Preview {
        const char* scene;
        std::unique_ptr<Question> (*sample)();
    };
    static constexpr Preview kPreviews[] = {
        {"PanelKeyboard", [] { return GuessSample("Brazil", "flags/br.jpg"); }},
        {"PanelKeyboardTwoLines", [] { return GuessSample("United\nKingdom", "flags/gb.jpg"); }},
        {"PanelKeyboardThreeLines", [] { return GuessSample("Federative\nRepublic of\nBrazil", "flags/br.jpg"); }},
        {"PanelArrangeEvents", ArrangeSample},
    };
    for (const Preview& p : kPreviews)
        world.scenes().Register(p.scene, [p](engine::World& w) { BuildPreview(w, p.sample); });
}

}  // namespace trivium
