// Keys in the engine: the topmost handler takes a key first, a held key presses once, a key press
// meets covers and the burst rule as a tap does, and the focus ring's focus moves with Tab and the arrows, is pressed
// by Enter and goes away at the next tap.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/input/focus_ring.h"
#include "engine/ui/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/engine_host.h"

using namespace engine;
using testing_support::EngineHost;

namespace {

// Records each key it is offered, taken or not, so a test can tell a handler that refused a key
// from one that was never asked. Returning true from OnKey takes the key and ends its way down.
struct KeyProbe : Component, IKeyHandler {
    std::string takes;  // the one key this handler takes
    std::vector<std::string> seen;
    bool OnKey(const KeyEvent& e) override {
        seen.push_back(e.key);
        return e.key == takes;
    }
};

class KeyInput : public ::testing::Test {
protected:
    // The listener copies the name, since the parameter is only a reference and may be gone by the
    // time of a click. The names land in clicks in the order of the presses, so a test can check
    // which button was pressed as well as how often.
    Button* MakeButton(Element* parent, const std::string& name, Vec2 pos) {
        Element* e = parent->CreateChild(name);
        e->rect = RectTransform::At({.5f, .5f}, pos, {200, 100});
        e->Add<Image>();
        auto* b = e->Add<Button>();
        b->AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    InputSystem& input() { return env.world().input(); }
    // Turns a null focus into text that can be compared, so the tests need no null check of their
    // own.
    std::string Focused() { return input().focused() ? input().focused()->name() : ""; }
    EngineHost env;
    std::vector<std::string> clicks;
};

TEST_F(KeyInput, TheTopmostHandlerIsAskedFirstAndAHeldKeyPressesOnce) {
    KeyProbe *below = nullptr, *above = nullptr;
    env.StartScene([&](Element* canvas) {
        below = canvas->CreateChild("Below")->Add<KeyProbe>();
        // The later sibling lies on top, so this probe is asked before the one created above it in
        // the code.
        above = canvas->CreateChild("Above")->Add<KeyProbe>();
        // A character, not a one-letter string: g++ 12 at -O3 warns falsely (-Wrestrict, GCC bug 105329) on those.
        below->takes = '1';
        above->takes = '2';
    });
    ASSERT_TRUE(env.driver.Key("1"));
    ASSERT_TRUE(env.driver.Key("2"));
    // The probe above refuses "1", which then goes on to the one below, and takes "2" itself.
    EXPECT_EQ(above->seen, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(below->seen, std::vector<std::string>{"1"}) << "the key taken above never reaches below";

    // Auto-repeat: downs without an up in between.
    input().QueueKeyDown({"2", "2", false, {}});
    // The repeat comes once within the same frame and once in a later one; neither may count,
    // because no key up has arrived yet. With the two keys from before, the probe above ends at 2
    // + 1 = 3.
    input().QueueKeyDown({"2", "2", false, {}});
    env.driver.Step();
    input().QueueKeyDown({"2", "2", false, {}});
    input().QueueKeyUp("2");
    env.driver.Step();
    EXPECT_EQ(above->seen.size(), 3u) << "a held key presses once";
}

TEST_F(KeyInput, AKeyPressMeetsACoverAsATapWould) {
    Element* cover = nullptr;
    Button* ok = nullptr;
    env.StartScene([&](Element* canvas) {
        ok = MakeButton(canvas, "OkButton", {0, 0});
        cover = canvas->CreateChild("Cover");
        cover->rect = RectTransform::Stretch();
        cover->Add<Image>()->color = Color::Clear();
    });
    // Press answers whether the element could be pressed. The cover is clear but still blocks it,
    // as it would a tap.
    EXPECT_FALSE(input().Press(ok->element()));
    EXPECT_TRUE(clicks.empty());
    cover->SetActive(false);
    EXPECT_TRUE(input().Press(ok->element()));
    ok->SetInteractable(false);
    // The result is left unread here: what matters is that clicks still holds just the one press
    // from before.
    input().Press(ok->element());
    EXPECT_EQ(clicks, std::vector<std::string>{"OkButton"}) << "a button that takes no tap takes no key";
}

TEST_F(KeyInput, TabAndArrowsMoveTheFocusEnterPressesItAndATapHidesIt) {
    env.StartScene([&](Element* canvas) {
        MakeButton(canvas, "TopLeft", {-200, 300});
        MakeButton(canvas, "TopRight", {200, 300});
        MakeButton(canvas, "Bottom", {0, -300});
    });
    EXPECT_EQ(Focused(), "") << "no ring before a key";
    struct Step {
        const char* key;
        // Tab follows reading order and wraps round at both ends: from Bottom to TopLeft, and with
        // shift from TopLeft back to Bottom. Up from Bottom has two buttons equally far to the
        // side, 200 each way, and goes to TopLeft. Arrows don't wrap, so the second "down" stays
        // on Bottom.
        const char* focused;
    } steps[] = {{"tab", "TopLeft"}, {"tab", "TopRight"}, {"tab", "Bottom"}, {"tab", "TopLeft"},
                 {"shift+tab", "Bottom"}, {"up", "TopLeft"}, {"right", "TopRight"}, {"down", "Bottom"}, {"down", "Bottom"}};
    for (const Step& s : steps) {
        env.driver.Key(s.key);
        EXPECT_EQ(Focused(), s.focused) << "after " << s.key;
    }
    env.driver.Key("enter");
    // Space presses the focused button just as Enter does, hence two clicks on Bottom.
    env.driver.Key("space");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Bottom", "Bottom"}));

    ASSERT_TRUE(env.driver.Tap("TopLeft"));
    EXPECT_EQ(Focused(), "") << "a tap hides the ring";
    env.driver.Key("enter");
    // The third click is the tap on TopLeft; no button in this scene is marked to submit on Enter.
    EXPECT_EQ(clicks.size(), 3u) << "Enter without a ring presses nothing here";
    env.driver.Key("down");
    EXPECT_EQ(Focused(), "Bottom") << "the first key shows the ring where it was";
}

TEST_F(KeyInput, EnterWithoutARingPressesTheTopmostMainButtonThatATapReaches) {
    Element* cover = nullptr;
    env.StartScene([&](Element* canvas) {
        Button* first = MakeButton(canvas, "First", {0, 200});
        Button* second = MakeButton(canvas, "Second", {0, -200});
        cover = canvas->CreateChild("Cover");
        // The cover reaches from -300 to -100 in y and so hides all of Second, which spans -250 to
        // -150, while First at 200 stays free. Second is the later sibling and would win if the
        // cover were not there.
        cover->rect = RectTransform::At({.5f, .5f}, {0, -200}, {300, 200});
        cover->Add<Image>();
        input().SetSubmitsOnEnter(first->element(), true);
        input().SetSubmitsOnEnter(second->element(), true);
    });
    env.driver.Key("enter");
    cover->SetActive(false);
    env.driver.Advance(InputSystem::kBurstSeconds);  // a burst of Enter would not press what it uncovered
    env.driver.Key("enter");
    EXPECT_EQ(clicks, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(KeyInput, TheRingStandsOverTheFocusedButtonAndTakesNoTap) {
    Element* ring = nullptr;
    env.StartScene([&](Element* canvas) {
        MakeButton(canvas, "OkButton", {100, -200});
        Element* holder = canvas->CreateChild("FocusRing");
        holder->rect = RectTransform::Stretch();
        ring = holder->CreateChild("Ring");
        ring->Add<Image>();  // not a raycast target
        holder->Add<FocusRing>()->margin = 10;
    });
    // Gives the FocusRing component a frame to act before the ring's state is read.
    env.driver.Step();
    EXPECT_FALSE(ring->activeSelf()) << "no ring before a key";
    env.driver.Key("tab");
    ASSERT_TRUE(ring->activeSelf());
    // The ring and the button have different parents, so both are measured in canvas space to be
    // comparable. A margin of 10 on each side makes the 200 x 100 button's ring 220 x 120.
    const Rect r = ComputeFrame(ring).CanvasRect();
    const Rect b = ComputeFrame(env.world().Find("OkButton")).CanvasRect();
    EXPECT_NEAR(r.x, b.x - 10, 1e-3);
    EXPECT_NEAR(r.y, b.y - 10, 1e-3);
    EXPECT_NEAR(r.w, b.w + 20, 1e-3);
    EXPECT_NEAR(r.h, b.h + 20, 1e-3);
    ASSERT_TRUE(env.driver.Tap("OkButton"));
    EXPECT_EQ(clicks, std::vector<std::string>{"OkButton"}) << "the ring over the button took the tap";
    EXPECT_FALSE(ring->activeSelf()) << "a tap hides the ring";
}

TEST_F(KeyInput, AKeyPressedAgainWithinItsBurstNeverPressesWhatTheBurstShowed) {
    // Enter on the result screen's main button swaps in the next screen's, in the same spot.
    env.StartScene([&](Element* canvas) {
        Button* ok = MakeButton(canvas, "OkButton", {0, 0});
        Button* next = MakeButton(canvas, "NextButton", {0, 0});
        next->element()->SetActive(false);
        ok->AddListener([ok, next] {
            ok->element()->SetActive(false);
            next->element()->SetActive(true);
        });
        // Both buttons submit on Enter, so only the burst rule keeps the next Enter from pressing
        // NextButton once it appears.
        input().SetSubmitsOnEnter(ok->element(), true);
        input().SetSubmitsOnEnter(next->element(), true);
    });
    env.driver.Advance(1);
    env.driver.Key("enter");
    // Each gap of 0.4 s keeps the burst going, so the last Enter still belongs to it 0.8 s after
    // the first.
    for (int i = 0; i < 2; ++i) {
        env.driver.Advance(0.4);
        env.driver.Key("enter");
    }
    EXPECT_EQ(clicks, std::vector<std::string>{"OkButton"}) << "Enter held down in bursts pressed the next screen";
    // Another key is a burst of its own, taken at once.
    env.driver.Key("tab");
    // Tab has put the ring on NextButton, and Space presses it although Enter's burst has just
    // been running.
    env.driver.Key("space");
    EXPECT_EQ(clicks, (std::vector<std::string>{"OkButton", "NextButton"}));
    env.driver.Advance(InputSystem::kBurstSeconds);
    env.driver.Key("enter");
    EXPECT_EQ(clicks.size(), 3u) << "Enter after a pause begins a burst of its own";
}

}  // namespace

namespace {

class KeyFocus : public KeyInput {};

TEST_F(KeyFocus, TheFirstTabAndEnterGoToTheScreensMainButtonNotTheFirstInReadingOrder) {
    Button* play = nullptr;
    env.StartScene([&](Element* canvas) {
        MakeButton(canvas, "SoundSwitch", {-200, 400});
        play = MakeButton(canvas, "PlayButton", {0, 0});
        MakeButton(canvas, "RateButton", {0, -300});
        // SetMainButton only says where the focus goes first. Unlike SetSubmitsOnEnter, it doesn't
        // let Enter press the button while no ring is shown.
        input().SetMainButton(play->element(), true);
    });
    env.driver.Key("enter");
    EXPECT_EQ(Focused(), "PlayButton") << "Enter with no ring shows it on the main button";
    EXPECT_TRUE(clicks.empty()) << "a main button that does not submit is not pressed unseen";
    env.driver.Key("enter");
    EXPECT_EQ(clicks, std::vector<std::string>{"PlayButton"});

    // Reading order here is SoundSwitch, PlayButton, RateButton. The Tab after this tap starts
    // from the main button, neither from the top of that order nor from the button tapped.
    ASSERT_TRUE(env.driver.Tap("RateButton"));
    clicks.clear();
    env.driver.Key("tab");
    EXPECT_EQ(Focused(), "PlayButton") << "the first Tab after a tap";
    env.driver.Key("tab");
    EXPECT_EQ(Focused(), "RateButton") << "Tab goes on in reading order from there";
}

TEST_F(KeyFocus, TheFocusLeavesACoveredOrHiddenButtonForTheTopScreensMainOrFirstButton) {
    Element *card = nullptr, *popup = nullptr;
    Button *next = nullptr, *close = nullptr;
    env.StartScene([&](Element* canvas) {
        MakeButton(canvas, "Answer", {0, 300});
        MakeButton(canvas, "Hint", {0, -500});
        card = canvas->CreateChild("ResultCard");
        // The card spans -50 to 450 in y, which covers Answer at 300 but leaves Hint at -500 free.
        // The focus therefore has to go to the card although a button of the screen below can
        // still be reached.
        card->rect = RectTransform::At({.5f, .5f}, {0, 200}, {600, 500});
        card->Add<Image>();
        MakeButton(card, "Explain", {0, 150});
        next = MakeButton(card, "NextButton", {0, -150});
        // The submit mark also makes this the card's main button for the focus; without it Explain
        // would come first in reading order.
        input().SetSubmitsOnEnter(next->element(), true);
        popup = canvas->CreateChild("Popup");
        popup->rect = RectTransform::Stretch();
        popup->Add<Image>();
        close = MakeButton(popup, "CloseButton", {0, 0});
        card->SetActive(false);
        popup->SetActive(false);
    });
    env.driver.Key("tab");
    ASSERT_EQ(Focused(), "Answer");
    card->SetActive(true);
    // The focus moves during a frame, without a key, so each change of what is shown needs a step
    // before it is checked.
    env.driver.Step();
    EXPECT_EQ(Focused(), "NextButton") << "the card covers the answer: its main button takes the focus";
    card->SetActive(false);
    popup->SetActive(true);
    env.driver.Step();
    EXPECT_EQ(Focused(), "CloseButton") << "the focused button hid: the popup's first button";
    popup->SetActive(false);
    env.driver.Step();
    EXPECT_EQ(Focused(), "Answer") << "back on the screen below";
    (void)close;
}

// A list longer than its view: every entry is reached by keys, scrolled into view, and the ring
// is never drawn over what lies outside the view.
TEST_F(KeyFocus, KeysReachEveryEntryOfAScrolledListAndTheRingStaysInsideIt) {
    Element *view = nullptr, *ring = nullptr;
    std::vector<Element*> entries;
    env.StartScene([&](Element* canvas) {
        view = canvas->CreateChild("List");
        view->rect = RectTransform::At({.5f, .5f}, {0, 0}, {400, 360});
        view->Add<Image>();
        Element* content = view->CreateChild("Content");
        // Eight rows of 120 make 960 units in a view of 360, so three rows show at a time. With
        // its pivot on the top edge, the content starts level with the top of the view.
        content->rect = RectTransform::At({.5f, 1}, {0, 0}, {400, 8 * 120.f});
        content->rect.pivot = {.5f, 1};
        view->Add<ScrollView>();
        for (int i = 0; i < 8; ++i) {
            Button* b = MakeButton(content, "Entry" + std::to_string(i + 1), {0, 0});
            // Replaces the rect set by MakeButton. Row i is centred 60 + 120 * i below the
            // content's top: Entry8 at 900, reaching from 850 to 950, far below the 360 in view.
            b->element()->rect = RectTransform::At({.5f, 1}, {0, -60.f - 120.f * i}, {360, 100});
            entries.push_back(b->element());
        }
        Element* holder = canvas->CreateChild("FocusRing");
        holder->rect = RectTransform::Stretch();
        ring = holder->CreateChild("Ring");
        ring->Add<Image>();
        holder->Add<FocusRing>()->margin = 8;
    });
    const Rect shown = ComputeFrame(view).CanvasRect();
    ASSERT_FALSE(input().Reachable(entries[7])) << "the list does not scroll: nothing to test";
    env.driver.Key("tab");
    for (int i = 1; i < 8; ++i) {
        env.driver.Key("down");
        ASSERT_EQ(Focused(), entries[static_cast<size_t>(i)]->name()) << "after " << i << " Down";
        // The focus is already right after the key, but the ring is measured only after one more
        // frame.
        env.driver.Step();
        ASSERT_TRUE(ring->activeSelf()) << "entry " << i + 1;
        const Rect r = ComputeFrame(ring).CanvasRect();
        // The ring is 100 + 2 * 8 = 116 high, so scrolling must leave room for the margin too. For
        // Entry8 it spans 842 to 958, still inside the content's 960. Half a unit is allowed for
        // rounding.
        EXPECT_TRUE(r.y >= shown.y - 0.5f && r.y + r.h <= shown.y + shown.h + 0.5f)
            << "the ring of entry " << i + 1 << " stands outside the list's view";
    }
    env.driver.Key("enter");
    EXPECT_EQ(clicks, std::vector<std::string>{"Entry8"});

    // The wheel takes the focused entry out of view: the ring goes with it.
    view->Get<ScrollView>()->ScrollToTop();
    env.driver.Step();
    EXPECT_FALSE(ring->activeSelf()) << "the ring is drawn outside the list";
    // A key handler's press of an entry scrolled away scrolls it into view and takes it.
    ASSERT_FALSE(input().Reachable(entries[6]));
    EXPECT_TRUE(input().Press(entries[6]));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Entry8", "Entry7"}));
}

}  // namespace
