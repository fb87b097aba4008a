// The menu scene played as a person would, on the test catalogue: "general" has the levels
// Beginner (0 points), Amateur (10) and Expert (30); "history" has Antiquity and Middle Ages; the
// third category button names "geography", which this catalogue lacks. Time moves only through
// the driver: StepUntil(t) runs every frame before t, so the next Step() is the frame at t.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/game_data_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/round/game_mode.h"
#include "game/services/sound_manager.h"
#include "tests/game/scenes/game_host.h"

namespace trivium {
namespace {

using testing_game::GameHost;

// Slack for comparing clock readings held in doubles. A clock that has added up to a hair under
// the target counts as having reached it, so StepUntil does not run one frame too many, and the
// timing checks allow the same rounding.
constexpr double kEps = 1e-6;

// The tests use TEST and not TEST_F, so gtest does not construct this. Each test builds its own,
// which lets it pick the catalogue or run two hosts one after the other. The suite merely shares
// the name.
struct MenuFlow : GameHost {
    MenuFlow() = default;
    // The folder given here replaces only the content; animations, sounds and resources remain the
    // shipped ones.
    explicit MenuFlow(const std::string& content) : GameHost(content) {}
    // Runs every frame before `t`; the next frame is the one at `t`.
    void StepUntil(double t) {
        while (driver.Now() < t - kEps) driver.Step();
    }
    bool Shown(const std::string& name) { return driver.IsVisible(name); }
    // The states played (not entry returns) on elements whose path ends in `suffix`, with times.
    std::vector<std::pair<std::string, double>> Played(const std::string& suffix) {
        std::vector<std::pair<std::string, double>> out;
        // The length is checked first because the unsigned subtraction would wrap for a path
        // shorter than the suffix, and compare would then throw. The match is on characters, not
        // whole path parts, so "HeadingButtonContainer" finds that element under both the level
        // choice and the category choice.
        for (auto& r : driver.Animations())
            if (r.path.size() >= suffix.size() && r.path.compare(r.path.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.emplace_back(r.state, r.time);
        return out;
    }
    // Keeps the recorded order and covers all elements, so a comparison with a full list also
    // proves that nothing else was animated.
    std::vector<std::string> StateNames() {
        std::vector<std::string> out;
        for (auto& r : driver.Animations()) out.push_back(r.state);
        return out;
    }
    // The level rows in use, top to bottom.
    std::vector<engine::Element*> LevelRows() {
        // Stays empty if the list is not in the scene, so a comparison of texts fails cleanly, but
        // a caller that uses front() must know that there are rows. Children that are switched off
        // are skipped: they are still in the tree but not part of the list.
        std::vector<engine::Element*> rows;
        if (engine::Element* parent = driver.Find("MixedLevelChoice/LevelScroll/LevelButtonParent"))
            for (auto& child : parent->children())
                if (child->activeSelf()) rows.push_back(child.get());
        return rows;
    }
    // `child` is a name below the row's "Button". Neither lookup is checked for null, so each
    // active row must have that child with a Text on it.
    std::vector<std::string> RowTexts(const char* child) {
        std::vector<std::string> texts;
        for (engine::Element* row : LevelRows()) texts.push_back(row->Find(std::string("Button/") + child)->Get<engine::Text>()->text());
        return texts;
    }
    // Measured from x = 360: a card centred at 230 gives -130 and one at 490 gives 130. The sign
    // thus tells which side a card is on.
    std::vector<float> RowCardOffsets() {
        std::vector<float> xs;
        for (engine::Element* row : LevelRows()) xs.push_back(CenterOf(row->Find("Button")).x - 360);
        return xs;
    }
    // Start from the main menu, tap start and wait until the level choice is up; returns the
    // time its Setup ran.
    double OpenLevelChoice() {
        // Read before the tap, because Tap runs the frame that handles it and moves the clock on;
        // the 0.8 s count from that frame. On return the frame at the setup time has run, so Now()
        // is already one frame past the value returned.
        double tap = driver.Now();
        // EXPECT and not ASSERT, since a gtest ASSERT returns without a value and cannot be used
        // in a function that returns double.
        EXPECT_TRUE(driver.Tap("StartButton")) << driver.lastError();
        StepUntil(tap + 0.8);
        driver.Step();
        return tap + 0.8;
    }
    // Finds duplicates as well as losses: a manager built again with the menu scene would give 2.
    // Roots already marked for destruction are left out by RootNames.
    int RootsNamed(const std::string& name) {
        auto names = RootNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST(MenuFlow, FirstStartShowsTheMainMenuAsLaidOutWithoutAnimating) {
    MenuFlow menu;
    menu.StartMenu();
    // A full second, so an animation that started late would be on record too.
    menu.driver.Advance(1);
    EXPECT_TRUE(menu.Shown("MainMenu/PlayContainer/StartButton"));
    EXPECT_TRUE(menu.Shown("RateButton"));
    EXPECT_TRUE(menu.Shown("MoreQuizzesButton"));
    EXPECT_FALSE(menu.Shown("MixedLevelChoice"));
    EXPECT_FALSE(menu.Shown("CategoryChoice"));
    // The message is built only when the check fails, so indexing [0] never touches an empty list.
    EXPECT_TRUE(menu.driver.Animations().empty()) << "first state played: " << menu.driver.Animations()[0].state;
    EXPECT_FALSE(menu.world().input().multiTouchEnabled);
    // The order is part of the check: the managers come before the scene's own canvas.
    EXPECT_EQ(menu.RootNames(), (std::vector<std::string>{"GameDataManager", "SoundManager", "AdManager", "Canvas"}));
}

TEST(MenuFlow, StartOpensTheLevelsOfGeneralAfterTheButtonsHaveGone) {
    MenuFlow menu;
    menu.StartMenu();
    double tap = menu.driver.Now();
    ASSERT_TRUE(menu.driver.Tap("StartButton"));
    EXPECT_EQ(menu.driver.SoundNames(), std::vector<std::string>{"menu_click"});
    // The whole list straight after the tap: the two button groups hide, and nothing of the level
    // choice has played yet.
    EXPECT_EQ(menu.StateNames(), (std::vector<std::string>{"play-hide", "rate-more-hide"}));

    menu.StepUntil(tap + 0.8);
    EXPECT_TRUE(menu.Shown("MainMenu")) << "the main menu stays until 0.8 s";
    EXPECT_FALSE(menu.Shown("MixedLevelChoice"));
    menu.driver.Step();
    double setup = tap + 0.8;
    EXPECT_FALSE(menu.Shown("MainMenu"));
    EXPECT_TRUE(menu.Shown("MixedLevelChoice"));
    EXPECT_EQ(menu.driver.TextOf("CategoryPointsText"), "POINTS SCORED: 0");
    EXPECT_EQ(menu.RowTexts("NameText"), (std::vector<std::string>{"Beginner", "Amateur", "Expert"}));
    // A locked row shows what is still missing, not the level's threshold. With 0 points the two
    // happen to agree: 10 - 0 and 30 - 0.
    EXPECT_EQ(menu.RowTexts("UnlockedText"),
              (std::vector<std::string>{"unlocked", "10 points\nto unlock", "30 points\nto unlock"}));
    EXPECT_EQ(menu.RowCardOffsets(), (std::vector<float>{-130, 130, -130}));

    auto heading = menu.Played("MixedLevelChoice/HeadingButtonContainer");
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0].first, "hb-show");
    EXPECT_NEAR(heading[0].second, setup, kEps);
    EXPECT_EQ(menu.Played("MixedLevelChoice/LogoImage").at(0).first, "visible");

    menu.driver.Advance(1.0);
    std::vector<double> shows;
    // The rows' buttons share the same path ending, so they are told apart only by the order of
    // the records. Other states played on them are filtered out before the times are compared,
    // which should be 0.1 s apart.
    for (auto& [state, time] : menu.Played("LevelButton/Button"))
        if (state == "level-button-show") shows.push_back(time - setup);
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_NEAR(shows[0], 0.1, kEps);
    EXPECT_NEAR(shows[1], 0.2, kEps);
    EXPECT_NEAR(shows[2], 0.3, kEps);
}

TEST(MenuFlow, LevelsUnlockByThePointsOfGeneral) {
    MenuFlow menu;
    menu.StartMenu();
    // Set after StartMenu, because the data manager starts in the scene's first frame, and before
    // the level choice opens, because the texts are filled in when it is set up.
    menu.data().categoryPoints["general"] = 10;
    menu.OpenLevelChoice();
    EXPECT_EQ(menu.driver.TextOf("CategoryPointsText"), "POINTS SCORED: 10");
    // Reaching the threshold exactly is enough: Amateur needs 10 and opens at 10. Expert shows 30
    // - 10 = 20.
    EXPECT_EQ(menu.RowTexts("UnlockedText"),
              (std::vector<std::string>{"unlocked", "unlocked", "20 points\nto unlock"}));
}

TEST(MenuFlow, ALockedLevelOnlyRefuses) {
    MenuFlow menu;
    menu.StartMenu();
    menu.OpenLevelChoice();
    // Lets the rows finish coming in, so that after the records are cleared whatever appears was
    // caused by the tap.
    menu.driver.Advance(1.5);
    menu.host.ClearRecords();

    ASSERT_TRUE(menu.driver.TapText("Expert")) << menu.driver.lastError();
    // Well over the 0.65 s that opening a level takes with three rows, so a game started by
    // mistake would have changed the scene by now.
    menu.driver.Advance(2);
    EXPECT_EQ(menu.driver.SoundNames(), std::vector<std::string>{"menu_locked"});
    EXPECT_TRUE(menu.driver.Animations().empty());
    EXPECT_EQ(menu.scene(), "MenuScene");
    EXPECT_TRUE(menu.Shown("MixedLevelChoice"));
}

TEST(MenuFlow, AGameAndBackLandsOnTheLevelChoiceWithThePropertiesCleared) {
    MenuFlow menu;
    menu.StartMenu();
    // Both pointers are kept to show at the end that the same managers lived through two scene
    // loads.
    SoundManager* sound = SoundManager::Instance;
    GameDataManager* data = GameDataManager::Instance;
    menu.OpenLevelChoice();
    menu.driver.Advance(0.5);  // a level may be chosen while the buttons still come in

    double tap = menu.driver.Now();
    ASSERT_TRUE(menu.driver.TapText("Beginner")) << menu.driver.lastError();
    menu.StepUntil(tap + 0.65);  // three buttons 0.05 s apart, then the heading and 0.5 s
    EXPECT_EQ(menu.scene(), "MenuScene");
    EXPECT_FALSE(data->getProperty("game_mode").has_value()) << "written only just before the load";
    // Read before the step, so this is the time of the frame that loads the game; the 0.5 s until
    // the game starts count from here.
    double loaded = menu.driver.Now();
    menu.driver.Step();
    ASSERT_EQ(menu.scene(), "GameScene");
    EXPECT_EQ(data->getProperty<GameMode>("game_mode"), GameMode::MIXED_ROUND);
    auto level = data->getProperty<const Category*>("game_category");
    ASSERT_TRUE(level && *level);
    EXPECT_EQ((*level)->id, "general-1");
    // Compares addresses, not contents: the property must point into the data manager's tree and
    // not at a copy.
    EXPECT_EQ(*level, data->GetCategory("general-1")) << "the very node of the category tree";
    for (const char* panel : {"TextABCD", "TextTrueFalse", "ImageGuess", "ImageABCD", "ImageTrueFalse",
                              "PickEarliest", "ArrangeEvents"})
        EXPECT_NE(menu.driver.Find(std::string("Canvas/") + panel), nullptr) << panel;

    // The back key is ignored until the game has started, 0.5 s after the scene did.
    menu.host.ClearRecords();
    menu.StepUntil(loaded + 0.5 - 1.0 / 60);
    menu.driver.Back();
    EXPECT_EQ(menu.scene(), "GameScene");
    EXPECT_TRUE(menu.driver.SoundNames().empty());
    // Back has already run the last frame before 0.5 s, so this normally has nothing left to run,
    // and the Step after it is the frame in which the game starts.
    menu.StepUntil(loaded + 0.5);
    menu.driver.Step();  // StartGame
    menu.host.ClearRecords();
    menu.driver.Back();
    ASSERT_EQ(menu.scene(), "MenuScene");
    // An ASSERT, because the next lines index the first sound.
    ASSERT_FALSE(menu.driver.Sounds().empty());
    EXPECT_EQ(menu.driver.Sounds()[0].clip, "menu_click");
    // The click belongs to a player under the sound manager, which outlives the scene that the key
    // press leaves.
    EXPECT_EQ(menu.driver.Sounds()[0].source, "SoundManager/menuClickPlayer");

    EXPECT_FALSE(menu.Shown("MainMenu"));
    EXPECT_TRUE(menu.Shown("MixedLevelChoice"));
    EXPECT_EQ(menu.RowTexts("NameText"), (std::vector<std::string>{"Beginner", "Amateur", "Expert"}));
    // Holds for the return alone, since the records were cleared just before Back; the play-hide
    // of the first start would otherwise be found.
    EXPECT_TRUE(menu.Played("PlayContainer").empty()) << "the main menu is not animated on the way through";
    EXPECT_FALSE(data->getProperty("game_mode").has_value());
    EXPECT_FALSE(data->getProperty("game_category").has_value());
    EXPECT_EQ(GameDataManager::Instance, data);
    EXPECT_EQ(SoundManager::Instance, sound);
    for (const char* manager : {"GameDataManager", "SoundManager", "AdManager"})
        EXPECT_EQ(menu.RootsNamed(manager), 1) << manager;
}

TEST(MenuFlow, BackFromTheLevelChoiceReturnsToTheMainMenuWhichWakesLater) {
    MenuFlow menu;
    menu.StartMenu();
    double setup = menu.OpenLevelChoice();

    menu.StepUntil(setup + 1.0);
    menu.host.ClearRecords();
    menu.driver.Back();  // the frame at 1.0 s still ignores it: FinishSetup runs after input
    EXPECT_TRUE(menu.driver.SoundNames().empty());
    EXPECT_TRUE(menu.driver.Animations().empty());

    // The very next frame after FinishSetup, so this also shows that the key works from the first
    // moment it may.
    double back = menu.driver.Now();
    menu.driver.Back();
    EXPECT_EQ(menu.driver.SoundNames(), std::vector<std::string>{"menu_click"});
    // The same 0.65 s as when a level is opened: three rows at 0.05 s each and then 0.5 s.
    menu.StepUntil(back + 0.65);
    EXPECT_TRUE(menu.Shown("MixedLevelChoice"));
    menu.driver.Step();
    double shown = back + 0.65;
    EXPECT_FALSE(menu.Shown("MixedLevelChoice"));
    EXPECT_TRUE(menu.Shown("MainMenu"));
    EXPECT_EQ(menu.Played("PlayContainer").at(0).first, "play-show");
    EXPECT_EQ(menu.Played("RateMoreContainer").at(0).first, "rate-more-show");

    // Start and rate wake 0.6 s later; more quizzes works at once.
    menu.StepUntil(shown + 0.5);
    // Drops the play-show just checked, so that a later empty list for PlayContainer really means
    // that start did nothing.
    menu.host.ClearRecords();
    ASSERT_TRUE(menu.driver.Tap("MoreQuizzesButton"));
    EXPECT_EQ(menu.host.platform().openedLinks(), std::vector<std::string>{"market://search?q=pub:Trivium+Games"});
    ASSERT_TRUE(menu.driver.Tap("RateButton"));
    ASSERT_TRUE(menu.driver.Tap("StartButton"));
    EXPECT_EQ(menu.host.platform().openedLinks().size(), 1u) << "rate did nothing";
    EXPECT_EQ(menu.driver.SoundNames(), std::vector<std::string>{"menu_click"}) << "only more quizzes clicked";
    EXPECT_TRUE(menu.Played("PlayContainer").empty()) << "start did nothing";

    menu.StepUntil(shown + 0.6);
    menu.driver.Step();  // FinishSetup
    ASSERT_TRUE(menu.driver.Tap("RateButton"));
    EXPECT_EQ(menu.host.platform().openedLinks().back(), "market://details?id=com.trivium.quiz");
    ASSERT_TRUE(menu.driver.Tap("StartButton"));
    EXPECT_EQ(menu.Played("PlayContainer").at(0).first, "play-hide");
}

TEST(MenuFlow, AfterAGameTheMainMenuReachedByBackAlsoWakesLater) {
    MenuFlow menu;
    menu.StartMenu();
    menu.OpenLevelChoice();
    menu.driver.Advance(0.5);
    double tap = menu.driver.Now();
    ASSERT_TRUE(menu.driver.TapText("Beginner")) << menu.driver.lastError();
    menu.StepUntil(tap + 0.65);
    menu.driver.Step();
    ASSERT_EQ(menu.scene(), "GameScene");
    // Longer than the 0.5 s in which the game scene ignores the back key.
    menu.driver.Advance(0.6);
    menu.driver.Back();
    ASSERT_EQ(menu.scene(), "MenuScene");
    // Back has run a frame, so this is one frame after the scene was set up. Waiting 1.0 s from
    // here therefore ends just past FinishSetup and the next Back is obeyed.
    double setup = menu.driver.Now();
    ASSERT_TRUE(menu.Shown("MixedLevelChoice"));

    menu.StepUntil(setup + 1.0);
    menu.driver.Step();
    double back = menu.driver.Now();
    menu.driver.Back();
    menu.StepUntil(back + 0.65);
    menu.driver.Step();
    ASSERT_TRUE(menu.Shown("MainMenu"));
    // Read after the step, so one frame later than the menu really appeared. The taps at 0.5 s
    // from here still come before 0.6 s: with frames of 1/60 s they fall at about 0.52 and 0.53 s.
    double shown = menu.driver.Now();

    // The main menu was never woken on the way through to the level choice, so its start and rate
    // buttons wait for the same 0.6 s as after a start.
    menu.StepUntil(shown + 0.5);  // the show animation has brought them in
    menu.host.ClearRecords();
    ASSERT_TRUE(menu.driver.Tap("RateButton"));
    ASSERT_TRUE(menu.driver.Tap("StartButton"));
    EXPECT_TRUE(menu.host.platform().openedLinks().empty()) << "rate opened "
                                                           << menu.host.platform().openedLinks().size() << " link(s)";
    EXPECT_TRUE(menu.driver.SoundNames().empty()) << "clicked " << menu.driver.SoundNames().size() << " time(s)";
    EXPECT_TRUE(menu.Played("PlayContainer").empty()) << "start hid the buttons";

    menu.StepUntil(shown + 0.6);
    menu.driver.Step();  // FinishSetup
    ASSERT_TRUE(menu.driver.Tap("StartButton"));
    ASSERT_FALSE(menu.Played("PlayContainer").empty());
    EXPECT_EQ(menu.Played("PlayContainer").back().first, "play-hide");
}

TEST(MenuFlow, BackOnTheMainMenuQuitsAtAnyTime) {
    {
        // The block ends this host before the next is built, so the managers, reached through
        // static Instance pointers, belong to one world at a time.
        MenuFlow menu;
        menu.StartMenu();
        menu.driver.Back();
        EXPECT_TRUE(menu.host.platform().quitRequested()) << "at the first start";
    }
    {
        MenuFlow menu;
        menu.StartMenu();
        double setup = menu.OpenLevelChoice();
        menu.StepUntil(setup + 1.0);
        menu.driver.Step();
        double back = menu.driver.Now();
        menu.driver.Back();
        menu.StepUntil(back + 0.65);
        menu.driver.Step();
        ASSERT_TRUE(menu.Shown("MainMenu"));
        EXPECT_FALSE(menu.host.platform().quitRequested());
        // The frame right after the menu appears, when start and rate still wait for their 0.6 s;
        // the back key does not share that wait.
        menu.driver.Back();
        EXPECT_TRUE(menu.host.platform().quitRequested()) << "while the show animation runs";
    }
}

// Carries only the parameter: true for both taps in one frame, false for one tap in each of two
// frames.
class DoubleStart : public testing::TestWithParam<bool> {};

TEST_P(DoubleStart, StartsOnce) {
    bool sameFrame = GetParam();
    MenuFlow menu;
    menu.StartMenu();
    if (sameFrame) {
        // The events go straight into the input queue, because the driver's Tap runs a frame of
        // its own and could not put two taps into one.
        auto center = menu.driver.CenterOf("StartButton");
        auto& input = menu.world().input();
        for (int i = 0; i < 2; ++i) {
            input.QueuePointerDown(*center);
            input.QueuePointerUp(*center);
        }
        menu.driver.Step();
    } else {
        ASSERT_TRUE(menu.driver.Tap("StartButton"));
        ASSERT_TRUE(menu.driver.Tap("StartButton")) << "the hide animation has not moved it yet";
    }
    // Time enough for a second start to show itself: its level choice would be set up 0.8 s after
    // its tap.
    menu.driver.Advance(2);
    EXPECT_EQ(menu.driver.SoundNames(), std::vector<std::string>{"menu_click"});
    auto plays = menu.Played("PlayContainer");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].first, "play-hide");
    // The suffix matches the heading of either choice, so one record means that a single panel
    // came in, once.
    EXPECT_EQ(menu.Played("HeadingButtonContainer").size(), 1u) << "one level choice set up";
}

INSTANTIATE_TEST_SUITE_P(Taps, DoubleStart, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "InOneFrame" : "InTwoFrames"; });

TEST(MenuFlow, TheHeadingButtonLeadsToTheCategoryChoiceAndItsButtonsBack) {
    MenuFlow menu;
    menu.StartMenu();
    double setup = menu.OpenLevelChoice();
    // Only about half of the 1.0 s that the level choice needs before its heading button responds.
    menu.driver.Advance(0.5);
    menu.host.ClearRecords();
    ASSERT_TRUE(menu.driver.Tap("HeadingButton"));
    EXPECT_TRUE(menu.driver.SoundNames().empty()) << "ignored before the level choice is set up";
    menu.StepUntil(setup + 1.0);
    menu.driver.Step();

    double tap = menu.driver.Now();
    menu.host.ClearRecords();
    ASSERT_TRUE(menu.driver.Tap("HeadingButton"));
    EXPECT_EQ(menu.driver.SoundNames(), std::vector<std::string>{"menu_click"});
    menu.StepUntil(tap + 0.65);
    EXPECT_FALSE(menu.Shown("CategoryChoice"));
    menu.driver.Step();
    double entered = tap + 0.65;
    EXPECT_FALSE(menu.Shown("MixedLevelChoice"));
    EXPECT_TRUE(menu.Shown("CategoryChoice"));
    auto first = menu.Played("Category1Container");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].first, "category-not-visible");
    EXPECT_EQ(menu.Played("CategoryChoice/HeadingButtonContainer").at(0).first, "hb-show");

    // Ends after the third container's show at 0.4 s but before the buttons wake at 0.6 s, so the
    // tap that follows is still an early one.
    menu.driver.Advance(0.45);
    auto shows = menu.Played("Category3Container");
    // Two records are expected: the container is first put into its hidden state on entry, then
    // shown.
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[1].first, "category-show");
    EXPECT_NEAR(shows[1].second - entered, 0.4, kEps);
    EXPECT_EQ(menu.driver.TextOf("Category1Container/CategoryButton/Label"), "General");
    EXPECT_EQ(menu.driver.TextOf("Category2Container/CategoryButton/Label"), "History");

    // Clicks wait for FinishSetup at 0.6 s; an id of no category does nothing.
    menu.host.ClearRecords();
    ASSERT_TRUE(menu.driver.Tap("Category2Container/CategoryButton"));
    EXPECT_TRUE(menu.driver.SoundNames().empty()) << "before 0.6 s";
    menu.StepUntil(entered + 0.6);
    menu.driver.Step();
    // The unknown id must not count as a choice made: the history button tapped next still has to
    // work.
    ASSERT_TRUE(menu.driver.Tap("Category3Container/CategoryButton"));
    EXPECT_TRUE(menu.driver.SoundNames().empty());
    EXPECT_TRUE(engine::Log::Contains("geography"));

    double pick = menu.driver.Now();
    ASSERT_TRUE(menu.driver.Tap("Category2Container/CategoryButton"));
    ASSERT_TRUE(menu.driver.Tap("Category1Container/CategoryButton"));
    EXPECT_EQ(menu.driver.SoundNames(), std::vector<std::string>{"menu_click"}) << "the second click is ignored";
    menu.StepUntil(pick + 1.0);
    EXPECT_TRUE(menu.Shown("CategoryChoice"));
    menu.driver.Step();
    EXPECT_FALSE(menu.Shown("CategoryChoice"));
    EXPECT_TRUE(menu.Shown("MixedLevelChoice"));
    menu.driver.Advance(1.1);
    EXPECT_EQ(menu.RowTexts("NameText"), (std::vector<std::string>{"Antiquity", "Middle Ages"}));
    EXPECT_EQ(menu.RowCardOffsets(), (std::vector<float>{-130, 130}));
}

