// A scene that shows every drawing feature of the host: text runs in two colours, wrapped text in
// a 9-slice panel, tinted and translucent pictures, a slider and its fill, a scroll view with
// clipped rows, and a button that counts taps. The back key quits. It stands in until the game's
// scenes exist and is what the host's own tests and benchmarks draw.
#pragma once

namespace engine {
class World;
}

namespace app {

inline constexpr const char* kDemoSceneName = "Demo";
// Registers the "Demo" scene (and the small animation state it plays, when the library lacks it).
void RegisterDemoScene(engine::World& world);

}  // namespace app
