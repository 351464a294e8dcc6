// A text label on the canvas.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    int fontSize = 24; // reference pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
};

} // namespace engine
