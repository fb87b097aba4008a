/*
 * Follows one button through press, release and disabling to show that its state tint fades
 * separately from the colour the game sets. What is drawn is the product of the two.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/support/engine_host.h"

using namespace engine;

TEST(ButtonTest, ColourTintCrossFadesTheTintAndNeverTheGraphicsOwnColour) {
    testing_support::EngineHost env;
    Image* img = nullptr;
    Button* b = nullptr;
    env.StartScene([&](Element* canvas) {
        Element* e = canvas->CreateChild("B");
        // Centred on the canvas, so the pointer position (360, 640) used below is the button's
        // middle.
        e->rect = RectTransform::At({.5f, .5f}, {0, 0}, {200, 100});
        img = e->Add<Image>();
        b = e->Add<Button>();
        b->colors.pressedColor = Color(0.5f, 0.5f, 0.5f);
        b->colors.disabledColor = Color(1, 1, 1, 0.5f);
        b->colors.fadeDuration = 0.1f;
    });
    img->color = *ParseHtmlColor("#009030");  // the game marks the answer green
    env.world().input().QueuePointerDown({360, 640});
    // The press is only queued until a step handles it, so it is taken in before time is advanced.
    env.host.Step();
    // Twice the fade duration, so the tint has arrived.
    env.host.Advance(0.2);
    EXPECT_EQ(ToBytes(img->transitionTint()), ToBytes(Color(0.5f, 0.5f, 0.5f)));
    // Each channel is halved: green 0x90 = 144 becomes 72.
    EXPECT_EQ(ToBytes(img->DrawColor()), ToBytes(Color(0, 0x90 / 255.f * 0.5f, 0x30 / 255.f * 0.5f)));
    env.world().input().QueuePointerUp({360, 640});
    env.host.Advance(0.2);
    EXPECT_EQ(ToBytes(img->color), ToBytes(*ParseHtmlColor("#009030"))) << "the graphic keeps its own colour";
    EXPECT_EQ(ToBytes(img->DrawColor()), ToBytes(*ParseHtmlColor("#009030")));

    b->SetInteractable(false);
    // Half of the 0.1 second fade from alpha 1 to 0.5, so the value is still between the two.
    env.host.Advance(0.05);
    float halfway = img->transitionTint().a;
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 1.f);
    // The fade ignores the time scale.
    env.world().time().SetTimeScale(0);
    env.host.Advance(0.2);
    EXPECT_FLOAT_EQ(img->transitionTint().a, 0.5f);
}
