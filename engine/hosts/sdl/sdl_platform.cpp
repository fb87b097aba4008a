#include "engine/hosts/sdl/sdl_platform.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/links.h"

namespace engine {

SdlPlatform::SdlPlatform(std::string assetRoot, std::string dataFolder)
    : assetRoot_(std::move(assetRoot)), dataFolder_(std::move(dataFolder)) {
#ifndef __EMSCRIPTEN__
    // Taken before anything reads or cleans the folder; the browser's tabs have a lock of their own.
    lock_.Take(dataFolder_);
#endif
}

bool SdlPlatform::HoldsDataFolder() const {
#ifdef __EMSCRIPTEN__
    return true;
#else
    // A folder that could not hold the lock file at start (made later, or read-only) is tried
    // again; writes there say for themselves why they fail.
    if (!lock_.held() && !lock_.busy()) lock_.Take(dataFolder_);
    return !lock_.busy();
#endif
}

bool SdlPlatform::FileExists(const std::string& path) const {
    // Asked of the file system first: opening a FIFO to find out would wait for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    // SDL opens folders too on some systems; a folder is not a file.
    std::error_code ec;
    return !std::filesystem::is_directory(path, ec);
}

FileRead SdlPlatform::Read(const std::string& path, size_t maxBytes) const {
    FileRead read = ReadRegularFile(path, maxBytes);
    if (read.status != ReadStatus::Missing) return read;
    // Not in the file system: packaged assets (inside an APK) are reached through SDL alone.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return read;
    std::string out;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0 && static_cast<uint64_t>(size) <= maxBytes) out.reserve(static_cast<size_t>(size) + kReadSlackBytes);
    char buffer[16384];
    bool tooLarge = false;
    for (;;) {
        size_t n = SDL_RWread(rw, buffer, 1, sizeof buffer);
        if (n == 0) break;
        if (out.size() + n > maxBytes) {
            tooLarge = true;
            break;
        }
        out.append(buffer, n);
    }
    SDL_RWclose(rw);
    if (tooLarge) {
        read.status = ReadStatus::TooLarge;
        read.reason = "is larger than " + std::to_string(maxBytes / kMiB) + " MiB";
        return read;
    }
    if (out.capacity() < out.size() + kReadSlackBytes) out.reserve(out.size() + kReadSlackBytes);
    read.status = ReadStatus::Ok;
    read.bytes = std::move(out);
    read.reason.clear();
    return read;
}

namespace {
// SDL hands links to xdg-open in a detached process on Linux and reports success whatever happens
// there, so the common reasons for nothing opening are looked for first.
std::optional<std::string> WhyNoLinkOpener() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) return "no display to open a browser on";
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (true) {
        size_t colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        if (!dir.empty() && access((dir + "/xdg-open").c_str(), X_OK) == 0) return std::nullopt;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return "xdg-open is not on the PATH (it comes with xdg-utils)";
#else
    return std::nullopt;
#endif
}
}  // namespace

void SdlPlatform::OpenLink(const std::string& url) {
    // A desktop has no store app: a store link opens the store's web page instead.
    const std::string page = WebPageForLink(url);
    if (!IsOpenableLink(page)) {
        Log::Warning("link \"" + url + "\" not opened: only http, https, mailto and store links are");
        return;
    }
    if (auto why = WhyNoLinkOpener()) {
        Log::Warning("link \"" + page + "\" cannot be opened: " + *why);
        return;
    }
    if (SDL_OpenURL(page.c_str()) != 0)
        Log::Warning("link \"" + page + "\" cannot be opened: no browser or mail program could be started (" +
                     SDL_GetError() + ")");
}

void SdlPlatform::Fatal(const std::string& message) {
    std::fprintf(stderr, "trivium: %s\n", message.c_str());
    std::fflush(stderr);
    Log::Error("fatal: " + message);
    const char* driver = SDL_GetCurrentVideoDriver();
    bool display = driver && std::string(driver) != "dummy" && std::string(driver) != "offscreen";
    // SDL's own handlers only queue a quit event, which the message box's loop never reads: TERM
    // and Ctrl+C must end the program while the box waits for the player.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    if (showMessages && display) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Trivium", message.c_str(), window_);
    std::exit(1);
}

std::optional<std::string> SdlPlatform::FindAssetRoot(const std::vector<std::string>& candidates) {
    std::error_code ec;
    for (const auto& c : candidates) {
        if (c.empty()) continue;
        namespace fs = std::filesystem;
        if (fs::is_directory(fs::path(c) / "fonts", ec) || fs::is_directory(fs::path(c) / "content", ec))
            return fs::path(c).lexically_normal().string();
    }
    return std::nullopt;
}

std::vector<std::string> SdlPlatform::AssetCandidatesNear(const std::string& programFolder) {
    if (programFolder.empty()) return {};
    std::string dir = programFolder;
    if (dir.back() != '/') dir += '/';
    return {dir + "assets", dir + "../assets", dir + "../../assets", dir + "../share/trivium/assets"};
}

std::string SdlPlatform::ChooseDataFolder(const std::string& given) {
    if (!given.empty()) return given;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/trivium";  // relative values are invalid there
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/trivium";
    if (char* pref = SDL_GetPrefPath("", "trivium")) {
        std::string out = pref;
        SDL_free(pref);
        while (out.size() > 1 && out.back() == '/') out.pop_back();
        return out;
    }
    return {};
}

std::string SdlPlatform::DataFolderFailure(const std::string& folder) {
    if (folder.empty())
        return "there is no folder to keep progress in: neither XDG_DATA_HOME nor HOME is set; set HOME, or give a "
               "folder with --data-dir DIR";
    return "the data folder \"" + folder + "\" cannot be created; give another one with --data-dir DIR";
}

bool SdlPlatform::EnsureFolder(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

#ifndef __EMSCRIPTEN__
std::unique_ptr<SdlPlatform> MakeHostPlatform(const std::string& assetRoot, const std::string& dataFolder) {
    return std::make_unique<SdlPlatform>(assetRoot, dataFolder);
}
#endif

}  // namespace engine
