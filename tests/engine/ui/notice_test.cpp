/*
 * Checks that a notice appears over the game, lets taps through, outlives a scene change and goes
 * away by itself. Show is static, so the tests look for the result by element name in the running
 * world after the host has stepped.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/notice.h"
#include "engine/ui/text.h"
#include "tests/support/engine_host.h"

using namespace engine;

// A button right under the notice: whether it still gets the tap tells whether the notice blocks.
struct NoticeScene {
    NoticeScene() {
        // An empty scene, registered up front so that a test can load it while a notice is
        // showing.
        env.RegisterScene("Other", [](Element*) {});
        env.StartScene([&](Element* canvas) {
            Element* e = canvas->CreateChild("Under");
            // Covers the whole canvas, so a tap at the notice's centre is also over the button,
            // wherever the notice is placed.
            e->rect = RectTransform::Stretch();
            e->Add<Image>();
            e->Add<Button>()->AddListener([this] { ++taps; });
        });
    }
    bool Shown() { return env.driver.IsVisible("NoticePanel"); }
    testing_support::EngineHost env;
    int taps = 0;
};

TEST(NoticeTest, ShowsForAFewSecondsOverEveryCanvasWithoutTakingTaps) {
    NoticeScene s;
    Notice::Show("Progress could not be saved: disk full");
    s.env.host.Step();
    ASSERT_TRUE(s.Shown());
    EXPECT_EQ(s.env.world().Find("NoticeText")->Get<Text>()->text(), "Progress could not be saved: disk full");

    auto centre = s.env.driver.CenterOf("NoticePanel");
    ASSERT_TRUE(centre.has_value());
    s.env.driver.TapAt(*centre);
    EXPECT_EQ(s.taps, 1) << "the tap went through the notice to the game";

    // It stays when a scene is loaded, and the clock's scale does not stretch it.
    s.env.world().time().SetTimeScale(0);
    s.env.world().scenes().LoadScene("Other");
    s.env.host.Advance(Notice::kShownSeconds - 0.5);
    EXPECT_TRUE(s.Shown());
    // 0.5 short and then 0.6 more ends 0.1 seconds past the limit, with the time scale still at 0.
    s.env.host.Advance(0.6);
    EXPECT_FALSE(s.Shown());
}

TEST(NoticeTest, ANewMessageReplacesTheShownOneAndStartsItsTimeAgain) {
    NoticeScene s;
    Notice::Show("first");
    s.env.host.Advance(Notice::kShownSeconds - 1);
    Notice::Show("second");
    // The first message had one second left. The notice is still there after this longer wait only
    // because the second Show restarted the time.
    s.env.host.Advance(Notice::kShownSeconds - 0.5);
    ASSERT_TRUE(s.Shown());
    EXPECT_EQ(s.env.world().Find("NoticeText")->Get<Text>()->text(), "second");
    int notices = 0;
    // Counts over all roots, since a second element of the same name would go unnoticed by a
    // lookup.
    for (const auto& root : s.env.world().roots()) notices += root->name() == "Notice";
    EXPECT_EQ(notices, 1) << "one notice element, reused";
}
