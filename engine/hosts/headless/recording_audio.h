// An audio device that plays nothing and records what was played, on which source and when.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class Time;

struct SoundRecord {
    std::string clip;    // clip name
    std::string source;  // path of the source's element
    double time;
    bool oneShot;
    float volume;        // the source's volume times the master volume at the time
};

class RecordingAudioDevice : public AudioDevice {
public:
    explicit RecordingAudioDevice(const Time& time) : time_(time) {}

    AudioClipRef LoadClip(const std::string& path) override;
    int CreateSource(const std::string& owner) override;
    void ReleaseSource(int source) override;
    void Play(int source, const AudioClipRef& clip, float volume, bool loop) override;
    void PlayOneShot(int source, const AudioClipRef& clip, float volume) override;
    void Stop(int source) override;
    bool IsPlaying(int source) const override;
    void SetMasterVolume(float volume) override { master_ = volume; }

    float masterVolume() const { return master_; }
    const std::vector<SoundRecord>& records() const { return records_; }
    void ClearRecords() { records_.clear(); }

private:
    struct Channel {
        std::string owner;
        double endsAt = -1;
        bool loop = false;
    };
    const Time& time_;
    std::map<int, Channel> channels_;
    int next_ = 1;
    float master_ = 1;
    std::vector<SoundRecord> records_;
};

}  // namespace engine
