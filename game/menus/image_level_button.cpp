#include "game/menus/image_level_button.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/image.h"
#include "game/data/question.h"

namespace trivium {

void ImageLevelButton::Setup(const Question& q) {
    question = &q;
    if (!buttonImage) {
        engine::Log::Warning("ImageLevelButton on " + element()->Path() + ": no buttonImage wired");
        return;
    }
    std::string path(GetText(q.properties, "image").value_or(""));
    // Loaded as a resource path, extension and all; the platform shows a placeholder when missing.
    engine::Platform* platform = world().platform();
    buttonImage->picture = platform ? platform->LoadResourcePicture(path) : engine::MakePlaceholderPicture();
}

}  // namespace trivium
