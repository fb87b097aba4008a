// An audio player on an element: Play restarts its clip on its own channel, PlayOneShot overlaps.
// The master volume (0..1) is global. Without an audio device everything is silent.
#pragma once
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
public:
    ~AudioSource() override;
    AudioClipRef clip;
    float volume = 1;
    bool loop = false;

    void Play();
    void Stop();
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);
    bool isPlaying() const;

protected:
    void OnDestroy() override;

private:
    int Source();
    int source_ = -1;
    AudioDevice* device_ = nullptr;
};

// The global volume every sound is played at, 0..1.
namespace AudioListener {
float volume();
void SetVolume(float volume);
}  // namespace AudioListener

// Loads a clip from the asset folder's sounds/ by name ("click" finds sounds/click.wav or .ogg).
AudioClipRef LoadSound(const std::string& name);

}  // namespace engine
