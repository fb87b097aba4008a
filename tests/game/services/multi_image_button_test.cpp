/*
 * Checks two visual helpers in small scenes built in code: a button that tints several graphics
 * together, and a controller that slides two background layers. The button tests press the centre
 * of the canvas without releasing, wait until the colour fade is over and compare the tint of
 * graphics inside and outside the button. The background test plays the project's real animation
 * file and checks both the resulting offsets and the order of the states played.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/multi_image_button.h"
#include "tests/support/engine_host.h"

using namespace engine;
using trivium::MultiImageButton;

namespace {
// The button sits on the face, while the icon, label and hidden icon are siblings of the face
// under LevelButton. Tinting them therefore depends on searching from the target graphic's parent;
// `outside` lies beyond that parent as a control.
struct ButtonScene {
    testing_support::EngineHost env;
    MultiImageButton* button = nullptr;
    Image *frame = nullptr, *icon = nullptr, *hiddenIcon = nullptr, *outside = nullptr;
    Text* label = nullptr;
    ButtonScene() {
        env.StartScene([&](Element* canvas) {
            outside = canvas->CreateChild("Outside")->Add<Image>();
            Element* level = canvas->CreateChild("LevelButton");
            // Centred and 300 by 120 in size, so the press at (360, 640) in the tests lands on the
            // face stretched over it.
            level->rect = RectTransform::At({.5f, .5f}, {0, 0}, {300, 120});
            Element* face = level->CreateChild("Button");
            face->rect = RectTransform::Stretch();
            frame = face->Add<Image>();
            icon = level->CreateChild("Icon")->Add<Image>();
            icon->raycastTarget = false;  // taps go through to the button face
            label = level->CreateChild("Name")->Add<Text>("Level 1");
            Element* hidden = level->CreateChild("Hidden");
            hiddenIcon = hidden->Add<Image>();
            hidden->SetActive(false);
            button = face->Add<MultiImageButton>();
            button->targetGraphic = frame;
            button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f);
            button->colors.fadeDuration = 0.1f;
        });
    }
};
}  // namespace

TEST(MultiImageButtonTest, TintsEveryActiveGraphicUnderTheTargetsParent) {
    ButtonScene s;
    s.env.world().input().QueuePointerDown({360, 640});
    s.env.host.Step();
    // Twice the fade time of 0.1 s, with the pointer still down, so the tint has reached its final
    // pressed colour.
    s.env.host.Advance(0.2);
    // Compared as bytes so that small float differences left by the fade do not matter.
    const Rgba8 pressed = ToBytes(Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(ToBytes(s.frame->transitionTint()), pressed);
    EXPECT_EQ(ToBytes(s.icon->transitionTint()), pressed);
    EXPECT_EQ(ToBytes(s.label->transitionTint()), pressed);
    EXPECT_EQ(ToBytes(s.hiddenIcon->transitionTint()), ToBytes(Color::White())) << "inactive when gathered";
    EXPECT_EQ(ToBytes(s.outside->transitionTint()), ToBytes(Color::White()));
    // The three are the frame, the icon and the label.
    EXPECT_EQ(s.button->Graphics().size(), 3u);
}

TEST(MultiImageButtonTest, AnotherTransitionKindIsLoggedAndDoesNothing) {
    ButtonScene s;
    // Changed after the scene is built but before the press, which is when the tint would be
    // applied.
    s.button->transition = Transition::SpriteSwap;
    s.env.world().input().QueuePointerDown({360, 640});
    s.env.host.Step();
    s.env.host.Advance(0.2);
    EXPECT_TRUE(Log::Contains("colour-tint"));
    EXPECT_EQ(ToBytes(s.icon->transitionTint()), ToBytes(Color::White()));
}

#include "engine/anim/animator.h"
#include "game/services/background_controller.h"

TEST(BackgroundControllerTest, SlidesTheBackgroundAndTheStatueByTheirStates) {
    testing_support::EngineHost env;
    // LoadFile returns a value that tests true on failure, hence ASSERT_FALSE for a successful
    // load.
    ASSERT_FALSE(env.world().animations().LoadFile(std::string(TRIVIUM_ASSETS) + "/animations.json"));
    trivium::BackgroundController* mover = nullptr;
    env.StartScene([&](Element* canvas) {
        mover = canvas->Add<trivium::BackgroundController>();
        mover->BackgroundImage = canvas->CreateChild("Background");
        mover->BackgroundImage->Add<Animator>();
        mover->BackgroundStatueImage = canvas->CreateChild("BackgroundStatueImage");
        mover->BackgroundStatueImage->Add<Animator>();
    });
    mover->MoveLeft();
    env.host.Advance(1);
    float sky = mover->BackgroundImage->animOffset.x, statue = mover->BackgroundStatueImage->animOffset.x;
    EXPECT_LT(sky, 0);
    // Both offsets are negative, so the smaller one is the longer way to the left.
    EXPECT_LT(statue, sky) << "the statue, nearer, moves further";
    mover->MoveRight();
    env.host.Advance(1);
    EXPECT_FLOAT_EQ(mover->BackgroundImage->animOffset.x, 0);
    std::vector<std::string> states;
    for (auto& r : env.driver.Animations()) states.push_back(r.state);
    // Each move plays the background's state before the statue's, and the exact list also rules
    // out extra plays.
    EXPECT_EQ(states, (std::vector<std::string>{"move-left", "move-left-statue", "move-right", "move-right-statue"}));
}