TEST(MenuFlow, EveryLevelListNamesItsCategoryAndAGameStillReturnsToGeneral) {
    MenuFlow menu;
    menu.StartMenu();
    menu.OpenLevelChoice();
    EXPECT_EQ(menu.driver.TextOf("CategoryNameText"), "General");
    menu.driver.Advance(1.1);

    ASSERT_TRUE(menu.driver.Tap("HeadingButton"));
    // Leaving three rows takes 0.65 s and the category choice wakes 0.6 s later, 1.25 s in all.
    menu.driver.Advance(1.5);
    ASSERT_TRUE(menu.driver.Tap("Category2Container/CategoryButton"));
    menu.driver.Advance(1.5);
    ASSERT_EQ(menu.RowTexts("NameText"), (std::vector<std::string>{"Antiquity", "Middle Ages"}));
    EXPECT_EQ(menu.driver.TextOf("CategoryNameText"), "History");
    EXPECT_TRUE(menu.Shown("CategoryNameText"));

    // A level of history played and left: the list reopens on general, named so.
    ASSERT_TRUE(menu.driver.TapText("Antiquity")) << menu.driver.lastError();
    // Covers the load, 2 × 0.05 + 0.5 = 0.6 s with two rows, and the 0.5 s before the game accepts
    // the back key: 1.1 s in all.
    menu.driver.Advance(1.5);
    ASSERT_EQ(menu.scene(), "GameScene");
    menu.driver.Back();
    ASSERT_EQ(menu.scene(), "MenuScene");
    EXPECT_EQ(menu.RowTexts("NameText"), (std::vector<std::string>{"Beginner", "Amateur", "Expert"}));
    EXPECT_EQ(menu.driver.TextOf("CategoryNameText"), "General");
}

