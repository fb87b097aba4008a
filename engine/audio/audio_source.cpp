/*
 * Plays clips through the world's audio device and finds sound files by name. Each AudioSource
 * asks for its channel on first use, through Source(), and gives it back in OnDestroy. The master
 * volume is one value shared by the process, and LoadSound works on the current world. Without a
 * device, playing does nothing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/file_access.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {
float g_masterVolume = 1;
}

AudioSource::~AudioSource() = default;

void AudioSource::OnDestroy() {
    if (device_ && source_ >= 0) device_->ReleaseSource(source_);
    // Forgetting the id and device makes a later Stop or isPlaying harmless and prevents a second
    // release.
    source_ = -1;
    device_ = nullptr;
}

int AudioSource::Source() {
    AudioDevice* dev = world().audio();
    if (!dev) return -1;
    // An id means something only to the device that issued it, so a different device needs a new
    // one.
    if (dev != device_) {
        device_ = dev;
        source_ = dev->CreateSource(element()->Path());
    }
    return source_;
}

void AudioSource::Play() {
    int s = Source();
    if (s < 0 || !clip) return;
    device_->Play(s, clip, volume, loop);
}

void AudioSource::Stop() {
    if (device_ && source_ >= 0) device_->Stop(source_);
}

void AudioSource::PlayOneShot(const AudioClipRef& c, float volumeScale) {
    int s = Source();
    if (s < 0 || !c) return;
    // The source's own volume still counts: 0.5 with a scale of 0.5 plays at 0.25.
    device_->PlayOneShot(s, c, volume * volumeScale);
}

bool AudioSource::isPlaying() const { return device_ && source_ >= 0 && device_->IsPlaying(source_); }

namespace AudioListener {
float volume() { return g_masterVolume; }
void SetVolume(float v) {
    g_masterVolume = std::clamp(v, 0.f, 1.f);
    if (World* w = World::Current(); w && w->audio()) w->audio()->SetMasterVolume(g_masterVolume);
}
}  // namespace AudioListener

AudioClipRef LoadSound(const std::string& name) {
    World* w = World::Current();
    if (!w || !w->audio() || !w->platform()) return nullptr;
    // The .wav is tried first, so it wins when both files exist.
    for (const char* ext : {".wav", ".ogg"}) {
        const std::string folder = w->platform()->AssetRoot() + "/sounds";
        std::string path = folder + "/" + name + ext;
        if (!w->platform()->FileExists(path)) continue;
        // Checked only for a file that exists. A refusal ends the search, without trying the other
        // extension.
        if (ResolveInside(folder, name + ext).status == ResolveStatus::Outside) {
            Log::Warning("sound \"" + name + "\" leads outside the sounds folder through a link; not played");
            return nullptr;
        }
        return w->audio()->LoadClip(path);
    }
    Log::Warning("sound \"" + name + "\" not found in sounds/");
    return nullptr;
}

}  // namespace engine
