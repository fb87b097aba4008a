// SDL, SDL_image and SDL_ttf started for one run and shut down in reverse at the end. The headless
// kind picks SDL's dummy video and audio drivers itself, before SDL starts, so no display or sound
// card is touched. It opens no window and no audio device.
#pragma once
#include <memory>
#include <string>

namespace engine {

class SdlSession {
public:
    enum class Kind { Desktop, Headless };
    // Starts SDL for `kind`; nullptr with `error` filled when SDL or a library cannot start.
    static std::unique_ptr<SdlSession> Open(Kind kind, std::string* error);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    Kind kind() const { return kind_; }
    // The folder of the running program, with a trailing '/', or empty when SDL cannot tell.
    static std::string ProgramFolder();

private:
    explicit SdlSession(Kind kind) : kind_(kind) {}
    Kind kind_;
    bool ttf_ = false, img_ = false;
};

}  // namespace engine