TEST(MenuFlow, AnotherCategoryShowsItsLevelsFromTheTopAfterALongListWasScrolled) {
    // The shipped catalogue: ten levels of "general" scroll, the five of "history" fit.
    MenuFlow menu(std::string(TRIVIUM_ASSETS) + "/content");
    menu.StartMenu();
    menu.OpenLevelChoice();
    menu.driver.Advance(1.5);
    // Kept across the change of category: both lists are shown in this one element, so an offset
    // left by the first would carry over to the second.
    engine::Element* content = menu.driver.Find("MixedLevelChoice/LevelScroll/LevelButtonParent");
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(menu.driver.Drag("LevelScroll", 0, 1400));
    ASSERT_GT(content->rect.anchoredPosition.y, 0) << "the long list must have scrolled";

    ASSERT_TRUE(menu.driver.Tap("HeadingButton"));
    // Ten rows take 10 × 0.05 + 0.5 = 1.0 s to leave, and 0.6 s more pass before the category
    // buttons respond.
    menu.driver.Advance(2.5);  // ten buttons leave, then the category choice wakes
    ASSERT_TRUE(menu.driver.Tap("Category2Container/CategoryButton"));
    menu.driver.Advance(2.5);
    ASSERT_EQ(menu.RowTexts("NameText").front(), "Time traveller");
    EXPECT_EQ(content->rect.anchoredPosition.y, 0) << "history's list starts at its first level";
    EXPECT_TRUE(engine::IsShown(menu.LevelRows().front()->Find("Button/NameText")));
}

