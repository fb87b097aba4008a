// The browser's Platform: the desktop one, with the data folder kept in the browser's storage
// (each save starts a copy there), links opened in a new tab, and the fatal message shown on the
// page. It does not own the frame loop (see browser_loop.h).
#pragma once
#include "engine/hosts/sdl/sdl_platform.h"

namespace engine {

class WebPlatform : public SdlPlatform {
public:
    using SdlPlatform::SdlPlatform;
    ~WebPlatform() override;

    // Refused with the reason when this tab may not write (no storage, another tab holds it);
    // otherwise the desktop's atomic write followed by a copy to the browser's storage.
    std::optional<WriteFailure> WriteFile(const std::string& path, std::span<const uint8_t> bytes) override;
    // http, https and mailto links open in a new tab; store links open their web page.
    void OpenLink(const std::string& url) override;
    // Leaves through the browser's history once the storage copy has started.
    void Quit() override;
    // Prints the message, shows it on the page and stops the frame loop.
    void Fatal(const std::string& message) override;
};

}  // namespace engine
