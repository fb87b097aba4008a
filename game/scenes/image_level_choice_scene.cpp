/*
 * Registers a scene builder that lays out a heading above a scrolling grid of picture buttons. The
 * builder creates the data manager first, then an opener holding the category id, then the screen
 * controller the opener points to. When the opener starts, it looks the id up and hands the
 * category to the controller. The controller's button pool has BuildImageLevelButton as its
 * template.
 */
#include "game/scenes/image_level_choice_scene.h"

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "game/data/game_data_manager.h"
#include "game/data/simple_object_pool.h"
#include "game/menus/image_level_button.h"
#include "game/menus/image_level_choice_controller.h"
#include "game/scenes/theme.h"

namespace trivium {
namespace {

namespace th = theme;
using engine::Element;

constexpr engine::Vec2 kCell{200, 170};
// Three columns take 3 * 200 + 2 * 20 = 640 units, within the 680-wide view.
constexpr int kColumns = 3;

// Gives the screen its category once the content is loaded, before the screen starts.
struct ImageLevelChoiceOpener : engine::Behaviour {
    ImageLevelChoiceController* screen = nullptr;
    std::string categoryId;
    void Start() override {
        const Category* category = GameDataManager::Instance ? GameDataManager::Instance->GetCategory(categoryId) : nullptr;
        // Also taken when there is no data manager; the screen is then left without a category.
        if (!category) {
            engine::Log::Warning("image level choice: no category \"" + categoryId + "\"");
            return;
        }
        screen->SetCategory(*category);
    }
};

}  // namespace

Element* BuildImageLevelButton(engine::World& world) {
    Element* root = world.Create("ImageLevelButton");
    root->rect = th::Centered({0, 0}, kCell);
    th::AddSliced(root, th::kPanelSprite, th::kPanelBorder, 0.6f, th::kWhite);
    auto* button = root->Add<ImageLevelButton>();
    Element* picture = th::Node(root, "ButtonImage", engine::RectTransform::Stretch());
    // Insets the picture by 12 units a side, leaving 176 x 146 of the card.
    picture->rect.sizeDelta = {-24, -24};
    button->buttonImage = th::AddImage(picture, "", th::kWhite);
    button->buttonImage->preserveAspect = true;
    return root;
}

void RegisterImageLevelChoiceScene(engine::World& world, std::string categoryId) {
    // The id is captured by value because the builder runs after this call's parameter is gone.
    world.scenes().Register(std::string(kImageLevelChoiceSceneName), [categoryId](engine::World& w) {
        w.Create("GameDataManager")->Add<GameDataManager>();
        auto* opener = w.Create("ImageLevelChoiceOpener")->Add<ImageLevelChoiceOpener>();
        opener->categoryId = categoryId;

        Element* canvas = w.Create("Canvas");
        canvas->Add<engine::Canvas>();
        th::Background(canvas);
        Element* screen = th::Node(canvas, "ImageLevelChoice", th::AboveBanner());
        auto* controller = screen->Add<ImageLevelChoiceController>();
        opener->screen = controller;

        Element* heading = th::Card(screen, "HeadingButtonContainer", th::At({0.5f, 1}, {0, -195}, {560, 96}), th::kWhite);
        controller->headingText = th::Label(heading, "HeadingText", "", th::kHeadingSize, engine::FontStyle::Bold,
                                            th::kInk, th::Centered({0, 0}, {560, 90}));

        // The offset is to the view's centre: 430 is half its height, so its top edge lies 260
        // below the anchor, under the heading's bottom at 195 + 48 = 243.
        Element* view = th::Node(screen, "ImageLevelScrollView", th::At({0.5f, 1}, {0, -260 - 430}, {680, 860}));
        view->Add<engine::ScrollView>();
        view->Add<engine::Image>()->color = engine::Color::Clear();  // drags anywhere on the view scroll it
        Element* content = th::Node(view, "ImageLevelButtonParent", th::At({0.5f, 1}, {0, 0}, {680, 0}));
        // Pinned by its top edge, so added rows extend the content downward.
        content->rect.pivot = {0.5f, 1};
        auto* grid = content->Add<engine::GridLayoutGroup>();
        grid->cellSize = kCell;
        grid->spacing = {20, 20};
        grid->columns = kColumns;
        grid->padding.top = 10;
        grid->padding.bottom = 10;
        // The height follows the rows: 13 pictures make 5 rows, 5 * 170 + 4 * 20 + 20 = 950, more
        // than the view's 860.
        grid->fitHeight = true;
        controller->imageLevelButtonParent = content;
        controller->imageLevelButtonObjectPool = screen->Add<SimpleObjectPool>();
        controller->imageLevelButtonObjectPool->templateElement = BuildImageLevelButton;
        th::SoundSwitch(canvas);
        th::FocusRing(canvas);
    });
}

}  // namespace trivium
