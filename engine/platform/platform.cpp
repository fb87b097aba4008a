#include "engine/platform/platform.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace engine {
namespace {
PictureDecoder& Decoder() {
    static PictureDecoder decoder;
    return decoder;
}
}  // namespace

void SetPictureDecoder(PictureDecoder decoder) { Decoder() = std::move(decoder); }

bool Platform::FileExists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> Platform::ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        std::ostringstream ss;
        ss << in.rdbuf();
        if (in.bad()) return std::nullopt;
        return ss.str();
    }
    // Read in one go, with spare room after the end: JSON readers that scan in wide blocks use it
    // in place instead of copying the file.
    std::string bytes;
    bytes.reserve(static_cast<size_t>(size) + kReadSlack);
    bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad() || static_cast<size_t>(in.gcount()) != bytes.size()) return std::nullopt;
    return std::optional<std::string>(std::move(bytes));
}

std::optional<std::string> Platform::WriteDataFile(const std::string& path, std::span<const uint8_t> bytes) {
    return WriteFileAtomically(path, bytes);
}

Picture Platform::DecodePicture(std::string_view bytes, PictureSizeLimit limit) const {
    if (!Decoder()) {
        Log::Warning("no picture decoder installed; pictures show as placeholders");
        return nullptr;
    }
    return Decoder()(bytes, limit);
}

std::optional<std::string> Platform::ResolveResource(std::string_view path) const {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    std::string base = AssetRoot() + "/resources/" + std::string(path);
    if (FileExists(base)) return base;
    for (const char* ext : {".png", ".jpg", ".jpeg"})
        if (FileExists(base + ext)) return base + ext;
    return std::nullopt;
}

Picture Platform::LoadResourcePicture(std::string_view path, PictureSizeLimit limit) const {
    auto resolved = ResolveResource(path);
    if (!resolved) {
        Log::Warning("resource picture \"" + std::string(path) + "\" not found; showing a placeholder");
        return MakePlaceholderPicture();
    }
    std::string key = *resolved;
    if (limit.width > 0 || limit.height > 0) {
        key += '@';
        key += std::to_string(limit.width);
        key += 'x';
        key += std::to_string(limit.height);
    }
    if (auto it = resources_.find(key); it != resources_.end() && IsValid(it->second)) return it->second;
    auto bytes = ReadFile(*resolved);
    Picture p = bytes ? DecodePicture(*bytes, limit) : nullptr;
    ++resourceDecodes_;
    if (!IsValid(p)) {
        // Not kept: a file fixed or a decoder installed later is read again.
        Log::Warning("resource picture \"" + std::string(path) + "\" cannot be decoded; showing a placeholder");
        return MakePlaceholderPicture();
    }
    resources_[key] = p;
    return p;
}

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace engine
