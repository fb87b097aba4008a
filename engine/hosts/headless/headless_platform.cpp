/*
 * Gives headless runs real disk access behind optional fault hooks, and keeps fatal errors in a
 * list instead of ending the process unless exitOnFatal is set.
 */
#include "engine/hosts/headless/headless_platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(std::string assetRoot, std::string dataFolder)
    : assetRoot_(std::move(assetRoot)), dataFolder_(std::move(dataFolder)) {}

std::string HeadlessPlatform::DataFolder() const {
    std::error_code ec;
    // With the error code, a folder that cannot be made does not throw; the path is returned all
    // the same.
    std::filesystem::create_directories(dataFolder_, ec);
    return dataFolder_;
}

FileRead HeadlessPlatform::Read(const std::string& path, size_t maxBytes) const {
    // A hook that returns no value lets the read go on to the disk, so it can fail one path alone.
    if (readFault)
        if (auto faked = readFault(path)) return *faked;
    return Platform::Read(path, maxBytes);
}

std::optional<WriteFailure> HeadlessPlatform::WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
    if (writeFault)
        if (auto error = writeFault(path)) return WriteFailure{*error, "cannot write " + path + ": " + std::strerror(*error)};
    return Platform::WriteFile(path, bytes);
}

void HeadlessPlatform::Fatal(const std::string& message) {
    fatal_.push_back(message);
    Log::Error("fatal: " + message);
    quit_ = true;
    // Otherwise the call returns and the caller's code runs on.
    if (exitOnFatal) {
        std::fprintf(stderr, "trivium: %s\n", message.c_str());
        std::exit(1);
    }
}

}  // namespace engine
