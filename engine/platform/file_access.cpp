#include "engine/platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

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

std::optional<std::string> RealPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return std::nullopt;
    std::string out(resolved);
    std::free(resolved);
    return out;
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
        // One byte past the stated size tells a file that grew while being read. It is read on its
        // own, so a file that did not grow (nearly all) never gets a second, larger buffer.
        char probe = 0;
        bool full = done == r.bytes.size();
        if (full && done > maxBytes) break;
        ssize_t n = full ? ::read(fd, &probe, 1)
                         : ::read(fd, r.bytes.data() + done, std::min(r.bytes.size() - done, maxBytes + 1 - done));
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            return Failure(ReadStatus::Failed, std::string("cannot be read (") + std::strerror(error) + ")", error);
        }
        if (n == 0) break;
        if (full) {
            r.bytes.resize(done + (done < 4096 ? 4096 : done));
            r.bytes[done] = probe;
        }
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
    auto root = RealPath(folder);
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

std::optional<std::string> PictureSizeProblem(std::string_view bytes) {
    auto size = ReadPictureSize(bytes);
    if (!size) return "has no readable PNG or JPEG header";
    if (size->width <= 0 || size->height <= 0) return "has an empty size in its header";
    if (size->width > kMaxPictureSide || size->height > kMaxPictureSide ||
        int64_t{size->width} * size->height > kMaxPicturePixels)
        return "is " + std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels, over the limit of " +
               std::to_string(kMaxPicturePixels / 1000000) + " million pixels (at most " + std::to_string(kMaxPictureSide) +
               " on a side)";
    return std::nullopt;
}

}  // namespace engine
