// The platform of the headless host: folders given by the caller, and links, quit requests and
// fatal errors recorded instead of acted on (so tests can read them).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform(std::string assetRoot, std::string dataFolder);

    std::string AssetRoot() const override { return assetRoot_; }
    std::string DataFolder() const override;
    void OpenLink(const std::string& url) override { links_.push_back(url); }
    void Quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    void Fatal(const std::string& message) override;
    FileRead Read(const std::string& path, size_t maxBytes) const override;
    std::optional<WriteFailure> WriteFile(const std::string& path, std::span<const uint8_t> bytes) override;

    // For tests of failures a test cannot make for real (root reads and writes anything): when
    // set and returning a value, a read of that path gives this result, a write of it fails with
    // this errno, without the disk being touched.
    std::function<std::optional<FileRead>(const std::string& path)> readFault;
    std::function<std::optional<int>(const std::string& path)> writeFault;
    // For tests of a second running copy: false makes the data folder another copy's.
    bool holdsDataFolder = true;
    bool HoldsDataFolder() const override { return holdsDataFolder; }

    const std::vector<std::string>& openedLinks() const { return links_; }
    const std::vector<std::string>& fatalErrors() const { return fatal_; }
    // When set, Fatal also prints and exits like the desktop program (the command-line runner).
    bool exitOnFatal = false;

private:
    std::string assetRoot_, dataFolder_;
    std::vector<std::string> links_;
    std::vector<std::string> fatal_;
    bool quit_ = false;
};

}  // namespace engine