TEST(MenuFlow, ADragThatStartsOnALevelScrollsTheListAndOpensNothing) {
    // The shipped catalogue: ten levels of "general", more than the screen holds.
    MenuFlow menu(std::string(TRIVIUM_ASSETS) + "/content");
    menu.StartMenu();
    menu.OpenLevelChoice();
    menu.driver.Advance(1.5);
    engine::Element* content = menu.driver.Find("MixedLevelChoice/LevelScroll/LevelButtonParent");
    ASSERT_NE(content, nullptr);
    menu.host.ClearRecords();
    // From the unlocked first level, up the list and a little back, lifted on the level itself.
    engine::Element* level = menu.LevelRows().front()->Find("Button");
    ASSERT_TRUE(menu.driver.IsVisible(level->Path()));
    // Taken once, before the list moves. The moves are offsets from this point and not from where
    // the level has scrolled to.
    const engine::Vec2 start = GameHost::CenterOf(level);
    auto& input = menu.world().input();
    input.QueuePointerDown(start);
    menu.driver.Step();
    // The last offset is 0, so the finger lifts exactly where it went down. Comparing the two ends
    // alone would make this a tap; the way out to 90 and back has to count.
    for (float dy : {30.f, 90.f, 40.f, 0.f}) {
        input.QueuePointerMove(start + engine::Vec2{0, dy});
        menu.driver.Step();
    }
    input.QueuePointerUp(start);
    menu.driver.Step();
    menu.driver.Advance(1.5);
    EXPECT_EQ(menu.scene(), "MenuScene");
    EXPECT_TRUE(menu.Shown("MixedLevelChoice")) << "the drag opened the level";
    EXPECT_TRUE(menu.driver.SoundNames().empty()) << "the level was pressed: " << menu.driver.SoundNames()[0];

    // A tap on it opens it.
    ASSERT_TRUE(menu.driver.TapText("Warm-up")) << menu.driver.lastError();
    // Opening takes 1.0 s with ten rows, so the 1.5 s waited after the drag would have been enough
    // to reveal a wrongly opened level too.
    menu.driver.Advance(1.5);
    EXPECT_EQ(menu.scene(), "GameScene");
}

