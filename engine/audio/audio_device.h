// What a host's sound system offers the engine: clips loaded from files, sources with their own
// channel, one-shots that overlap, and the master volume. Hosts implement it (SDL_mixer, recording).
#pragma once
#include <memory>
#include <string>

namespace engine {

struct AudioClip {
    std::string name;               // the file name without folder and extension
    std::string path;
    double length = 0;              // seconds, when known
    std::shared_ptr<void> data;     // the host's decoded sound
};
using AudioClipRef = std::shared_ptr<AudioClip>;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Loads a WAV or OGG file; nullptr (and a warning) when it cannot be read.
    virtual AudioClipRef LoadClip(const std::string& path) = 0;
    // A new source id, for a source's own channel. ReleaseSource frees it.
    virtual int CreateSource(const std::string& owner) = 0;
    virtual void ReleaseSource(int source) = 0;
    // Plays the clip on the source's channel, cutting what it played before.
    virtual void Play(int source, const AudioClipRef& clip, float volume, bool loop) = 0;
    // Plays the clip over whatever the source plays.
    virtual void PlayOneShot(int source, const AudioClipRef& clip, float volume) = 0;
    virtual void Stop(int source) = 0;
    virtual bool IsPlaying(int source) const = 0;
    // 0..1, applied to everything.
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine
