// The sound on/off switch: mutes or unmutes the whole app through the master volume and shows the
// matching picture. The state is the volume itself, so every switch reads it anew when it starts.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/picture.h"
#include "engine/ui/image.h"

namespace trivium {

class SoundButton : public engine::Behaviour {
public:
    engine::Picture soundsOnSprite;
    engine::Picture soundsOffSprite;
    engine::Image* iconImage = nullptr;

    // Switches sound off (silently) or on (then clicks, so the click is heard only when switching on).
    void OnClick();

protected:
    void Start() override;

private:
    void ShowIcon(bool on);
};

}  // namespace trivium
