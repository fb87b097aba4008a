/*
 * Turns hand-built SDL events into engine input through SdlInput and checks what the scene gets
 * from them: clicks, hover, wheel turns, back presses and key events. The fixture's scene has one
 * button that also listens to the wheel, and a watcher on the canvas that counts back presses.
 * Events go to Handle first, and the host must then step before the counters are read. The key
 * tables call SdlKeyEvent directly, with no frame in between.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/input/input_system.h"
#include "engine/hosts/sdl/sdl_input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/support/engine_host.h"

using namespace engine;

namespace {

// Adds up the back key on every update, so one press reported in two frames would count twice and
// break the exact totals the test expects.
struct BackWatcher : Component {
    int backs = 0;
    void Update() override { backs += world().input().GetBackKeyDown(); }
};

// Keeps each turn's vector rather than a count, so a test can check the direction as well as how
// many turns arrived.
struct WheelWatcher : Component, IScrollHandler {
    std::vector<Vec2> turns;
    void OnScroll(const PointerEvent& e) override { turns.push_back(e.scroll); }
};

// A 450 x 800 window over the canvas (scale 0.625) with a button at the canvas centre, 200 x 100.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.StartScene([&](Element* canvas) {
            Element* e = canvas->CreateChild("OkButton");
            // At scale 0.625 the button covers 125 x 62.5 window points around (225, 400): x from
            // 162.5 to 287.5, y from 368.75 to 431.25. The tests' points at (10, 10) and (20, 20)
            // therefore miss it.
            e->rect = RectTransform::At({0.5f, 0.5f}, {0, 0}, {200, 100});
            e->Add<Image>();
            button = e->Add<Button>();
            button->AddListener([this] { ++clicks; });
            wheel = e->Add<WheelWatcher>();
            watcher = canvas->Add<BackWatcher>();
        });
        input = std::make_unique<SdlInput>(env.world().input());
        // The letterbox is fitted in output pixels, then come the pixels per point and the window
        // size in points. Here the two units are equal.
        input->SetMapping(Letterbox::Fit(450, 800), {1, 1}, {450, 800});
    }
    // SDL_Event is a union, so the position has to go into the member that matches the type:
    // motion for moves, button for presses and releases. Passing SDL_TOUCH_MOUSEID as which marks
    // the event as SDL's mouse copy of a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event ev{};
        ev.type = type;
        if (type == SDL_MOUSEMOTION) {
            ev.motion.which = which, ev.motion.x = x, ev.motion.y = y;
        } else {
            ev.button.which = which, ev.button.button = SDL_BUTTON_LEFT, ev.button.x = x, ev.button.y = y;
        }
        return ev;
    }
    // Finger positions are fractions of the window, not points: (0.5, 0.5) is the same place as a
    // mouse at (225, 400).
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.fingerId = id;
        ev.tfinger.x = x;
        ev.tfinger.y = y;
        return ev;
    }
    // Makes key-down events only. SDL sends further key-downs with repeat set while a key is held.
    static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = key;
        ev.key.repeat = repeat;
        return ev;
    }
    // Events given in one call all reach the same frame; a test that needs them in separate frames
    // makes separate calls.
    void Feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& ev : events) input->Handle(ev);
        env.host.Step();
    }

    testing_support::EngineHost env;
    // Declared after env, so it is destroyed before the world whose input system it was built on.
    std::unique_ptr<SdlInput> input;
    Button* button = nullptr;
    BackWatcher* watcher = nullptr;
    WheelWatcher* wheel = nullptr;
    int clicks = 0;
};

TEST_F(SdlInputTest, WindowPointsMapThroughTheLetterboxWithYUp) {
    // Window y grows downwards and canvas y upwards: 225 / 0.625 = 360 and (800 - 400) / 0.625 =
    // 640. The window's bottom left corner is the canvas origin.
    EXPECT_EQ(input->WindowToCanvas({225, 400}), (Vec2{360, 640}));
    EXPECT_EQ(input->WindowToCanvas({0, 800}), (Vec2{0, 0}));
    // A high-density output: twice the pixels per point, the same canvas point.
    input->SetMapping(Letterbox::Fit(900, 1600), {2, 2}, {450, 800});
    // The point becomes pixel (450, 800) and the scale 1.25, which gives (360, 640) again. Without
    // the step from points to pixels the result would be (180, 960).
    EXPECT_EQ(input->WindowToCanvas({225, 400}), (Vec2{360, 640}));
}

TEST_F(SdlInputTest, PointerSourcesClickTheButtonOnce) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        int clicks;
    } cases[] = {
        {"mouse click", {Mouse(SDL_MOUSEBUTTONDOWN, 225, 400), Mouse(SDL_MOUSEBUTTONUP, 225, 400)}, 1},
        {"finger tap", {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)}, 1},
        {"a tap and SDL's mouse copy of it count once",
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 225, 400, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONUP, 225, 400, SDL_TOUCH_MOUSEID)},
         1},
        {"a click beside the button", {Mouse(SDL_MOUSEBUTTONDOWN, 20, 20), Mouse(SDL_MOUSEBUTTONUP, 20, 20)}, 0},
        {"an up without a down", {Mouse(SDL_MOUSEBUTTONUP, 225, 400)}, 0},
    };
    for (const auto& c : cases) {
        // The cases share one scene and one counter, so each starts again from zero.
        clicks = 0;
        for (const SDL_Event& ev : c.events) input->Handle(ev);
        // Down and up arrive in the same frame and must still make a click. The second step would
        // bring out a click that came late or twice.
        env.host.Step();
        env.host.Step();
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

// A press that moves 8 points still clicks and one that moves 12 does not. On the desktop 12
// points are 12 / 0.625 = 19.2 canvas units, well inside the button's 100 to either side, so the
// click is lost to the slop and not to leaving the button.
TEST_F(SdlInputTest, ThePressSlopIsInPointsOfTheScreenWhateverTheCanvasScale) {
    struct Case {
        const char* name;
        Vec2 window;       // points
        Vec2 pixelsPerPoint;
        float moved;       // points, sideways, before the finger lifts
        int clicks;
    } cases[] = {
        {"the desktop window, 8 points", {450, 800}, {1, 1}, 8, 1},
        {"the desktop window, 12 points", {450, 800}, {1, 1}, 12, 0},
        {"a phone upright at 3 pixels a point, 8 points", {390, 844}, {3, 3}, 8, 1},
        {"a phone upright at 3 pixels a point, 12 points", {390, 844}, {3, 3}, 12, 0},
        {"a phone on its side, 8 points", {844, 390}, {3, 3}, 8, 1},
        {"a phone on its side, 12 points", {844, 390}, {3, 3}, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input->SetMapping(Letterbox::Fit(static_cast<int>(c.window.x * c.pixelsPerPoint.x),
                                         static_cast<int>(c.window.y * c.pixelsPerPoint.y)),
                          c.pixelsPerPoint, c.window);
        clicks = 0;
        // The same 12 points are about 0.031 of a 390-point window but 0.014 of an 844-point one.
        const float dx = c.moved / c.window.x;  // finger positions are fractions of the window
        Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
        Feed({Finger(SDL_FINGERMOTION, 1, 0.5f + dx, 0.5f)});
        Feed({Finger(SDL_FINGERUP, 1, 0.5f + dx, 0.5f)});
        EXPECT_EQ(clicks, c.clicks);
        // Lets the burst time pass, so this case's tap has no say in how the next press on the
        // same button is taken.
        env.host.Advance(InputSystem::kBurstSeconds);
    }
}

TEST_F(SdlInputTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    env.world().input().multiTouchEnabled = false;
    // Finger 1 presses the button; finger 2 comes and goes elsewhere; finger 1 lifts on the button.
    Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    // Finger 2 stays well off the button, at 45 to 90 points across. If its lift were taken for
    // the first finger's, the press would end here and the later lift would click nothing.
    Feed({Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), Finger(SDL_FINGERMOTION, 2, 0.2f, 0.1f), Finger(SDL_FINGERUP, 2, 0.2f, 0.1f)});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->currentState(), SelectionState::Pressed) << "the second finger must not end the first's press";
    Feed({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, MouseMotionWithoutAButtonMovesTheHover) {
    Feed({Mouse(SDL_MOUSEMOTION, 225, 400)});
    env.host.Advance(0.2);  // the highlight fades in
    EXPECT_EQ(button->currentState(), SelectionState::Highlighted);
    Feed({Mouse(SDL_MOUSEMOTION, 10, 10)});
    EXPECT_EQ(button->currentState(), SelectionState::Normal);
}

TEST_F(SdlInputTest, TheWheelTurnsOverWhereTheMouseLastWas) {
    // The event is given no position, so the place of a turn has to come from the last mouse
    // motion.
    auto Wheel = [](int y, Uint32 which = 0) {
        SDL_Event ev{};
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.which = which;
        ev.wheel.y = y;
        return ev;
    };
    Feed({Mouse(SDL_MOUSEMOTION, 225, 400), Wheel(-2)});
    ASSERT_EQ(wheel->turns.size(), 1u) << "the wheel over the button reaches it";
    EXPECT_EQ(wheel->turns[0], (Vec2{0, -2}));
    Feed({Wheel(0), Wheel(1, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(wheel->turns.size(), 1u) << "no turn and SDL's touch copies are not wheel turns";
    // Order matters within the feed: the motion is handled first, so the turn falls at (10, 10).
    Feed({Mouse(SDL_MOUSEMOTION, 10, 10), Wheel(1)});
    EXPECT_EQ(wheel->turns.size(), 1u) << "the mouse has left the button";
}

TEST_F(SdlInputTest, EscapeAndTheAndroidBackKeyAreBack) {
    Feed({Key(SDLK_ESCAPE)});
    EXPECT_EQ(watcher->backs, 1);
    Feed({Key(SDLK_AC_BACK)});
    EXPECT_EQ(watcher->backs, 2);
    Feed({Key(SDLK_ESCAPE, true), Key(SDLK_SPACE)});
    EXPECT_EQ(watcher->backs, 2) << "a held key's repeats and other keys are not back";
}

TEST_F(SdlInputTest, KeysCarryTheirNameAndTheTextTheyType) {
    // The key name ignores Shift while the text follows it: a with Shift is key "a", text "A".
    // Keys that type nothing have empty text, and keys the engine has no name for leave both
    // empty. A code point above ASCII comes out as UTF-8, so 0xFC becomes the bytes C3 BC.
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        const char* key;
        const char* text;
    } cases[] = {
        {SDLK_a, KMOD_NONE, "a", "a"},      {SDLK_a, KMOD_LSHIFT, "a", "A"},        {SDLK_3, KMOD_NONE, "3", "3"},
        {SDLK_KP_2, KMOD_NONE, "2", "2"},   {SDLK_RETURN, KMOD_NONE, "enter", ""},  {SDLK_KP_ENTER, KMOD_NONE, "enter", ""},
        {SDLK_SPACE, KMOD_NONE, "space", " "}, {SDLK_TAB, KMOD_RSHIFT, "tab", ""}, {SDLK_LEFT, KMOD_NONE, "left", ""},
        {SDLK_BACKSPACE, KMOD_NONE, "backspace", ""}, {0xFC, KMOD_NONE, "\xC3\xBC", "\xC3\xBC"},  // ü on a German layout
        {SDLK_LSHIFT, KMOD_LSHIFT, "", ""}, {SDLK_F5, KMOD_NONE, "", ""},
    };
    for (const Case& c : cases) {
        KeyEvent e = SdlKeyEvent(c.sym, c.mod);
        EXPECT_EQ(e.key, c.key) << "keycode " << c.sym;
        EXPECT_EQ(e.text, c.text) << "keycode " << c.sym;
        // KMOD_SHIFT covers the left and the right key, so either one sets the flag.
        EXPECT_EQ(e.shift, (c.mod & KMOD_SHIFT) != 0) << "keycode " << c.sym;
    }
}

// A French layout types "&", "é", ... on the digit row unless Shift is held: the key's place
// still names its digit, so digits answer on every layout.
TEST_F(SdlInputTest, DigitRowKeysAnswerByTheirPlaceWhateverTheyType) {
    // A digit of -1 means the key stands for none. SDL numbers the row 1 to 9 and then 0, so
    // counting on from SDL_SCANCODE_1 would make the last key 10; the row for 0 guards that. With
    // an unknown scancode only the typed key is left to go by, and "&" is no digit.
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        const char* key;
        int digit;
    } cases[] = {
        {'&', SDL_SCANCODE_1, "&", 1},        {0xE9, SDL_SCANCODE_2, "\xC3\xA9", 2}, {'(', SDL_SCANCODE_5, "(", 5},
        {0xE0, SDL_SCANCODE_0, "\xC3\xA0", 0}, {SDLK_3, SDL_SCANCODE_3, "3", 3},   {SDLK_KP_7, SDL_SCANCODE_KP_7, "7", 7},
        {SDLK_a, SDL_SCANCODE_Q, "a", -1},     {'&', SDL_SCANCODE_UNKNOWN, "&", -1},
    };
    for (const Case& c : cases) {
        KeyEvent e = SdlKeyEvent(c.sym, KMOD_NONE, c.scancode);
        EXPECT_EQ(e.key, c.key) << "scancode " << c.scancode;
        EXPECT_EQ(KeyDigit(e), c.digit) << "scancode " << c.scancode;
    }
}

TEST_F(SdlInputTest, AHeldKeyReachesTheGameOnce) {
    struct Probe : Component, IKeyHandler {
        int presses = 0;
        bool OnKey(const KeyEvent&) override { return ++presses, true; }
    };
    auto* probe = env.world().Find("Canvas")->Add<Probe>();
    // Key makes no releases, so the key-up is built here.
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_t;
    // The first key-down counts and its repeats do not, in this frame or the next. Only the
    // key-down after a release counts again, which makes two.
    Feed({Key(SDLK_t), Key(SDLK_t, true), Key(SDLK_t, true)});
    Feed({Key(SDLK_t, true), up});
    Feed({Key(SDLK_t), up});
    EXPECT_EQ(probe->presses, 2);
}

}  // namespace
