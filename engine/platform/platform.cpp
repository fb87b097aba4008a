#include "engine/platform/platform.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace engine {
namespace {
std::function<Picture(std::string_view)>& Decoder() {
    static std::function<Picture(std::string_view)> decoder;
    return decoder;
}
}  // namespace

void SetPictureDecoder(std::function<Picture(std::string_view)> decoder) { Decoder() = std::move(decoder); }

bool Platform::FileExists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> Platform::ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::string> Platform::WriteDataFile(const std::string& path, std::span<const uint8_t> bytes) {
    return WriteFileAtomically(path, bytes);
}

Picture Platform::DecodePicture(std::string_view bytes) const {
    if (!Decoder()) {
        Log::Warning("no picture decoder installed; pictures show as placeholders");
        return nullptr;
    }
    return Decoder()(bytes);
}

std::optional<std::string> Platform::ResolveResource(std::string_view path) const {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    std::string base = AssetRoot() + "/resources/" + std::string(path);
    if (FileExists(base)) return base;
    for (const char* ext : {".png", ".jpg", ".jpeg"})
        if (FileExists(base + ext)) return base + ext;
    return std::nullopt;
}

Picture Platform::LoadResourcePicture(std::string_view path) const {
    auto resolved = ResolveResource(path);
    if (!resolved) {
        Log::Warning("resource picture \"" + std::string(path) + "\" not found; showing a placeholder");
        return MakePlaceholderPicture();
    }
    auto bytes = ReadFile(*resolved);
    Picture p = bytes ? DecodePicture(*bytes) : nullptr;
    if (!IsValid(p)) {
        Log::Warning("resource picture \"" + std::string(path) + "\" cannot be decoded; showing a placeholder");
        return MakePlaceholderPicture();
    }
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
