// A headless host running the game's own scenes: the shipped animations, sounds and resources with
// a content folder of the test's choice (the small test catalogue by default), a fresh per-user
// folder, and pictures decoded by SDL_image so the pictures shown can be compared.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/hosts/headless/test_driver.h"
#include "engine/hosts/sdl/sdl_picture.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/layout.h"
#include "game/data/game_data_manager.h"
#include "game/scenes/game_scenes.h"

namespace trivium::testing_game {

inline const std::string kShippedAssets = TRIVIUM_ASSETS;
inline const std::string kTestContent = std::string(TRIVIUM_FIXTURES) + "/content";

// A folder made for one test and removed with everything in it afterwards.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "trivium-game-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string path;
};

// An asset folder of links: everything shipped except content/, which links to `content`.
inline std::string MakeAssetRoot(const std::string& folder, const std::string& content) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(folder) / "assets";
    fs::create_directories(root);
    for (const char* shipped : {"animations.json", "sounds", "resources", "fonts"})
        fs::create_symlink(fs::path(kShippedAssets) / shipped, root / shipped);
    fs::create_directory_symlink(content, root / "content");
    fs::create_directories(fs::path(folder) / "data");
    return root.string();
}

struct GameHost {
    explicit GameHost(const std::string& content = kTestContent)
        : host({MakeAssetRoot(scratch.path, content), scratch.path + "/data"}), driver(host) {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::InstallSdlPictureDecoder();
        RegisterGameScenes(host.world());
    }
    ~GameHost() { engine::Log::SetEcho(true); }

    engine::World& world() { return host.world(); }
    // Builds the menu scene and runs its first frame (the managers start in it).
    void StartMenu() { ASSERT_TRUE(driver.Start("MenuScene")) << driver.lastError(); }
    const std::string& scene() { return world().scenes().currentScene(); }
    GameDataManager& data() { return *GameDataManager::Instance; }

    // The names of the world's roots, in order: the scene's and the long-lived managers'.
    std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (auto& root : world().roots())
            if (!root->destroyPending()) names.push_back(root->name());
        return names;
    }
    // The centre of an element in canvas units.
    static engine::Vec2 CenterOf(const engine::Element* e) { return engine::ComputeFrame(e).CanvasRect().Center(); }

    ScratchFolder scratch;  // made first, removed last
    engine::HeadlessHost host;
    engine::TestDriver driver;
};

}  // namespace trivium::testing_game
