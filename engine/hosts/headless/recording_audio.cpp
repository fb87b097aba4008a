/*
 * Stands in for a sound device: loading checks that the file exists, playing appends a record, and
 * whether a source still sounds is worked out from the virtual clock.
 */
#include "engine/hosts/headless/recording_audio.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

AudioClipRef RecordingAudioDevice::LoadClip(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Warning("sound file " + path + " not found");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->name = std::filesystem::path(path).stem().string();
    clip->length = 0.2;  // not decoded; a short sound is what the game plays
    return clip;
}

int RecordingAudioDevice::CreateSource(const std::string& owner) {
    // Ids count up from 1 and are not reused after a release.
    channels_[next_] = {owner};
    return next_++;
}

void RecordingAudioDevice::ReleaseSource(int source) { channels_.erase(source); }

void RecordingAudioDevice::Play(int source, const AudioClipRef& clip, float volume, bool loop) {
    auto& ch = channels_[source];
    // A 0.2 s clip played at 1.0 s counts as playing until the clock reaches 1.2 s; a looping one
    // ignores this end.
    ch.endsAt = time_.time() + clip->length;
    ch.loop = loop;
    records_.push_back({clip->name, ch.owner, time_.time(), false, volume * master_});
}

// Leaves the channel's end time alone, so a one-shot does not change what IsPlaying answers.
void RecordingAudioDevice::PlayOneShot(int source, const AudioClipRef& clip, float volume) {
    records_.push_back({clip->name, channels_[source].owner, time_.time(), true, volume * master_});
}

void RecordingAudioDevice::Stop(int source) {
    auto it = channels_.find(source);
    if (it != channels_.end()) it->second.endsAt = -1, it->second.loop = false;
}

bool RecordingAudioDevice::IsPlaying(int source) const {
    auto it = channels_.find(source);
    return it != channels_.end() && (it->second.loop || time_.time() < it->second.endsAt);
}

}  // namespace engine
