// A picture on the canvas, tinted by its colour (alpha included).
#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {

class Texture;

class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    std::shared_ptr<const Texture> sprite; // none: a plain rectangle of the colour
    bool preserveAspect = true;
    // Sprite pixels at each edge drawn unscaled (a nine-slice frame: panels and buttons of any size
    // keep their corners); 0 scales the whole picture.
    float sliceBorder = 0;
};

} // namespace engine
