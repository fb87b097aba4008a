// The desktop Platform: asset and per-user data folders, files read through SDL_RWops, links,
// quit, and the fatal error (message box where a display exists, stderr, exit status 1).
// It does not draw or play sound.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/folder_lock.h"
#include "engine/platform/platform.h"

struct SDL_Window;

namespace engine {

class SdlPlatform : public Platform {
public:
    SdlPlatform(std::string assetRoot, std::string dataFolder);

    std::string AssetRoot() const override { return assetRoot_; }
    std::string DataFolder() const override { return dataFolder_; }
    bool FileExists(const std::string& path) const override;
    FileRead Read(const std::string& path, size_t maxBytes) const override;
    // Opens http, https and mailto links; anything else, or a failure of the system, is a warning.
    void OpenLink(const std::string& url) override;
    void Quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    void Fatal(const std::string& message) override;
    // The desktop holds its data folder for the whole run (a lock file in it), so a second copy
    // started on the same folder plays without saving, as a second browser tab does.
    bool HoldsDataFolder() const override;

    // The window a fatal message box belongs to (none: a box of its own, where a display exists).
    void SetWindow(SDL_Window* window) { window_ = window; }
    // Whether Fatal may show a message box (false in headless runs).
    bool showMessages = true;

    // The first folder among `candidates` that looks like the shipped assets (holds fonts/ or
    // content/); none when no candidate does.
    static std::optional<std::string> FindAssetRoot(const std::vector<std::string>& candidates);
    // The folders searched next to the program: <dir>/assets, <dir>/../assets, <dir>/../../assets,
    // <dir>/../share/trivium/assets.
    static std::vector<std::string> AssetCandidatesNear(const std::string& programFolder);
    // The per-user data folder: `given` when not empty, else $XDG_DATA_HOME/trivium, else
    // $HOME/.local/share/trivium, else SDL's preference path. Empty when none can be had.
    static std::string ChooseDataFolder(const std::string& given);
    // What the player is told when ChooseDataFolder gave `folder` and it cannot be used: what to
    // set or pass instead, never an empty name.
    static std::string DataFolderFailure(const std::string& folder);
    // Creates the folder and its parents; false when it cannot be made.
    static bool EnsureFolder(const std::string& path);

private:
    std::string assetRoot_, dataFolder_;
    bool quit_ = false;
    SDL_Window* window_ = nullptr;
    mutable FolderLock lock_;
};

// The platform a windowed host runs on here: SdlPlatform on the desktop, its browser kin in the
// web build.
std::unique_ptr<SdlPlatform> MakeHostPlatform(const std::string& assetRoot, const std::string& dataFolder);

}  // namespace engine
