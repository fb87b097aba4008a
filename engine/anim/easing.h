// Easing curves by name, mapping progress 0..1 to eased progress. Unknown names fall back to linear.
#pragma once
#include <string_view>

namespace engine {

enum class Easing { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, InOutBack };

// The easing of that name ("linear", "outBack", ...); none when the name is unknown.
bool ParseEasing(std::string_view name, Easing& out);
float Ease(Easing easing, float t);

}  // namespace engine
