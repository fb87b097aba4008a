// A headless host for the game-data tests: a fresh per-user folder for each test, the test content
// (or another asset folder) and the menu scene holding just the data manager.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/scene/scene_manager.h"
#include "game/data/game_data_manager.h"

namespace trivium::testing_data {

inline const std::string kFixtureAssets = TRIVIUM_FIXTURES;
inline const std::string kFixtureContent = kFixtureAssets + "/content";

// A folder made for one test and removed with everything in it afterwards.
struct TempFolder {
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "trivium-data-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file in `folder` whose name starts with `prefix`.
inline std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path().string());
    return found;
}

struct DataHost {
    explicit DataHost(std::string assetRoot = kFixtureAssets, std::string dataFolder = {})
        : data(), host({std::move(assetRoot), dataFolder.empty() ? data.path : dataFolder}) {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        host.world().scenes().Register("MenuScene", [](engine::World& world) {
            world.Create("GameDataManager")->Add<GameDataManager>();
        });
    }
    ~DataHost() { engine::Log::SetEcho(true); }

    // Builds the menu scene and runs its first frame, in which the manager starts.
    GameDataManager* Start() {
        host.StartScene("MenuScene");
        host.Step();
        return GameDataManager::Instance;
    }
    std::string UserDataPath() { return host.platform().DataFolder() + "/userData.dat"; }
    const std::vector<std::string>& fatalErrors() { return host.platform().fatalErrors(); }

    TempFolder data;  // destroyed last, after the host
    engine::HeadlessHost host;
};

}  // namespace trivium::testing_data
