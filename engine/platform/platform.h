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
    // The whole file, or none when it cannot be read.
    virtual std::optional<std::string> ReadFile(const std::string& path) const;

    // Decodes JPEG or PNG bytes; nullptr when the bytes are not a picture this host can read.
    virtual Picture DecodePicture(std::string_view bytes) const;
    // The path of a shipped resource under resources/, given with or without its extension.
    std::optional<std::string> ResolveResource(std::string_view path) const;
    // A resource picture; a visible placeholder (and a warning) when it is missing or unreadable.
    Picture LoadResourcePicture(std::string_view path) const;

    // Opens a link in the system; a link the system cannot open is ignored.
    virtual void OpenLink(const std::string& url) = 0;
    // Asks the host to end the program after this frame.
    virtual void Quit() = 0;
    virtual bool quitRequested() const = 0;
    // Shows `message` to the player where a display exists, prints it, and ends the program with
    // a non-zero status. Headless test hosts record it instead of exiting.
    virtual void Fatal(const std::string& message) = 0;
};

// Sets the decoder every platform uses for pictures (the SDL module installs SDL_image's).
void SetPictureDecoder(std::function<Picture(std::string_view)> decoder);

// True for a relative path that stays inside its folder: not empty, not absolute, no "..", no
// backslash or drive letter, no NUL.
bool IsSafeRelativePath(std::string_view path);

}  // namespace engine
