// The host of the choice-panel tests: the choice test content in an asset folder of its own (with
// the game's sounds, sprites and animation states beside it), a fresh per-user folder, and either
// the real scenes or "PanelScene": the real game scene whose mode only records the verdicts, so a
// test can route any question of the content to its panel and watch what follows.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/hosts/headless/test_driver.h"
#include "engine/hosts/sdl/sdl_picture.h"
#include "engine/scene/scene_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/question_files.h"
#include "game/data/user_data_file.h"
#include "game/round/game_controller.h"
#include "game/round/game_mode.h"
#include "game/round/gameplay_mixed_round_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scenes.h"
#include "game/services/sound_manager.h"

namespace trivium::choice_test {

// A mode that plays nothing and keeps every verdict with the time it came.
class RecordingRound : public GameplayMixedRoundController {
public:
    struct Report {
        bool correct;
        std::vector<std::string> parameters;
        double time;
    };
    std::vector<Report> reports;

    void StartGameplay() override {}
    void Correct() override { reports.push_back({true, {}, world().time().time()}); }
    void Wrong(const std::vector<std::string>& parameters) override {
        reports.push_back({false, parameters, world().time().time()});
    }
};

// An asset folder made for one test: the choice content copied, the rest of the game's assets
// linked; and a per-user folder. Both go when the test ends.
struct ChoiceFiles {
    ChoiceFiles() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "trivium-choice-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
        root = pattern;
        assets = root + "/assets";
        data = root + "/data";
        fs::create_directories(assets);
        fs::create_directories(data);
        fs::copy(std::string(TRIVIUM_FIXTURES) + "/choice_content/content", assets + "/content",
                 fs::copy_options::recursive);
        for (const char* shared : {"sounds", "resources", "fonts", "animations.json"})
            fs::create_symlink(fs::path(TRIVIUM_ASSETS) / shared, fs::path(assets) / shared);
    }
    ~ChoiceFiles() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    ChoiceFiles(const ChoiceFiles&) = delete;
    ChoiceFiles& operator=(const ChoiceFiles&) = delete;
    std::string root, assets, data;
};

inline void BuildPanelScene(engine::World& world) {
    world.Create("GameDataManager")->Add<GameDataManager>();
    auto* sound = world.Create("SoundManager")->Add<SoundManager>();
    sound->MenuClickAudioClip = engine::LoadSound("menu_click");
    sound->MenuClickRemoveAudioClip = engine::LoadSound("menu_click_remove");
    sound->MenuLockedAudioClip = engine::LoadSound("menu_locked");
    BuildGameScene(world);
    engine::Element* roundElement = world.Find("Canvas/GameplayMixedRoundController");
    auto* game = world.Find("Canvas/GameController")->Get<GameController>();
    auto* recording = roundElement->Add<RecordingRound>();
    recording->UntouchableOverlay = roundElement->Find("UntouchableOverlay");
    recording->gameController = game;
    game->gameplayMixedRoundController = recording;
}

// Shapes the loader refuses, which a panel handed such a record must still cope with: three and
// five answers, a correct answer outside the list, a pick-earliest "correctAnswer" of 7. They join
// the level "choice-extra" after start-up.
inline std::vector<Question> OddShapeQuestions() {
    auto choice = [](const char* uuid, const char* question, std::vector<std::string> answers, int correct) {
        TextABCDQuestion e;
        e.type = "text";
        e.category = "choice-extra";
        e.answerType = "text_abcd";
        e.uuid = uuid;
        e.question = question;
        e.answer.answers = std::move(answers);
        e.answer.correctAnswer = correct;
        return MakeQuestion(std::move(e));
    };
    PickEarliestQuestion pick;
    pick.type = "text";
    pick.category = "choice-extra";
    pick.answerType = "pick_earliest";
    pick.uuid = "pick-other";
    pick.answer.event1 = "The opening of the Suez Canal";
    pick.answer.event2 = "The building of the Great Pyramid of Giza";
    pick.answer.correctAnswer = 7;
    std::vector<Question> odd;
    odd.push_back(choice("abcd-outside", "Which of these is a prime number?", {"Four", "Six", "Eight", "Nine"}, 4));
    odd.push_back(choice("abcd-three", "Which colour do you get by mixing blue and yellow?", {"Green", "Purple", "Orange"}, 0));
    odd.push_back(choice("abcd-five", "Which of these animals is a mammal?", {"Shark", "Dolphin", "Trout", "Salmon", "Tuna"}, 1));
    odd.push_back(MakeQuestion(std::move(pick)));
    return odd;
}

