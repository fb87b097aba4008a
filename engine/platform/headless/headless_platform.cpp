/*
 * Runs without a display: both folders are fixed at construction, and a fatal message is recorded
 * and logged, ending the process only when exitOnFatal is set.
 */
#include "engine/platform/headless/headless_platform.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(std::string assetRoot, std::string dataFolder)
    : assetRoot_(std::move(assetRoot)), dataFolder_(std::move(dataFolder)) {}

std::string HeadlessPlatform::DataFolder() const {
    std::error_code ec;
    // With an error code this does not throw; the path is returned even when the folder cannot be
    // made.
    std::filesystem::create_directories(dataFolder_, ec);
    return dataFolder_;
}

void HeadlessPlatform::Fatal(const std::string& message) {
    fatal_.push_back(message);
    Log::Error("fatal: " + message);
    quit_ = true;
    if (exitOnFatal) {
        std::fprintf(stderr, "trivium: %s\n", message.c_str());
        std::exit(1);
    }
}

}  // namespace engine