TEST(MenuFlow, TheBannerOpensTheStorePageOfTheGameItAdvertises) {
    MenuFlow menu;
    menu.StartMenu();
    menu.driver.Advance(0.5);  // the banner loads a few frames after the start
    ASSERT_TRUE(menu.driver.Tap("AdBanner")) << menu.driver.lastError();
    EXPECT_EQ(menu.host.platform().openedLinks(), std::vector<std::string>{"market://details?id=com.trivium.geo"});
    EXPECT_TRUE(menu.Shown("MainMenu"));
}

TEST(MenuFlow, BackFromTheCategoryChoiceReturnsToTheMainMenu) {
    MenuFlow menu;
    menu.StartMenu();
    double setup = menu.OpenLevelChoice();
    menu.StepUntil(setup + 1.0);
    menu.driver.Step();
    double tap = menu.driver.Now();
    ASSERT_TRUE(menu.driver.Tap("HeadingButton"));
    // 0.65 s for the level choice to leave and 0.6 s for the category choice to wake.
    menu.StepUntil(tap + 0.65 + 0.6);
    menu.driver.Step();

    double back = menu.driver.Now();
    menu.host.ClearRecords();
    menu.driver.Back();
    // Pressed while the category choice is leaving. It must neither click again nor reach the main
    // menu, where the back key quits; the last check of the test covers that.
    menu.driver.Back();
    EXPECT_EQ(menu.driver.SoundNames(), std::vector<std::string>{"menu_click"});
    menu.StepUntil(back + 1.0);
    EXPECT_TRUE(menu.Shown("CategoryChoice"));
    menu.driver.Step();
    EXPECT_FALSE(menu.Shown("CategoryChoice"));
    EXPECT_TRUE(menu.Shown("MainMenu"));
    EXPECT_EQ(menu.Played("PlayContainer").at(0).first, "play-show");
    EXPECT_FALSE(menu.host.platform().quitRequested());
}


