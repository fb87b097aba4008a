// A short message for the player on a persistent canvas above every scene (the advertisements'
// overlay included): shown for a few seconds, then hidden. It takes no taps, so the game goes on
// underneath. Every message that must reach the player without stopping play goes through it.
#pragma once
#include <string>

#include "engine/core/behaviour.h"

namespace engine {

class Text;

class Notice : public Behaviour {
public:
    static constexpr double kShownSeconds = 4;
    static constexpr int kSortingOrder = 1000;

    // Shows `text` on the current world's notice (made on first use, kept across scenes); a new
    // message replaces the shown one and starts its time again. Without a world it does nothing.
    static void Show(const std::string& text);
    // The current world's notice, or nullptr before the first Show.
    static Notice* Find();

    bool shown() const;
    // The message shown now, or the last one once hidden.
    const std::string& text() const { return text_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Display(const std::string& text);

    std::string text_;
    Element* panel_ = nullptr;
    Text* label_ = nullptr;
    double hideAt_ = 0;
};

}  // namespace engine
