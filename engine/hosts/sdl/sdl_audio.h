// The desktop AudioDevice over SDL_mixer: WAV/OGG clips, a channel per source, a pool of one-shot
// channels that overlap, a master volume over all. Without an audio device it stays muted (one
// warning) and loads and plays nothing.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

struct MixerLibrary;

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default output; on failure logs one warning and stays muted.
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool muted() const { return !open_; }

    AudioClipRef LoadClip(const std::string& path) override;
    int CreateSource(const std::string& owner) override;
    void ReleaseSource(int source) override;
    void Play(int source, const AudioClipRef& clip, float volume, bool loop) override;
    void PlayOneShot(int source, const AudioClipRef& clip, float volume) override;
    void Stop(int source) override;
    bool IsPlaying(int source) const override;
    void SetMasterVolume(float volume) override;
    // Holds every channel and the output while the game is out of sight; false resumes them.
    void SetPaused(bool paused);
    // Stops feeding the output while nothing plays (a browser mixes silence on the main thread
    // otherwise); true when it did. ResumeOutput starts it again.
    bool PauseOutputIfSilent();
    void ResumeOutput();

    // The mixer channel of a source, or -1 (for tests).
    int ChannelOf(int source) const;
    // The volume a channel plays at now, 0..128 as SDL_mixer counts, or -1.
    int ChannelVolume(int channel) const;
    static constexpr int kOneShotChannels = 16;

private:
    void ApplyVolume(int channel);
    int GrowChannels();

    const MixerLibrary* mix_ = nullptr;  // set once SDL_mixer is loaded
    bool open_ = false;
    bool outputHeld_ = false;
    bool subsystem_ = false;
    float master_ = 1;
    int channelCount_ = 0;
    std::map<int, int> sourceChannel_;          // source id -> its channel
    std::vector<int> freeChannels_;             // source channels no source holds
    std::map<int, float> channelVolume_;        // what each channel was asked to play at, 0..1
    int nextSource_ = 1;
};

}  // namespace engine
