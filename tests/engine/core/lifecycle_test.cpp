/*
 * Runs small scenes on an EngineHost and checks when components wake, start, go disabled and die,
 * and how elements are found and reparented. Recorder components report each callback through
 * Note, which appends to the vector g_events points at. The fixture aims that pointer at its own
 * list for the length of one test, so a test can compare the list with the exact sequence it
 * expects. Several tests clear the list once their scene is up, so that the comparison covers only
 * the step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer.h"
#include "engine/ui/image.h"
#include "tests/support/engine_host.h"

using namespace engine;
using testing_support::EngineHost;

namespace {
std::vector<std::string>* g_events = nullptr;
void Note(const std::string& s) {
    if (g_events) g_events->push_back(s);
}

// Implements IPointerDownHandler as well as Behaviour, so a tap lands in the same list as the
// lifecycle callbacks and their relative order can be checked.
struct Recorder : Behaviour, IPointerDownHandler {
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    void Awake() override { Note(name + ".Awake"); }
    void OnEnable() override { Note(name + ".OnEnable"); }
    void Start() override { Note(name + ".Start"); }
    void OnDisable() override { Note(name + ".OnDisable"); }
    void OnDestroy() override { Note(name + ".OnDestroy"); }
    void OnPointerDown(const PointerEvent&) override { Note(name + ".Down"); }
};

// A long-lived manager: the first copy becomes the instance, later copies remove themselves.
struct Manager : Behaviour {
    static inline Manager* Instance = nullptr;
    int data = 0;
    bool started = false;
    void Awake() override {
        // A later copy returns before it reaches the assignment below, so Instance keeps pointing
        // at the first manager and the copy is never marked to survive loads.
        if (Instance && Instance != this) {
            element()->Destroy();
            return;
        }
        Instance = this;
        world().DontDestroyOnLoad(element());
    }
    void Start() override { started = true; }
    void OnDestroy() override {
        // A discarded copy gets this call too. Without the comparison its death would clear the
        // pointer to the surviving manager.
        if (Instance == this) Instance = nullptr;
    }
};
}  // namespace

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    // Members are destroyed after TearDown, so with the pointer null, callbacks that run while env
    // goes down are dropped by Note.
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
    EngineHost env;
};

TEST_F(LifecycleTest, BuiltComponentsWakeAfterWiringAndStartBeforeTheFirstInput) {
    env.RegisterScene("S", [](Element* canvas) {
        Element* e = canvas->CreateChild("Target");
        e->rect = RectTransform::Stretch();
        e->Add<Image>();
        e->Add<Recorder>("a");
        // Noted after the component was added but before the builder returns. Its place ahead of
        // a.Awake shows that Add alone does not wake a component while a scene is being built.
        Note("wired");
    });
    env.host.StartScene("S");
    // A tap queued before the scene's first frame must meet a started component.
    env.world().input().QueuePointerDown({360, 640});
    // One step has to do both: run Start, then deliver the queued tap.
    env.host.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"wired", "a.Awake", "a.OnEnable", "a.Start", "a.Down"}));
}

TEST_F(LifecycleTest, ComponentsStartInCreationOrderAndInactiveOnesWaitForActivation) {
    Element* later = nullptr;
    env.StartScene([&](Element* canvas) {
        canvas->CreateChild("One")->Add<Recorder>("one");
        later = canvas->CreateChild("Hidden");
        later->SetActive(false);
        later->Add<Recorder>("hidden");
        canvas->CreateChild("Two")->Add<Recorder>("two");
    });
    // Both visible components wake and enable before either starts, so a Start may rely on the
    // Awake of a sibling created after it. The hidden one has recorded nothing at all, not even
    // Awake.
    EXPECT_EQ(events, (std::vector<std::string>{"one.Awake", "one.OnEnable", "two.Awake", "two.OnEnable", "one.Start",
                                                "two.Start"}));
    events.clear();
    later->SetActive(true);
    env.host.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable", "hidden.Start"}));
}

TEST_F(LifecycleTest, ManagerCopyDestroyedInAwakeNeverStartsAndTheFirstSurvivesLoads) {
    env.RegisterScene("Menu", [](Element* canvas) {
        (void)canvas;
        Element* m = canvas->world().Create("Manager");
        m->Add<Manager>();
    });
    env.driver.Start("Menu");
    Manager* first = Manager::Instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->started);
    first->data = 42;

    // Building the scene again makes a second element named Manager, whose Awake finds Instance
    // taken and destroys its own element.
    env.world().scenes().LoadScene("Menu");
    env.host.Step();  // load at the end of this frame
    env.host.Step();
    EXPECT_EQ(Manager::Instance, first);
    EXPECT_EQ(first->data, 42);
    int managers = 0;
    for (auto& r : env.world().roots())
        if (r->name() == "Manager") ++managers;
    // The survivor and the copy share a name and are both roots, so a count of 1 means the copy is
    // gone; 2 would mean it outlived its frame.
    EXPECT_EQ(managers, 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndCallsOnDestroy) {
    struct Killer : Behaviour {
        Element* victim = nullptr;
        bool sawVictim = false;
        void Update() override {
            if (!victim) return;
            victim->Destroy();
            Element* parent = victim->parent();
            // Checked straight after Destroy in the same Update: Victim was created first, so it
            // must still be child 0 of the canvas's two children, with Killer as the other.
            sawVictim = parent->childCount() == 2 && parent->GetChild(0) == victim;  // still there this frame
            // Later updates return early, so the pointer is not used once the element is really
            // gone.
            victim = nullptr;
        }
    };
    Killer* killer = nullptr;
    env.StartScene([&](Element* canvas) {
        Element* v = canvas->CreateChild("Victim");
        v->Add<Recorder>("v");
        killer = canvas->CreateChild("Killer")->Add<Killer>();
        killer->victim = v;
    });
    EXPECT_TRUE(killer->sawVictim);
    EXPECT_EQ(env.world().Find("Victim"), nullptr);
    // OnDestroy has to be the last thing the victim records, after any OnDisable.
    EXPECT_EQ(events.back(), "v.OnDestroy");
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentRootsAndDestroysTheRest) {
    env.RegisterScene("A", [](Element* canvas) {
        canvas->CreateChild("Old")->Add<Recorder>("old");
        Element* keep = canvas->world().Create("Keeper");
        keep->Add<Recorder>("keeper");
        canvas->world().DontDestroyOnLoad(keep);
    });
    env.RegisterScene("B", [](Element* canvas) { canvas->CreateChild("New"); });
    env.driver.Start("A");
    // Drops the wake and start records of scene A, leaving only what the load causes.
    events.clear();
    env.world().scenes().LoadScene("B");
    EXPECT_NE(env.world().Find("Old"), nullptr) << "a load waits for the end of the frame";
    env.host.Step();
    EXPECT_EQ(env.world().Find("Old"), nullptr);
    EXPECT_NE(env.world().Find("New"), nullptr);
    EXPECT_NE(env.world().Find("Keeper"), nullptr);
    // The keeper's absence matters as much as the old element's two entries: a persistent root is
    // neither disabled nor destroyed by a load, nor woken a second time.
    EXPECT_EQ(events, (std::vector<std::string>{"old.OnDisable", "old.OnDestroy"}));
    EXPECT_EQ(env.world().scenes().currentScene(), "B");
}

TEST_F(LifecycleTest, FindByPathAndByName) {
    env.StartScene([](Element* canvas) {
        Element* menu = canvas->CreateChild("MainMenu");
        menu->CreateChild("StartButton");
        Element* hidden = canvas->CreateChild("Other");
        hidden->CreateChild("StartButton");
        hidden->SetActive(false);
    });
    // Two elements are called StartButton, one of them under the inactive Other. The full path, a
    // path that leaves out the root, and the bare name must all lead to the one under MainMenu,
    // while a path through Other still reaches the inactive one.
    Element* byPath = env.world().Find("Canvas/MainMenu/StartButton");
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(byPath->Path(), "Canvas/MainMenu/StartButton");
    EXPECT_EQ(env.world().Find("MainMenu/StartButton"), byPath);
    EXPECT_EQ(env.world().Find("StartButton"), byPath) << "an active match is preferred";
    EXPECT_EQ(env.world().Find("Other/StartButton")->Path(), "Canvas/Other/StartButton");
    EXPECT_EQ(env.world().Find("Canvas/Nope"), nullptr);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    Element *child = nullptr, *hidden = nullptr;
    env.StartScene([&](Element* canvas) {
        child = canvas->CreateChild("Child");
        child->Add<Recorder>("c");
        hidden = canvas->CreateChild("Hidden");
        hidden->SetActive(false);
    });
    events.clear();
    child->SetParent(hidden);
    EXPECT_FALSE(child->activeInHierarchy());
    // Moves the child back to the canvas, now behind Hidden: the order goes from Child, Hidden to
    // Hidden, Child, so its index is 1 of 2.
    child->SetParent(hidden->parent());
    EXPECT_TRUE(child->activeInHierarchy());
    // Enabling again repeats neither Awake nor Start; those belong to the first activation.
    EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
    EXPECT_EQ(child->GetSiblingIndex(), child->parent()->childCount() - 1) << "SetParent appends";
}
