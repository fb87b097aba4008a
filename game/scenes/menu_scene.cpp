/*
 * Builds the whole menu scene: manager elements, a sliding background, and the main menu, level
 * choice and category choice as three screens on one canvas. The screens are made one after
 * another, and their controllers are then linked by pointers to each other's screen elements, so
 * moving between them needs no scene change. Some links are set late, because the screen they
 * point to is built after the controller that needs it. Level rows are not built here but come
 * from a pool that uses BuildLevelButton. At the end the two choice screens are switched off,
 * which leaves the main menu showing.
 */
#include "game/scenes/menu_scene.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "game/data/game_data_manager.h"
#include "game/data/simple_object_pool.h"
#include "game/menus/category_button.h"
#include "game/menus/category_choice_animations_controller.h"
#include "game/menus/category_choice_controller.h"
#include "game/menus/main_menu_animations_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/mixed_level_button.h"
#include "game/menus/mixed_level_choice_animations_controller.h"
#include "game/menus/mixed_level_choice_controller.h"
#include "game/scenes/theme.h"
#include "game/services/ad_manager.h"
#include "game/services/background_controller.h"
#include "game/services/multi_image_button.h"
#include "game/services/sound_manager.h"

namespace trivium {
namespace {

using engine::Element;
using engine::FontStyle;
using engine::TextAnchor;
using engine::Vec2;
namespace th = theme;

constexpr std::string_view kStatueSprite = "ui/statue";

// Screens fill the area above the advertising strip; the heading rows sit under the logo.
constexpr Vec2 kTop{0.5f, 1};
// The row is 110 high, so it covers 140 to 250 units below the screen's top. That fits between the
// small logo, which ends at 72 + 48 = 120, and the level list, which starts at 265.
constexpr float kHeadingY = -195;
constexpr Vec2 kHeadingSize{660, 110};

void BuildManagers(engine::World& world) {
    world.Create("GameDataManager")->Add<GameDataManager>();

    auto* sound = world.Create("SoundManager")->Add<SoundManager>();
    sound->MenuClickAudioClip = engine::LoadSound("menu_click");
    sound->MenuClickRemoveAudioClip = engine::LoadSound("menu_click_remove");
    sound->MenuLockedAudioClip = engine::LoadSound("menu_locked");

    Element* adManager = world.Create("AdManager");
    adManager->Add<AdManager>();
}

// What the other screens need from the main menu: the element to return to, and the controller
// that still lacks its link to the level choice. Both pointers are borrowed.
struct MainMenuParts {
    Element* screen;
    MainMenuController* controller;
};

// Leaves controller->MixedLevelChoice unset, since that screen does not exist yet; BuildMenuScene
// fills it in. The animations controller gets the containers, not the buttons, so a button and its
// shadow move as one.
MainMenuParts BuildMainMenu(Element* canvas) {
    Element* screen = th::Node(canvas, "MainMenu", th::AboveBanner());
    auto* controller = screen->Add<MainMenuController>();
    auto* animations = screen->Add<MainMenuAnimationsController>();
    controller->MainMenu = screen;
    controller->animationsController = animations;

    th::Logo(screen, "Logo", th::At(kTop, {0, -270}, {680, 400}), th::kTitleSize, true);

    Element* play = th::Node(screen, "PlayContainer", th::Centered({0, -90}, {480, 170}));
    play->Add<engine::Animator>();
    th::Shadow(play, {0.5f, 0.5f}, {0, 0}, {470, 150});
    engine::Button* start = th::RaisedButton(play, "StartButton", th::Centered({0, 0}, {480, 160}), th::kPlay, "PLAY",
                                             th::kPlaySize, [controller] { controller->OnClickStart(); });
    // A keyboard player starts a round with Enter, as the round's result screens go on with it.
    screen->world().input().SetSubmitsOnEnter(start->element(), true);

    // Both buttons share one animated container. They are 124 apart and 106 high, which leaves a
    // gap of 18.
    Element* rateMore = th::Node(screen, "RateMoreContainer", th::Centered({0, -360}, {480, 250}));
    rateMore->Add<engine::Animator>();
    th::RaisedButton(rateMore, "RateButton", th::Centered({0, 62}, {460, 106}), th::kRate, "RATE US", th::kButtonSize,
                     [controller] { controller->OnClickRate(); }, th::kStarIcon);
    th::RaisedButton(rateMore, "MoreQuizzesButton", th::Centered({0, -62}, {460, 106}), th::kMore, "MORE QUIZZES",
                     th::kButtonSize, [controller] { controller->OnClickMoreQuizzes(); }, th::kGridIcon);

    animations->PlayContainer = play;
    animations->RateMoreContainer = rateMore;
    return {screen, controller};
}

// The heading row of the level and category choices: a round back button, the middle, and an
// optional round button on the right.
Element* HeadingRow(Element* screen, const std::function<void()>& onBack) {
    // Makes just the row and its back button; the caller adds the middle and, if wanted, the right
    // button. The row carries the Animator, so whatever is added to it moves along.
    Element* row = th::Node(screen, "HeadingButtonContainer", th::At(kTop, {0, kHeadingY}, kHeadingSize));
    row->Add<engine::Animator>();
    th::RoundIconButton(row, "BackButton", th::At({0, 0.5f}, {46, 0}, {88, 88}), th::kBackIcon, onBack);
    return row;
}

// A category button: a raised card with an icon disc, the category's name and its level count,
// both filled in by its CategoryButton once the content is loaded.
void CategoryCard(Element* container, const std::string& categoryId, engine::Color color) {
    Element* e = th::Node(container, "CategoryButton", th::Centered({0, 0}, {580, 190}));
    engine::Image* body = th::AddSliced(e, th::kButtonSprite, th::kButtonBorder, 1, color);
    body->raycastTarget = true;
    auto* button = e->Add<engine::Button>();
    button->targetGraphic = body;
    auto* handler = e->Add<CategoryButton>();
    // The three cards have the same element name, so this id is what tells them apart. It also
    // serves as the label's text until the name is filled in.
    handler->CategoryId = categoryId;
    button->AddListener([handler] { handler->HandleClick(); });

    Element* disc = th::Node(e, "IconDisc", th::At({0, 0.5f}, {96, 8}, {112, 112}));
    th::AddImage(disc, th::kCircleSprite, engine::Color(1, 1, 1, 0.22f));
    th::AddImage(th::Node(disc, "Icon", th::Centered({0, 2}, {62, 62})), th::kStarIcon, th::kWhite)->preserveAspect = true;
    // The texts start at 176, 24 units after the disc's right edge at 96 + 56 = 152. The width 580
    // - 176 - 24 = 380 ends them at 556, 24 short of the card's edge.
    constexpr float kLeft = 176, kWidth = 580 - kLeft - 24;
    // The shadow is a second text 3 units lower, made first so that it lies beneath. Both go into
    // nameTexts, because a name set on one alone would leave the other showing the old text.
    handler->nameTexts.push_back(th::Label(e, "LabelShadow", categoryId, 38, FontStyle::Bold, th::kShadowText,
                                           th::At({0, 0.5f}, {kLeft + kWidth / 2, 23}, {kWidth, 56}),
                                           TextAnchor::MiddleLeft));
    handler->nameTexts.push_back(th::Label(e, "Label", categoryId, 38, FontStyle::Bold, th::kWhite,
                                           th::At({0, 0.5f}, {kLeft + kWidth / 2, 26}, {kWidth, 56}),
                                           TextAnchor::MiddleLeft));
    handler->levelCountText = th::Label(e, "LevelsText", "", 26, FontStyle::Regular, th::kSoftWhite,
                                        th::At({0, 0.5f}, {kLeft + kWidth / 2, -28}, {kWidth, 40}),
                                        TextAnchor::MiddleLeft);
}

// The sky and a faint statue in front of it; wider than the screen so that they can slide.
void BuildBackground(Element* canvas) {
    Element* sky = th::Background(canvas);
    sky->rect.sizeDelta = {160, 0};
    sky->Add<engine::Animator>();
    // Anchored to the bottom left corner; 240 wide around x = 110, the statue starts 10 units
    // beyond the screen's edge. It takes no taps, so it cannot block what lies behind it.
    Element* statue = th::Node(canvas, "BackgroundStatueImage", th::At({0, 0}, {110, 330}, {240, 480}));
    th::AddImage(statue, kStatueSprite, engine::Color(1, 1, 1, 0.16f))->raycastTarget = false;
    statue->Add<engine::Animator>();
    auto* mover = canvas->Add<BackgroundController>();
    mover->BackgroundImage = sky;
    mover->BackgroundStatueImage = statue;
}

}  // namespace

// Template of the level list's pool. The root is the row that the list places, and the card inside
// it carries the Animator, so an animation can move the card without disturbing the row's place.
// The handler sits on the root and is reached from the card's listener.
Element* BuildLevelButton(engine::World& world) {
    Element* root = world.Create("LevelButton");
    root->rect = th::Centered({0, 0}, {720, 108});
    auto* level = root->Add<MixedLevelButton>();

    Element* card = th::Node(root, "Button", th::Centered({0, 0}, {420, 100}));
    card->Add<engine::Animator>("level-button-hidden");
    engine::Image* body = th::AddSliced(card, th::kButtonSprite, th::kButtonBorder, 0.7f, th::kWhite);
    body->raycastTarget = true;
    // The card's parent is the level button: its badge and texts tint with the card.
    auto* button = card->Add<MultiImageButton>();
    button->targetGraphic = body;
    button->AddListener([level] { level->HandleClick(); });

    Element* badge = th::Node(card, "ButtonImage", th::Centered({-158, 3}, {84, 84}));
    // Starts with the locked picture; the handler keeps the image as buttonImage to change it.
    engine::Image* badgeImage = th::AddImage(badge, "category-images/level-locked", th::kWhite);
    badgeImage->preserveAspect = true;
    engine::Text* name = th::Label(card, "NameText", "", 32, FontStyle::Bold, th::kWhite,
                                   th::Centered({-14, 4}, {184, 84}), TextAnchor::MiddleLeft);
    engine::Text* unlocked = th::Label(card, "UnlockedText", "", th::kSmallSize, FontStyle::Regular, th::kSoftWhite,
                                       th::Centered({135, 4}, {122, 84}), TextAnchor::MiddleRight);
    level->button = card;
    level->nameText = name;
    level->unlockedText = unlocked;
    level->buttonImage = badgeImage;
    return root;
}

// Children of the canvas draw in the order they are made: the background first, then the screens,
// then the sound switch and the focus ring on top. The main menu comes before the other screens
// because they need its element for their links.
void BuildMenuScene(engine::World& world) {
    // The main menu's pictures decode on other cores while the content loads and the screens are built.
    static constexpr std::string_view kMenuSprites[] = {
        th::kBackgroundSprite, kStatueSprite,    th::kLogoBubbleSprite, th::kShadowSprite, th::kButtonSprite,
        th::kStarIcon,         th::kGridIcon,    th::kCircleSprite,     th::kBackIcon,     th::kPanelSprite,
        th::kSoundOnIcon,      th::kSoundOffIcon, th::kFocusRingSprite};
    // The list is kept by hand, so a picture added to the main menu has to be added here as well
    // to get the same head start.
    th::PreloadSprites(kMenuSprites);
    BuildManagers(world);

    Element* canvas = world.Create("Canvas");
    canvas->Add<engine::Canvas>();
    BuildBackground(canvas);

    MainMenuParts mainMenu = BuildMainMenu(canvas);

    // The level choice.
    Element* levelScreen = th::Node(canvas, "MixedLevelChoice", th::AboveBanner());
    auto* levelChoice = levelScreen->Add<MixedLevelChoiceController>();
    auto* levelAnimations = levelScreen->Add<MixedLevelChoiceAnimationsController>();
    Element* levelLogo = th::Logo(levelScreen, "LogoImage", th::At(kTop, {0, -72}, {400, 96}), 72, false);
    levelLogo->Add<engine::Animator>("visible");
    Element* levelHeading = HeadingRow(levelScreen, [levelChoice] { levelChoice->GoBack(); });
    Element* points = th::Card(levelHeading, "CategoryPointsContainerImage", th::Centered({0, 0}, {440, 96}), th::kWhite);
    Element* pointsIcon = th::Node(points, "CategoryImage", th::At({0, 0.5f}, {52, 0}, {64, 64}));
    // The gold disc, not the star on it, is what the level choice gets as its CategoryImage.
    engine::Image* pointsIconImage = th::AddImage(pointsIcon, th::kCircleSprite, th::kGold);
    th::AddImage(th::Node(pointsIcon, "Star", th::Centered({0, 1}, {38, 38})), th::kStarIcon, th::kWhite)->preserveAspect =
        true;
    // Two lines: which category's levels these are, and its points.
    engine::Text* nameText = th::Label(points, "CategoryNameText", "", 30, FontStyle::Bold, th::kInk,
                                       th::Centered({38, 18}, {336, 42}));
    engine::Text* pointsText = th::Label(points, "CategoryPointsText", "POINTS SCORED: 0", th::kSmallSize, FontStyle::Bold,
                                         th::kInk, th::Centered({38, -20}, {336, 32}));
    th::RoundIconButton(levelHeading, "HeadingButton", th::At({1, 0.5f}, {-46, 0}, {88, 88}), th::kGridIcon,
                        [levelChoice] { levelChoice->OnClickHeadingButton(); });

    engine::RectTransform scrollRect = engine::RectTransform::Stretch();
    // Leaves 265 units free at the top, for logo and heading row, and 20 at the bottom. The rect
    // is placed by its centre, so unequal margins shift it by (20 - 265) / 2 = -122.5; the float
    // divisor keeps the half.
    scrollRect.sizeDelta = {0, -(265 + 20)};
    scrollRect.anchoredPosition = {0, (20 - 265) / 2.f};
    Element* scroll = th::Node(levelScreen, "LevelScroll", scrollRect);
    th::AddImage(scroll, {}, engine::Color::Clear())->raycastTarget = true;  // catches drags between the buttons
    // Full width, fixed to the top and without height at first. It relies on fitHeight to grow
    // downwards with the rows: ten levels need 14 + 10 * 108 + 9 * 10 + 14 = 1198 units.
    engine::RectTransform contentRect;
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, 0};
    Element* levelParent = th::Node(scroll, "LevelButtonParent", contentRect);
    auto* list = levelParent->Add<engine::VerticalLayoutGroup>();
    list->spacing = 10;
    list->padding.top = 14;
    list->padding.bottom = 14;
    list->fitHeight = true;
    scroll->Add<engine::ScrollView>()->content = levelParent;

