/*
 * Checks that the image level screen lists a category's image questions as picture buttons and
 * reuses those buttons for another category, and that a button whose picture is not found shows a
 * placeholder. The screen is put together by hand: MakePictureButton is the pool's template,
 * SetCategory picks the category, and the screen's start or a call to SetupLevels turns it into
 * buttons. One test runs on a temporary copy of the fixture with a resource picture added, the
 * other on the plain fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/hosts/sdl/sdl_picture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/simple_object_pool.h"
#include "game/menus/image_level_button.h"
#include "game/menus/image_level_choice_controller.h"
#include "tests/game/data/data_host.h"

using namespace trivium;
using namespace trivium::testing_data;
namespace fs = std::filesystem;

namespace {
// The fixture content with its picture also shipped as a resource, as the game ships its flags.
struct ImageLevelAssets {
    TempFolder root;
    ImageLevelAssets() {
        fs::copy(kFixtureContent, root.path + "/content", fs::copy_options::recursive);
        // Copying a single file makes no folders, so the target folder has to exist first.
        fs::create_directories(root.path + "/resources/pictures");
        fs::copy(kFixtureContent + "/pictures/red-6x4.jpg", root.path + "/resources/pictures/red-6x4.jpg");
    }
};

// buttonImage is wired here because Setup puts the question's picture into it.
engine::Element* MakePictureButton(engine::World& w) {
    engine::Element* e = w.Create("ImageLevelButton");
    auto* button = e->Add<ImageLevelButton>();
    button->buttonImage = e->CreateChild("Picture")->Add<engine::Image>();
    return e;
}
}  // namespace

TEST(ImageLevelChoiceTest, ListsTheImageQuestionsOfTheCategoryInLoadOrderAsResourcePictures) {
    engine::InstallSdlPictureDecoder();
    // Declared before env, so the folder is still there while the host that reads from it is being
    // destroyed.
    ImageLevelAssets assets;
    DataHost env(assets.root.path);
    GameDataManager* data = env.Start();
    ASSERT_NE(data, nullptr);
    ImageLevelChoiceController* screen = nullptr;
    engine::World& w = env.host.world();
    {
        // The pool, its template and the category are all set inside this scope, before the Step
        // that starts the screen and makes it build its buttons.
        engine::World::BuildScope build(w);
        engine::Element* canvas = w.Create("Canvas");
        canvas->Add<engine::Canvas>();
        engine::Element* e = canvas->CreateChild("ImageLevelChoice");
        screen = e->Add<ImageLevelChoiceController>();
        screen->headingText = e->CreateChild("HeadingText")->Add<engine::Text>();
        screen->imageLevelButtonObjectPool = e->Add<SimpleObjectPool>();
        screen->imageLevelButtonObjectPool->templateElement = MakePictureButton;
        screen->imageLevelButtonParent = e->CreateChild("Buttons");
        screen->SetCategory(*data->GetCategory("general-1"));
    }
    env.host.Step();  // the screen builds its buttons when it starts
    EXPECT_EQ(screen->headingText->text(), "Beginner");
    std::vector<std::string> uuids;
    for (engine::Element* b : screen->imageLevelButtonGameObjects) {
        auto* button = b->Get<ImageLevelButton>();
        uuids.push_back(button->question->uuid);
        EXPECT_EQ(b->parent(), screen->imageLevelButtonParent);
        ASSERT_TRUE(engine::IsValid(button->buttonImage->picture));
        EXPECT_FALSE(button->buttonImage->picture->placeholder);
        // A width of 6 matches the 6x4 picture, so the real file was decoded.
        EXPECT_EQ(button->buttonImage->picture->width, 6);
    }
    EXPECT_EQ(uuids, (std::vector<std::string>{"image-guess-1", "image-abcd-1", "image-tf-1"}));

    // A new category changes the heading at once and the buttons at the next SetupLevels, reusing them.
    std::vector<engine::Element*> before = screen->imageLevelButtonGameObjects;
    screen->SetCategory(*data->GetCategory("general-3"));
    EXPECT_EQ(screen->imageLevelButtonGameObjects.size(), 3u);
    // The three buttons go back to the pool in list order and one is taken out again. The pool
    // gives the oldest first, so that is before[0]; the copy is needed because this call changes
    // the screen's own list.
    screen->SetupLevels();
    ASSERT_EQ(screen->imageLevelButtonGameObjects.size(), 1u);
    EXPECT_EQ(screen->imageLevelButtonGameObjects[0], before[0]) << "the longest-waiting button is reused";
    EXPECT_EQ(screen->imageLevelButtonGameObjects[0]->Get<ImageLevelButton>()->question->uuid, "image-abcd-2");
}

TEST(ImageLevelChoiceTest, AMissingResourcePictureShowsAPlaceholder) {
    engine::InstallSdlPictureDecoder();
    DataHost env;  // the fixture ships no resources/ folder
    GameDataManager* data = env.Start();
    ASSERT_NE(data, nullptr);
    engine::Element* e = MakePictureButton(env.host.world());
    auto* button = e->Get<ImageLevelButton>();
    button->Setup(data->questions.back());
    EXPECT_TRUE(button->buttonImage->picture->placeholder);
    EXPECT_TRUE(engine::Log::Contains("not found"));
}
