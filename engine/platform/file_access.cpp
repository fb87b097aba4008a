#include "engine/platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
// The C library's realpath asks the browser's file system once for each part of the path, and
// each ask walks the path again; the file system answers the whole path in one walk.
EM_JS(int, trivium_js_real_path, (const char* path, char* out, int size), {
    var real;
    try {
        real = FS.lookupPath(UTF8ToString(path), { follow: true }).path;
    } catch (e) {
        return -1;
    }
    if (lengthBytesUTF8(real) + 1 > size) return -1;
    stringToUTF8(real, out, size);
    return 0;
});
#endif

namespace engine {
namespace {

std::string MiB(size_t bytes) { return std::to_string(bytes / kMiB) + " MiB"; }

FileRead Failure(ReadStatus status, std::string reason, int error = 0) {
    FileRead r;
    r.status = status;
    r.reason = std::move(reason);
    r.error = error;
    return r;
}

#ifdef __EMSCRIPTEN__
std::optional<std::string> RealPath(const std::string& path) {
    std::string out(PATH_MAX, '\0');
    if (trivium_js_real_path(path.c_str(), out.data(), static_cast<int>(out.size())) != 0) return std::nullopt;
    out.resize(std::strlen(out.c_str()));
    return out;
}
#else
std::optional<std::string> RealPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return std::nullopt;
    std::string out(resolved);
    std::free(resolved);
    return out;
}
#endif

// The same few folders are resolved for every file read, and resolving costs a lookup for each part
// of the path (in the browser's file system, a slow one): each thread keeps its last answer for as
// long as the name still leads to the same folder.
std::optional<std::string> RealFolder(const std::string& folder) {
    struct Known {
        std::string folder;
        dev_t device = 0;
        ino_t inode = 0;
        std::optional<std::string> real;
    };
    thread_local Known last;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
    if (!last.real || folder != last.folder || st.st_dev != last.device || st.st_ino != last.inode)
        last = Known{folder, st.st_dev, st.st_ino, RealPath(folder)};
    return last.real;
}

uint32_t BigEndian32(std::string_view b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) | (uint32_t(uint8_t(b[at + 2])) << 8) |
           uint32_t(uint8_t(b[at + 3]));
}
unsigned BigEndian16(std::string_view b, size_t at) { return (unsigned(uint8_t(b[at])) << 8) | unsigned(uint8_t(b[at + 1])); }

std::optional<PictureSize> PngSize(std::string_view b) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
    uint32_t w = BigEndian32(b, 16), h = BigEndian32(b, 20);
    if (w > INT_MAX || h > INT_MAX) return PictureSize{INT_MAX, INT_MAX};
    return PictureSize{int(w), int(h)};
}

std::optional<PictureSize> JpegSize(std::string_view b) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (uint8_t(b[at]) != 0xFF) return std::nullopt;
        uint8_t marker = uint8_t(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // A stuffed zero is entropy data, never a marker: libjpeg skips it as stray bytes and finds
        // its frame further on, where this walk would have read a length.
        if (marker == 0x00) return std::nullopt;
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        unsigned length = BigEndian16(b, at + 2);
        if (length < 2) return std::nullopt;
        // Start of frame, any coding except the DHT, JPG and DAC markers that share the range.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            return PictureSize{int(BigEndian16(b, at + 7)), int(BigEndian16(b, at + 5))};
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // image data before any frame header
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, size_t maxBytes) {
    // Non-blocking, so opening a FIFO returns at once instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        int error = errno;
        if (error == ENOENT || error == ENOTDIR) return Failure(ReadStatus::Missing, "is missing");
        return Failure(ReadStatus::Failed, std::string("cannot be opened (") + std::strerror(error) + ")", error);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failure(ReadStatus::NotRegular, "is not a regular file");
    }
    if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return Failure(ReadStatus::TooLarge, "is larger than " + MiB(maxBytes));
    }
    FileRead r;
    r.bytes.reserve(static_cast<size_t>(st.st_size) + kReadSlackBytes);
    r.bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    for (;;) {
        ssize_t n = 0;
        if (done == r.bytes.size()) {
            // At the stated size a small probe tells the end from a file that grew while being
            // read (or one that states no size, as /proc does), without doubling the buffer: a
            // copy and fresh pages for every file.
            char probe[4096];
            n = ::read(fd, probe, sizeof probe);
            if (n > 0) r.bytes.append(probe, static_cast<size_t>(n));
        } else {
            n = ::read(fd, r.bytes.data() + done, std::min(r.bytes.size() - done, maxBytes + 1 - done));
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            return Failure(ReadStatus::Failed, std::string("cannot be read (") + std::strerror(error) + ")", error);
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
        if (done > maxBytes) break;
    }
    ::close(fd);
    if (done > maxBytes) return Failure(ReadStatus::TooLarge, "is larger than " + MiB(maxBytes));
    r.bytes.resize(done);
    if (r.bytes.capacity() < done + kReadSlackBytes) r.bytes.reserve(done + kReadSlackBytes);
    r.status = ReadStatus::Ok;
    return r;
}

Resolved ResolveInside(const std::string& folder, std::string_view relative) {
    Resolved r;
    auto root = RealFolder(folder);
    auto target = RealPath(folder + "/" + std::string(relative));
    if (!root || !target) return r;
    r.status = ResolveStatus::Outside;
    const std::string prefix = *root == "/" ? "/" : *root + "/";
    if (target->compare(0, prefix.size(), prefix) != 0) return r;
    r.status = ResolveStatus::Inside;
    r.path = std::move(*target);
    return r;
}

std::optional<PictureSize> ReadPictureSize(std::string_view b) {
    if (b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return PngSize(b);
    if (b.size() >= 3 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8 && uint8_t(b[2]) == 0xFF) return JpegSize(b);
    return std::nullopt;
}

int MaxJpegScans(int width, int height) {
    if (width <= 0 || height <= 0) return kMaxJpegScans;
    int64_t scans = kMaxJpegScansAtMaxSize * kMaxPicturePixels / (int64_t{width} * height);
    return static_cast<int>(std::clamp<int64_t>(scans, kMaxJpegScansAtMaxSize, kMaxJpegScans));
}

namespace {
// Start-of-scan markers in the whole file: inside entropy data every FF byte is followed by 00 or
// a restart marker, so each FF DA is a scan the decoder will take.
int JpegScans(std::string_view b) {
    int scans = 0;
    for (size_t at = b.find('\xFF'); at != std::string_view::npos && at + 1 < b.size(); at = b.find('\xFF', at + 1))
        if (uint8_t(b[at + 1]) == 0xDA) ++scans;
    return scans;
}
}  // namespace

std::optional<std::string> PictureSizeProblem(std::string_view bytes) {
    auto size = ReadPictureSize(bytes);
    if (!size) return "has no readable PNG or JPEG header";
    if (size->width <= 0 || size->height <= 0) return "has an empty size in its header";
    if (size->width > kMaxPictureSide || size->height > kMaxPictureSide ||
        int64_t{size->width} * size->height > kMaxPicturePixels)
        return "is " + std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels, over the limit of " +
               std::to_string(kMaxPicturePixels / 1000000) + " million pixels (at most " + std::to_string(kMaxPictureSide) +
               " on a side)";
    if (uint8_t(bytes[0]) == 0xFF)
        if (int scans = JpegScans(bytes), most = MaxJpegScans(size->width, size->height); scans > most)
            return "takes more than " + std::to_string(most) + " scans to decode (it has " + std::to_string(scans) + ")";
    return std::nullopt;
}

}  // namespace engine