// Start-up refuses content without "general"; a data manager that holds none all the same (here
// emptied after start-up) still leaves the menu working.
TEST(MenuFlow, WithoutGeneralTheMainMenuComesBack) {
    MenuFlow menu;
    menu.StartMenu();
    ASSERT_TRUE(menu.host.platform().fatalErrors().empty()) << menu.host.platform().fatalErrors()[0];
    // Done before the start button is tapped, as the category is looked up only when the level
    // choice is about to open.
    std::erase_if(GameDataManager::Instance->categories, [](const Category& c) { return c.id == "general"; });
    double tap = menu.driver.Now();
    ASSERT_TRUE(menu.driver.Tap("StartButton"));
    menu.StepUntil(tap + 0.8);
    menu.driver.Step();
    EXPECT_TRUE(menu.Shown("MainMenu"));
    EXPECT_FALSE(menu.Shown("MixedLevelChoice"));
    // The last state and not the first, since the tap's play-hide is on record before it.
    EXPECT_EQ(menu.Played("PlayContainer").back().first, "play-show");
    EXPECT_TRUE(engine::Log::Contains("no category \"general\""));
    // The menu returned at 0.8 s and its start button wakes 0.6 s later, so the frame at 1.4 s
    // after the tap has to run first.
    menu.StepUntil(tap + 0.8 + 0.6);
    menu.driver.Step();
    menu.host.ClearRecords();
    ASSERT_TRUE(menu.driver.Tap("StartButton"));
    EXPECT_EQ(menu.driver.SoundNames(), std::vector<std::string>{"menu_click"}) << "the start button works again";
}

}  // namespace
}  // namespace trivium
