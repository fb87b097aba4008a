// The services every host provides: the read-only asset folder, resources by path, the per-user
// data folder, file reads, picture decoding, opening a link, quitting and the fatal error.
// Hosts implement it; the game reaches it through World::platform().
#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/picture.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/file_access.h"

namespace engine {

class Platform {
public:
    Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    virtual ~Platform();

    // The folder of everything shipped (holds content/, resources/, sounds/, fonts/).
    virtual std::string AssetRoot() const = 0;
    // The read-only content folder (categories and questions files, question pictures).
    std::string ContentFolder() const { return AssetRoot() + "/content"; }
    // The per-user folder for the progress file; created when missing.
    virtual std::string DataFolder() const = 0;

    virtual bool FileExists(const std::string& path) const;
    // The whole of a regular file of at most `maxBytes`, or why not (see file_access.h). The bytes
    // keep at least kReadSlackBytes of spare capacity after their end.
    virtual FileRead Read(const std::string& path, size_t maxBytes) const;
    // `relative` under `folder`, read only when it passes IsSafeRelativePath and, with every link
    // resolved, stays inside `folder` (ReadStatus::Outside otherwise).
    FileRead ReadInside(const std::string& folder, std::string_view relative, size_t maxBytes) const;
    // The whole file (at most kMaxContentFileBytes), or none when it cannot be read.
    std::optional<std::string> ReadFile(const std::string& path) const;
    // Replaces `path` with `bytes` as WriteFileAtomically does; none or why it failed. A host that
    // keeps the data folder somewhere slower (browser storage) also starts making it durable there.
    // Fails with EBUSY, touching nothing, while the data folder is not this copy's to write.
    virtual std::optional<WriteFailure> WriteFile(const std::string& path, std::span<const uint8_t> bytes);
    // False while another running copy of the program holds the data folder: this one may read
    // it, but must neither write nor remove anything in it (its temporary files included).
    virtual bool HoldsDataFolder() const { return true; }

    // Decodes JPEG or PNG bytes; nullptr when the bytes are not a picture this host can read, or
    // when the header gives a size over the bounds of file_access.h (then with a warning). A
    // picture larger than `limit` comes out scaled down to fit it, aspect kept.
    virtual Picture DecodePicture(std::string_view bytes, PictureSizeLimit limit = {}) const;
    // The path of a shipped resource under resources/, given with or without its extension; none
    // when it is missing or leads outside resources/ (then with a warning).
    std::optional<std::string> ResolveResource(std::string_view path) const;
    // A resource picture, decoded once and then shared by every caller (scaled down to `limit`
    // when it is larger); a visible placeholder (and a warning) when it is missing or unreadable.
    // A shared picture someone destroyed is decoded again.
    Picture LoadResourcePicture(std::string_view path, PictureSizeLimit limit = {}) const;
    // How many resource decodes this platform has made (each file and limit once, unless destroyed).
    int resourceDecodes() const { return resourceDecodes_; }
    // Starts decoding these resource pictures (names as LoadResourcePicture takes them, no limit)
    // on other cores, so that a screen's pictures are decoded side by side while it is built;
    // LoadResourcePicture then waits for its one. Where there are no threads (the browser) it
    // does nothing and each picture is decoded when first asked for. The files are read here.
    void PreloadResourcePictures(std::span<const std::string_view> paths) const;

    // Opens a link in the system; a link the system cannot open is ignored.
    virtual void OpenLink(const std::string& url) = 0;
    // Asks the host to end the program after this frame.
    virtual void Quit() = 0;
    virtual bool quitRequested() const = 0;
    // Shows `message` to the player where a display exists, prints it, and ends the program with
    // a non-zero status. Headless test hosts record it instead of exiting.
    virtual void Fatal(const std::string& message) = 0;

private:
    // Resource pictures by resolved path and limit: shared for the whole run. The same pictures
    // by the name and limit they were asked for, so asking again touches no file.
    mutable std::unordered_map<std::string, Picture> resources_, resourcesByName_;
    mutable int resourceDecodes_ = 0;
    // Pictures being decoded by the preloading threads, by resolved path; joined when the
    // platform goes, so no decode outlives it (or SDL).
    mutable std::unordered_map<std::string, std::shared_future<Picture>> preloading_;
    mutable std::vector<std::thread> preloaders_;
};

// Sets the decoder every platform uses for pictures (the SDL module installs SDL_image's).
using PictureDecoder = std::function<Picture(std::string_view bytes, PictureSizeLimit limit)>;
void SetPictureDecoder(PictureDecoder decoder);
// Runs on each preloading thread just before it ends. The SDL module frees SDL's per-thread state
// with it (the error buffer a failed decode fills), which a thread SDL did not start keeps forever.
void SetPictureThreadCleanup(std::function<void()> cleanup);

// True for a relative path that stays inside its folder: not empty, not absolute, no "..", no
// backslash or drive letter, no NUL.
bool IsSafeRelativePath(std::string_view path);

}  // namespace engine
