// Reading files the game did not write itself (content, pictures, fonts, the progress file) so
// that a hostile file cannot hang, exhaust or mislead it: only regular files are read, never more
// than a stated size, paths are resolved and must stay inside the folder they name, and a
// picture's size is read from its header before anything is decoded. Plain POSIX, so every host
// (desktop, headless, the browser's file system) shares it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kMiB = size_t{1} << 20;
// The largest files read, in one place. The shipped question files are far below a MiB, the
// pictures a few dozen KB; the bounds leave room for much larger content.
inline constexpr size_t kMaxContentFileBytes = 16 * kMiB;
inline constexpr size_t kMaxPictureFileBytes = 8 * kMiB;
// Spare capacity every read keeps after the bytes: JSON readers that scan in wide blocks use the
// bytes in place instead of copying them.
inline constexpr size_t kReadSlackBytes = 64;
inline constexpr size_t kMaxFontFileBytes = 32 * kMiB;
inline constexpr size_t kMaxScriptFileBytes = 4 * kMiB;  // a headless play script
// The largest picture decoded: 4096 x 4096 (64 MiB as RGBA), neither side above 8192.
inline constexpr int64_t kMaxPicturePixels = int64_t{4096} * 4096;
inline constexpr int kMaxPictureSide = 8192;
// The most scans a JPEG of the largest size may have; a smaller one may have more, in proportion,
// up to kMaxJpegScans (libjpeg's own progressive files have 10, a baseline file has 1). Each scan
// is a pass over the whole picture, and a file can repeat one for a few bytes.
inline constexpr int kMaxJpegScansAtMaxSize = 32;
inline constexpr int kMaxJpegScans = 1000;
// How many scans a JPEG of `width` x `height` may take to decode.
int MaxJpegScans(int width, int height);

enum class ReadStatus { Ok, Missing, Outside, NotRegular, TooLarge, Failed };

struct FileRead {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;   // the whole file when ok
    std::string reason;  // otherwise, for messages: "is not a regular file", "is larger than 16 MiB", …
    int error = 0;       // the errno behind Failed
    bool ok() const { return status == ReadStatus::Ok; }
};

// The whole of `path` if it is a regular file (links followed) of at most `maxBytes`. A FIFO, a
// device or a folder is refused without being read or waited on.
FileRead ReadRegularFile(const std::string& path, size_t maxBytes);

// `relative` (which must pass IsSafeRelativePath) under `folder`, with every link resolved; none
// when it is missing, or when the resolved path leaves the resolved folder.
enum class ResolveStatus { Inside, Missing, Outside };
struct Resolved {
    ResolveStatus status = ResolveStatus::Missing;
    std::string path;  // the resolved path when inside
};
Resolved ResolveInside(const std::string& folder, std::string_view relative);

// Width and height from a PNG or JPEG header, without decoding; none for anything else or a
// header that is cut short.
struct PictureSize {
    int width = 0;
    int height = 0;
};
std::optional<PictureSize> ReadPictureSize(std::string_view bytes);
// Why `bytes` must not be decoded (no readable header, over the bounds above, or a JPEG with more
// scans than MaxJpegScans allows), or none. A JPEG whose markers are not one after another from
// its start (stray bytes, a stuffed FF 00) has no readable header: decoders differ on where its
// frame is.
std::optional<std::string> PictureSizeProblem(std::string_view bytes);

}  // namespace engine
