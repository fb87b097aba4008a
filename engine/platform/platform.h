// The services every host provides: the read-only asset folder, resources by path, the per-user
// data folder, file reads, picture decoding, opening a link, quitting and the fatal error.
// Hosts implement it; the game reaches it through World::platform().
#pragma once
#include <functional>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/picture.h"

namespace engine {

class Platform {
public:
    virtual ~Platform() = default;

    // The folder of everything shipped (holds content/, resources/, sounds/, fonts/).
    virtual std::string AssetRoot() const = 0;
    // The read-only content folder (categories and questions files, question pictures).
    std::string ContentFolder() const { return AssetRoot() + "/content"; }
    // The per-user folder for the progress file; created when missing.
    virtual std::string DataFolder() const = 0;

    virtual bool FileExists(const std::string& path) const;
    // Replaces a file of the data folder atomically and, where the host keeps the folder somewhere
    // slower (browser storage), starts making it durable there. None on success, else the reason.
    virtual std::optional<std::string> WriteDataFile(const std::string& path, std::span<const uint8_t> bytes);
    // The whole file, or none when it cannot be read. The string keeps at least kReadSlack bytes
    // of spare capacity after its end.
    virtual std::optional<std::string> ReadFile(const std::string& path) const;
    static constexpr size_t kReadSlack = 64;

    // Decodes JPEG or PNG bytes; nullptr when the bytes are not a picture this host can read. A
    // picture larger than `limit` comes out scaled down to fit it, aspect kept.
    virtual Picture DecodePicture(std::string_view bytes, PictureSizeLimit limit = {}) const;
    // The path of a shipped resource under resources/, given with or without its extension.
    std::optional<std::string> ResolveResource(std::string_view path) const;
    // A resource picture, decoded once and then shared by every caller (scaled down to `limit`
    // when it is larger); a visible placeholder (and a warning) when it is missing or unreadable.
    // A shared picture someone destroyed is decoded again.
    Picture LoadResourcePicture(std::string_view path, PictureSizeLimit limit = {}) const;
    // How many resource decodes this platform has made (each file and limit once, unless destroyed).
    int resourceDecodes() const { return resourceDecodes_; }

    // Opens a link in the system; a link the system cannot open is ignored.
    virtual void OpenLink(const std::string& url) = 0;
    // Asks the host to end the program after this frame.
    virtual void Quit() = 0;
    virtual bool quitRequested() const = 0;
    // Shows `message` to the player where a display exists, prints it, and ends the program with
    // a non-zero status. Headless test hosts record it instead of exiting.
    virtual void Fatal(const std::string& message) = 0;

private:
    // Resource pictures by resolved path and limit: shared for the whole run.
    mutable std::unordered_map<std::string, Picture> resources_;
    mutable int resourceDecodes_ = 0;
};

// Sets the decoder every platform uses for pictures (the SDL module installs SDL_image's).
using PictureDecoder = std::function<Picture(std::string_view bytes, PictureSizeLimit limit)>;
void SetPictureDecoder(PictureDecoder decoder);

// True for a relative path that stays inside its folder: not empty, not absolute, no "..", no
// backslash or drive letter, no NUL.
bool IsSafeRelativePath(std::string_view path);

}  // namespace engine
