// The accessibility tree: what it lists of a screen (texts, named buttons, and nothing hidden,
// covered or faded out), in reading order, with places and the input system's own answer on
// presses; and presses and focus from outside the canvas going through the press path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/element.h"
#include "engine/input/accessibility_tree.h"
#include "engine/input/input_system.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/engine_host.h"

using namespace engine;
using testing_support::EngineHost;

namespace {

// Builds a 200 x 100 button that adds its name to clicks when pressed. The listener copies the
// name but refers to clicks, so that vector has to live for as long as the button can be pressed.
// With an empty label no text child is made, and the button has no text to take a name from.
Element* MakeButton(Element* parent, const std::string& name, Vec2 pos, std::vector<std::string>& clicks,
                    const std::string& label = {}) {
    Element* e = parent->CreateChild(name);
    e->rect = RectTransform::At({.5f, .5f}, pos, {200, 100});
    e->Add<Image>();
    e->Add<Button>()->AddListener([&clicks, name] { clicks.push_back(name); });
    if (!label.empty()) {
        Element* l = e->CreateChild("Label");
        l->rect = RectTransform::Stretch();
        l->Add<Text>()->SetText(label);
    }
    return e;
}

Element* MakeText(Element* parent, const std::string& name, Vec2 pos, const std::string& text) {
    Element* e = parent->CreateChild(name);
    e->rect = RectTransform::At({.5f, .5f}, pos, {400, 60});
    auto* t = e->Add<Text>();
    t->SetText(text);
    // Keeps pointers passing through the text, so a text lying over a button does not count as
    // covering it.
    t->raycastTarget = false;
    return e;
}

// The names are looked up by the role's number, so this list must keep the order of
// AccessibleRole. A labelled button that can be pressed reads: button "Yes" presses.
std::string Describe(const AccessibleNode& n) {
    const char* roles[] = {"auto", "button", "text", "heading", "image", "status", "ignored"};
    return std::string(roles[static_cast<int>(n.role)]) + " \"" + n.name + "\"" + (n.takesPresses ? " presses" : "");
}

std::vector<std::string> Describe(const std::vector<AccessibleNode>& nodes) {
    std::vector<std::string> out;
    for (auto& n : nodes) out.push_back(Describe(n));
    return out;
}

class AccessibilityTreeTest : public ::testing::Test {
protected:
    InputSystem& input() { return env.world().input(); }
    // Builds a fresh list from the world on each call and keeps nothing between calls, unlike
    // AccessibilityTree.
    std::vector<AccessibleNode> Nodes() { return BuildAccessibleNodes(env.world()); }
    // The result points into the vector passed in, so it ends when that vector is reassigned or
    // destroyed. If names repeat, the first match is returned, and null means none.
    static const AccessibleNode* Named(const std::vector<AccessibleNode>& nodes, const std::string& name) {
        auto it = std::find_if(nodes.begin(), nodes.end(), [&](auto& n) { return n.name == name; });
        return it == nodes.end() ? nullptr : &*it;
    }
    EngineHost env;
    std::vector<std::string> clicks;
};

TEST_F(AccessibilityTreeTest, ListsWhatASightedPlayerSeesInReadingOrder) {
    env.StartScene([&](Element* canvas) {
        // Built out of reading order on purpose: the list reads top to bottom, left to right.
        MakeButton(canvas, "Right", {150, -200}, clicks, "No");
        MakeButton(canvas, "Left", {-150, -200}, clicks, "Yes");
        MakeText(canvas, "Title", {0, 400}, "Is the sky blue?")->Add<Accessible>(AccessibleRole::Heading);
        // This button has no label, so its name comes from a function that is asked when the list
        // is built.
        MakeButton(canvas, "SoundButton", {250, 560}, clicks)->Add<Accessible>()->nameNow = [] { return "Sound on"; };
        MakeButton(canvas, "Hidden", {0, 0}, clicks, "Hidden")->SetActive(false);
        MakeText(canvas, "Faded", {0, 100}, "Faded")->alpha = 0;
        MakeText(canvas, "Decoration", {0, 200}, "***")->Add<Accessible>(AccessibleRole::Ignored);
        Element* slots = canvas->CreateChild("Slots");
        slots->rect = RectTransform::At({.5f, .5f}, {0, 0}, {400, 80});
        // The group speaks for its children, so the letter in Slot1 does not appear as a text of
        // its own.
        slots->Add<Accessible>(AccessibleRole::Text, "3 letters, 1 filled: A, blank, blank")->coversChildren = true;
        MakeText(slots, "Slot1", {-100, 0}, "A");
    });
    // Sorted by height: 560, 400, 0, then the two at -200 from left to right. The hidden, faded
    // and ignored elements are missing.
    EXPECT_EQ(Describe(Nodes()), (std::vector<std::string>{
                                     "button \"Sound on\" presses",
                                     "heading \"Is the sky blue?\"",
                                     "text \"3 letters, 1 filled: A, blank, blank\"",
                                     "button \"Yes\" presses",
                                     "button \"No\" presses",
                                 }));
    const auto nodes = Nodes();
    const AccessibleNode* yes = Named(nodes, "Yes");
    ASSERT_TRUE(yes);
    // Screen-style place: the button's centre is 200 units below the canvas's.
    EXPECT_EQ(yes->place, (Rect{360 - 150 - 100, 640 + 200 - 50, 200, 100}));
}

TEST_F(AccessibilityTreeTest, CoveredElementsAreLeftOutAndReturnWhenTheCoverGoes) {
    Element* cover = nullptr;
    env.StartScene([&](Element* canvas) {
        MakeText(canvas, "Question", {0, 300}, "Question below");
        MakeButton(canvas, "Answer", {0, 0}, clicks, "Answer");
        cover = canvas->CreateChild("Popup");
        cover->rect = RectTransform::Stretch();
        // A fully transparent image still covers what lies below it, so the question and the
        // answer must leave the list although they could be seen through it.
        cover->Add<Image>()->color = Color::Clear();
        MakeButton(cover, "Close", {0, -400}, clicks, "Close");
    });
    EXPECT_EQ(Describe(Nodes()), std::vector<std::string>{"button \"Close\" presses"});
    cover->SetActive(false);
    // Puts the check past the burst time, since Answer is expected to take presses again.
    env.driver.Advance(InputSystem::kBurstSeconds);
    EXPECT_EQ(Describe(Nodes()), (std::vector<std::string>{"text \"Question below\"", "button \"Answer\" presses"}));
}

TEST_F(AccessibilityTreeTest, TakesPressesIsTheInputSystemsOwnAnswer) {
    Element* next = nullptr;
    env.StartScene([&](Element* canvas) {
        Element* first = MakeButton(canvas, "First", {0, 0}, clicks, "First");
        next = MakeButton(canvas, "Second", {0, 0}, clicks, "Second");
        next->SetActive(false);
        // Runs in the same click as the listener from MakeButton and puts the second button
        // exactly where the first one was.
        canvas->Find("First")->Get<Button>()->AddListener([first, &next] {
            first->SetActive(false);
            next->SetActive(true);
        });
    });
    env.driver.Advance(1);
    ASSERT_TRUE(env.driver.Tap("First"));
    // The tap swapped the buttons in one spot: the second is listed, but a press now would be
    // part of the same burst, so it is unavailable until the input system would take it.
    auto nodes = Nodes();
    ASSERT_TRUE(Named(nodes, "Second"));
    // The node has to agree with the input system, and the next line pins the value itself, so the
    // two cannot pass by both being wrong.
    EXPECT_EQ(Named(nodes, "Second")->takesPresses, input().AcceptsPressesNow(next));
    EXPECT_FALSE(Named(nodes, "Second")->takesPresses);
    // Tells a refusal that will pass from one that lasts: the button is not pressable yet but is
    // only waiting.
    EXPECT_TRUE(Named(nodes, "Second")->heldBack) << "held back by the burst, not for good";
    ASSERT_TRUE(env.driver.StepUntilTakesPresses("Second"));
    nodes = Nodes();
    EXPECT_TRUE(Named(nodes, "Second")->takesPresses);
}

TEST_F(AccessibilityTreeTest, IdsStayWhileAnElementLivesAndFindLeadsBackToIt) {
    Element* a = nullptr;
    env.StartScene([&](Element* canvas) { a = MakeButton(canvas, "A", {0, 0}, clicks, "A"); });
    AccessibilityTree tree(env.world());
    EXPECT_TRUE(tree.Update());
    // Update returns true only when the list differs from the one before, so a caller can publish
    // on true alone.
    EXPECT_FALSE(tree.Update()) << "nothing changed, nothing to publish";
    const uint64_t id = tree.nodes().at(0).id;
    EXPECT_EQ(tree.Find(id), a);
    // Changes the button's name through its label; the id must not follow the name.
    a->Get<Button>()->element()->Find("Label")->Get<Text>()->SetText("B");
    EXPECT_TRUE(tree.Update());
    EXPECT_EQ(tree.nodes().at(0).id, id);
    a->Destroy();
    // Lets the destruction take effect before a button with the same name and place is made, so an
    // id built from either would be caught here.
    env.driver.Step();
    Element* b = MakeButton(env.world().Find("Canvas"), "A", {0, 0}, clicks, "A");
    env.driver.Advance(1);
    EXPECT_TRUE(tree.Update());
    ASSERT_EQ(tree.nodes().size(), 1u);
    EXPECT_NE(tree.nodes()[0].id, id) << "a new element is a new node, wherever it lies";
    // An id kept from an earlier list leads to null once its element is gone, and never to the
    // button that replaced it.
    EXPECT_EQ(tree.Find(id), nullptr);
    EXPECT_EQ(tree.Find(tree.nodes()[0].id), b);
}

TEST_F(AccessibilityTreeTest, PressesFromOutsideMeetCoversAndTheBurstRule) {
    Element *answer = nullptr, *cover = nullptr, *next = nullptr;
    env.StartScene([&](Element* canvas) {
        answer = MakeButton(canvas, "Answer", {0, 0}, clicks, "Answer");
        next = MakeButton(canvas, "Next", {0, 0}, clicks, "Next");
        next->SetActive(false);
        // The first press swaps the buttons in one spot, which sets up the second press below.
        answer->Get<Button>()->AddListener([&] {
            answer->SetActive(false);
            next->SetActive(true);
        });
        cover = canvas->CreateChild("Cover");
        cover->rect = RectTransform::Stretch();
        cover->Add<Image>()->color = Color::Clear();
    });
    env.driver.Advance(1);
    // A queued press waits for the next step and is judged there, so the transparent cover stops
    // it as it would stop a finger.
    input().QueuePress(answer);
    env.driver.Step();
    EXPECT_TRUE(clicks.empty()) << "covered";

    cover->SetActive(false);
    env.driver.Advance(1);
    input().QueuePress(answer);
    EXPECT_TRUE(input().HasPendingWork()) << "a queued press wakes a resting loop";
    env.driver.Step();
    input().QueuePress(next);  // a second activation straight after, on the button the first showed
    env.driver.Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Answer"}) << "the second press is part of the first one's burst";
    // Once the burst time has passed, the same press on the same button is taken.
    env.driver.Advance(InputSystem::kBurstSeconds);
    input().QueuePress(next);
    env.driver.Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Answer", "Next"}));

    // A press queued for an element destroyed before the frame reaches nothing.
    Element* gone = MakeButton(env.world().Find("Canvas"), "Gone", {0, 300}, clicks, "Gone");
    env.driver.Advance(1);
    input().QueuePress(gone);
    gone->Destroy();
    // The first step is the one that would have delivered the press. The second shows that it does
    // not turn up a frame later either.
    env.driver.Step();
    env.driver.Step();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(AccessibilityTreeTest, FocusFromOutsideStopsOnlyWhereTheRingMay) {
    Element *a = nullptr, *b = nullptr, *covered = nullptr;
    env.StartScene([&](Element* canvas) {
        a = MakeButton(canvas, "A", {-150, 0}, clicks, "A");
        b = MakeButton(canvas, "B", {150, 0}, clicks, "B");
        covered = MakeButton(canvas, "Covered", {0, -400}, clicks, "Covered");
        Element* cover = canvas->CreateChild("Cover");
        // The cover spans y from -500 to -300 and so hides all of Covered, which spans -450 to
        // -350. A and B lie at y 0 and stay free.
        cover->rect = RectTransform::At({.5f, .5f}, {0, -400}, {300, 200});
        cover->Add<Image>();
    });
    input().QueueFocus(b);
    env.driver.Step();
    EXPECT_EQ(input().focused(), b);
    auto nodes = Nodes();
    ASSERT_TRUE(Named(nodes, "B"));
    EXPECT_TRUE(Named(nodes, "B")->focused);
    // A refused request leaves the focus where it was and does not clear it.
    input().QueueFocus(covered);
    env.driver.Step();
    EXPECT_EQ(input().focused(), b) << "a covered button never takes the focus";
    // Goes through the keyboard to show that a focus set from outside works like any other: Enter
    // presses B.
    ASSERT_TRUE(env.driver.Key("enter"));
    EXPECT_EQ(clicks, std::vector<std::string>{"B"}) << "Enter presses the focus, once";
    (void)a;
}

}  // namespace
