// A picture button of the image level choice: shows one image question's picture. Clicking it
// does nothing yet.
#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class Image;
}

namespace trivium {

struct Question;

class ImageLevelButton : public engine::Behaviour {
public:
    engine::Image* buttonImage = nullptr;
    const Question* question = nullptr;

    // Shows the question's "image" as a picture of the shipped resources.
    void Setup(const Question& q);
    void OnClick() {}
};

}  // namespace trivium
