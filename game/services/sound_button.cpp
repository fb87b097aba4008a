/*
 * Flips the master volume between 0 and 1 and keeps the icon in step with it. A volume of 0.3
 * counts as on, but switching off and on again gives 1.
 */
#include "game/services/sound_button.h"

#include "engine/audio/audio_source.h"
#include "engine/core/element.h"
#include "game/services/sound_manager.h"

namespace trivium {

void SoundButton::Start() { ShowIcon(engine::AudioListener::volume() > 0); }

void SoundButton::OnClick() {
    if (engine::AudioListener::volume() > 0) {
        engine::AudioListener::SetVolume(0);
        ShowIcon(false);
        return;
    }
    // Raised before the click, which would be inaudible at volume 0.
    engine::AudioListener::SetVolume(1);
    ShowIcon(true);
    SoundManager::Click();
}

void SoundButton::ShowIcon(bool on) {
    if (iconImage) iconImage->picture = on ? soundsOnSprite : soundsOffSprite;
}

}  // namespace trivium