struct ChoiceHost {
    ChoiceHost() : host({files.assets, files.data}), driver(host) {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::InstallSdlPictureDecoder();
        host.world().scenes().Register("PanelScene", BuildPanelScene);
        RegisterGameScenes(host.world());
    }
    ~ChoiceHost() { engine::Log::SetEcho(true); }

    // Starts PanelScene and runs it until the game controller has started the recording mode.
    void StartPanels() {
        ASSERT_TRUE(driver.Start("PanelScene")) << driver.lastError();
        ASSERT_NE(GameDataManager::Instance, nullptr);
        ASSERT_TRUE(host.platform().fatalErrors().empty()) << host.platform().fatalErrors().front();
        for (Question& q : OddShapeQuestions()) GameDataManager::Instance->questions.push_back(std::move(q));
        GameDataManager::Instance->setProperty("game_mode", GameMode::MIXED_ROUND);
        driver.Advance(0.5);
        game = world().Find("Canvas/GameController")->Get<GameController>();
        round = world().Find("Canvas/GameplayMixedRoundController")->Get<RecordingRound>();
        ASSERT_EQ(game->runningMode(), round) << "the game controller did not start the recording mode";
    }

    const Question& QuestionById(const std::string& uuid) {
        for (const Question& q : GameDataManager::Instance->questions)
            if (q.uuid == uuid) return q;
        ADD_FAILURE() << "no question " << uuid << " in the choice test content";
        return GameDataManager::Instance->questions.front();
    }

    // Routes the question to its panel now, as the round does, with fresh records; returns the time.
    double Show(const std::string& uuid) {
        host.ClearRecords();
        double t = now();
        game->ShowQuestion(QuestionById(uuid));
        return t;
    }

    // The progress as the file on disk holds it; fails the test when it cannot be read.
    UserData SavedProgress() {
        std::ifstream in(GameDataManager::Instance->UserDataPath(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto decoded = DecodeUserData(bytes);
        if (!decoded) {
            ADD_FAILURE() << "the saved progress cannot be read: " << decoded.ErrorMessage();
            return {};
        }
        return std::move(decoded).Value();
    }

    engine::World& world() { return host.world(); }
    double now() const { return const_cast<engine::HeadlessHost&>(host).world().time().time(); }
    // Runs every frame before time `t`; the next Step runs the frame at `t`.
    void RunUntil(double t) {
        while (now() < t - 1e-6) host.Step();
    }

    // The explicit plays of `state` on elements whose path ends with `pathEnd`, as times.
    std::vector<double> PlaysOf(const std::string& pathEnd, const std::string& state) const {
        std::vector<double> times;
        for (const auto& r : driver.Animations())
            if (r.state == state && r.path.size() >= pathEnd.size() &&
                r.path.compare(r.path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
                times.push_back(r.time);
        return times;
    }
    // The times a clip was played.
    std::vector<double> SoundsOf(const std::string& clip) const {
        std::vector<double> times;
        for (const auto& s : driver.Sounds())
            if (s.clip == clip) times.push_back(s.time);
        return times;
    }
    static std::string StateOf(const engine::Element* e) {
        auto* animator = e ? e->Get<engine::Animator>() : nullptr;
        return animator ? animator->currentState() : "<no animator>";
    }

    ChoiceFiles files;  // made first, removed last
    engine::HeadlessHost host;
    engine::TestDriver driver;
    GameController* game = nullptr;
    RecordingRound* round = nullptr;
};

// Times relative to `t0`, for messages and comparisons.
inline std::vector<double> Since(double t0, std::vector<double> times) {
    for (double& t : times) t = std::round((t - t0) * 1000) / 1000;
    return times;
}

}  // namespace trivium::choice_test
