/*
 * Keeps one sound manager alive across scene loads and gives each interface sound its own child
 * player. Other code can call the static Click without holding a reference.
 */
#include "game/services/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace trivium {

void SoundManager::Awake() {
    if (Instance && Instance != this) {
        element()->Destroy();
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(element());
}

// The clip fields must be filled before this runs, because the players take their clips here.
void SoundManager::Start() {
    menuClickPlayer = MakePlayer("menuClickPlayer", MenuClickAudioClip);
    menuClickRemovePlayer = MakePlayer("menuClickRemovePlayer", MenuClickRemoveAudioClip);
    menuLockedPlayer = MakePlayer("menuLockedPlayer", MenuLockedAudioClip);
}

void SoundManager::OnDestroy() {
    // A rejected copy is destroyed as well and must not clear the live manager's pointer.
    if (Instance == this) Instance = nullptr;
}

engine::Element* SoundManager::MakePlayer(const char* name, const engine::AudioClipRef& clip) {
    engine::Element* player = element()->CreateChild(name);
    player->Add<engine::AudioSource>()->clip = clip;
    return player;
}

void SoundManager::PlayOn(engine::Element* player) {
    // Players are null until Start has made them, so an early sound request is dropped quietly.
    if (!player) return;
    if (auto* source = player->Get<engine::AudioSource>()) source->Play();
}

void SoundManager::PlayMenuClickSound() { PlayOn(menuClickPlayer); }
void SoundManager::PlayMenuClickRemoveSound() { PlayOn(menuClickRemovePlayer); }
void SoundManager::PlayMenuLockedSound() { PlayOn(menuLockedPlayer); }

void SoundManager::Click() {
    if (Instance) Instance->PlayMenuClickSound();
}

}  // namespace trivium
