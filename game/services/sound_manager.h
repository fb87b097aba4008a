// The single long-lived player of the three interface sounds (click, answers removed, locked
// level). Made with the menu scene; a copy made when the menu scene loads again removes itself.
#pragma once
#include "engine/audio/audio_device.h"
#include "engine/core/behaviour.h"
#include "engine/core/element.h"

namespace trivium {

class SoundManager : public engine::Behaviour {
public:
    // The live instance, or nullptr before the menu scene is first built and after it is destroyed.
    static inline SoundManager* Instance = nullptr;

    engine::AudioClipRef MenuClickAudioClip;
    engine::AudioClipRef MenuClickRemoveAudioClip;
    engine::AudioClipRef MenuLockedAudioClip;

    // Children made in Start, each with its own AudioSource so the three sounds can overlap.
    engine::Element* menuClickPlayer = nullptr;
    engine::Element* menuClickRemovePlayer = nullptr;
    engine::Element* menuLockedPlayer = nullptr;

    // Each restarts its clip on its own player; nothing before Start.
    void PlayMenuClickSound();
    void PlayMenuClickRemoveSound();
    void PlayMenuLockedSound();

    // The click through the live instance; silent when there is none (a scene built alone in a test).
    static void Click();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Element* MakePlayer(const char* name, const engine::AudioClipRef& clip);
    static void PlayOn(engine::Element* player);
};

}  // namespace trivium