    // Stands outside LevelButtonParent, so children of the pool are not laid out as rows of the
    // list.
    auto* pool = th::Node(levelScreen, "LevelButtonPool", th::Centered({0, 0}, {0, 0}))->Add<SimpleObjectPool>();
    pool->templateElement = BuildLevelButton;

    levelChoice->MixedLevelChoice = levelScreen;
    levelChoice->MainMenu = mainMenu.screen;
    levelChoice->LogoImage = levelLogo;
    levelChoice->CategoryImage = pointsIconImage;
    levelChoice->CategoryPointsText = pointsText;
    levelChoice->CategoryNameText = nameText;
    levelChoice->CategoryPointsContainerImage = points->Get<engine::Image>();
    levelChoice->levelButtonObjectPool = pool;
    levelChoice->levelButtonParent = levelParent;
    levelChoice->animationsController = levelAnimations;
    levelAnimations->LogoImage = levelLogo;
    levelAnimations->HeadingButtonContainer = levelHeading;
    // The link back from the main menu, possible now that the level screen exists.
    mainMenu.controller->MixedLevelChoice = levelScreen;

    // The category choice.
    Element* categoryScreen = th::Node(canvas, "CategoryChoice", th::AboveBanner());
    auto* categoryChoice = categoryScreen->Add<CategoryChoiceController>();
    auto* categoryAnimations = categoryScreen->Add<CategoryChoiceAnimationsController>();
    th::Logo(categoryScreen, "Logo", th::At(kTop, {0, -72}, {400, 96}), 72, false);
    Element* categoryHeading = HeadingRow(categoryScreen, [categoryChoice] { categoryChoice->GoBack(); });
    // Without a right button the card can be wider: shifted by 46, it runs from 116 to 636 in a
    // row 660 wide, clear of the back button, which ends at 90.
    Element* headingCard = th::Card(categoryHeading, "HeadingCard", th::Centered({46, 0}, {520, 96}), th::kWhite);
    th::Label(headingCard, "HeadingText", "CHOOSE A CATEGORY", 32, FontStyle::Bold, th::kInk,
              th::Centered({0, 0}, {500, 80}));
    // Colours go by position, not by category, so reordering kCategoryChoiceIds changes a
    // category's colour.
    const engine::Color slotColors[] = {th::kPlay, th::kRate, th::kMore};
    Element* containers[3];
    for (int i = 0; i < 3; ++i) {
        // The centres lie at 150, -90 and -330. With 240 from one to the next and a height of 210,
        // the gaps are 30.
        Element* container = th::Node(categoryScreen, "Category" + std::to_string(i + 1) + "Container",
                                      th::Centered({0, 150.f - 240.f * i}, {600, 210}));
        container->Add<engine::Animator>("category-not-visible");
        th::Shadow(container, {0.5f, 0.5f}, {0, 0}, {570, 180});
        CategoryCard(container, std::string(kCategoryChoiceIds[static_cast<size_t>(i)]), slotColors[i]);
        containers[i] = container;
    }
    categoryChoice->CategoryChoice = categoryScreen;
    categoryChoice->MixedLevelChoice = levelScreen;
    categoryChoice->MainMenu = mainMenu.screen;
    categoryChoice->animationsController = categoryAnimations;
    categoryAnimations->HeadingButtonContainer = categoryHeading;
    categoryAnimations->Category1Container = containers[0];
    categoryAnimations->Category2Container = containers[1];
    categoryAnimations->Category3Container = containers[2];
    // Set here and not with the level choice's other links, because the category screen has just
    // been built.
    levelChoice->CategoryChoice = categoryScreen;

    th::SoundSwitch(canvas);
    th::FocusRing(canvas);

    // All three screens fill the same area, so just one may be active at a time. Switching these
    // off comes last, after they are built and linked.
    levelScreen->SetActive(false);
    categoryScreen->SetActive(false);
}

}  // namespace trivium
