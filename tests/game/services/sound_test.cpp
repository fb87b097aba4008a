/*
 * Runs the menu sounds and the mute switch on a headless game. Each test builds its own GameHost,
 * opens the menu first, and then checks the sounds the driver recorded or the elements of the
 * running scene. SoundManager is reached through its static Instance, which the tests read only
 * after StartMenu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "game/services/sound_button.h"
#include "game/services/sound_manager.h"
#include "tests/game/scenes/game_host.h"

namespace trivium {
namespace {

using testing_game::GameHost;

std::vector<std::string> ChildNames(const engine::Element* e) {
    std::vector<std::string> names;
    for (auto& child : e->children()) names.push_back(child->name());
    return names;
}

// Pairs a play method, held as a pointer to member, with the clip and the child player it must
// use. Adding a menu sound means adding one row to the suite below.
struct SoundCase {
    const char* name;
    void (SoundManager::*play)();
    const char* clip;
    const char* player;
};

// GoogleTest finds this through the namespace of SoundCase; without it a failure would show the
// struct as raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class SoundManagerPlays : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundManagerPlays, ItsClipOnItsOwnPlayer) {
    GameHost game;
    game.StartMenu();
    const SoundCase& c = GetParam();
    (SoundManager::Instance->*c.play)();
    (SoundManager::Instance->*c.play)();
    // Stops here on a wrong count, because the loop below would pass without checking anything if
    // no sound had been recorded.
    ASSERT_EQ(game.driver.Sounds().size(), 2u);
    for (const auto& record : game.driver.Sounds()) {
        EXPECT_EQ(record.clip, c.clip);
        EXPECT_EQ(record.source, std::string("SoundManager/") + c.player);
        EXPECT_FALSE(record.oneShot) << "a sound started again on its own player starts over";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundManagerPlays,
    testing::Values(SoundCase{"Click", &SoundManager::PlayMenuClickSound, "menu_click", "menuClickPlayer"},
                    SoundCase{"Remove", &SoundManager::PlayMenuClickRemoveSound, "menu_click_remove",
                              "menuClickRemovePlayer"},
                    SoundCase{"Locked", &SoundManager::PlayMenuLockedSound, "menu_locked", "menuLockedPlayer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundManager, SurvivesReloadsOfTheMenuSceneAsTheOnlyInstance) {
    GameHost game;
    game.StartMenu();
    SoundManager* first = SoundManager::Instance;
    ASSERT_NE(first, nullptr);
    engine::Element* players = first->element();

    // The menu is entered once from the game and once from itself. Comparing the pointer alone
    // would not reveal a second SoundManager root, so the roots are counted too.
    for (const char* scene : {"GameScene", "MenuScene", "MenuScene"}) {
        game.world().scenes().LoadScene(scene);
        game.driver.Step();
        EXPECT_EQ(SoundManager::Instance, first) << "after loading " << scene;
        auto roots = game.RootNames();
        EXPECT_EQ(std::count(roots.begin(), roots.end(), "SoundManager"), 1) << "after loading " << scene;
    }
    // Compares names in child order, so a missing, doubled or reordered player fails.
    EXPECT_EQ(ChildNames(players),
              (std::vector<std::string>{"menuClickPlayer", "menuClickRemovePlayer", "menuLockedPlayer"}));
    first->PlayMenuClickSound();
    EXPECT_EQ(game.driver.SoundNames(), std::vector<std::string>{"menu_click"});
}

engine::Image* SwitchIcon(GameHost& game) {
    engine::Element* icon = game.driver.Find("SoundButton/Icon");
    return icon ? icon->Get<engine::Image>() : nullptr;
}

TEST(SoundButton, MutesSilentlyAndClicksOnlyWhenSwitchedOn) {
    GameHost game;
    game.StartMenu();
    auto* sound = game.driver.Find("SoundButton")->Get<SoundButton>();
    ASSERT_NE(sound, nullptr);
    // With equal pictures the icon checks below could not tell on from off.
    ASSERT_NE(sound->soundsOnSprite, sound->soundsOffSprite);
    EXPECT_EQ(SwitchIcon(game)->picture, sound->soundsOnSprite);

    ASSERT_TRUE(game.driver.Tap("SoundButton"));
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    EXPECT_EQ(game.host.audio().masterVolume(), 0.f);
    EXPECT_EQ(SwitchIcon(game)->picture, sound->soundsOffSprite);
    EXPECT_TRUE(game.driver.Sounds().empty()) << "switching off plays nothing";

    ASSERT_TRUE(game.driver.Tap("SoundButton"));
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
    EXPECT_EQ(SwitchIcon(game)->picture, sound->soundsOnSprite);
    // Still a single record after two taps: the first, which muted, added none.
    ASSERT_EQ(game.driver.SoundNames(), std::vector<std::string>{"menu_click"});
    EXPECT_EQ(game.driver.Sounds()[0].volume, 1.f) << "the click comes after unmuting";
}

TEST(SoundButton, OnAScreenStartedWhileMutedShowsTheOffPicture) {
    GameHost game;
    game.StartMenu();
    ASSERT_TRUE(game.driver.Tap("SoundButton"));
    game.world().scenes().LoadScene("GameScene");
    game.driver.Step();
    ASSERT_EQ(game.scene(), "GameScene");
    // Looked up after the load, so this is the button of GameScene and not the one tapped in the
    // menu.
    auto* sound = game.driver.Find("SoundButton")->Get<SoundButton>();
    EXPECT_EQ(SwitchIcon(game)->picture, sound->soundsOffSprite);
}

}  // namespace
}  // namespace trivium
