// Marks drawn over a picture on the canvas: copies of a swatch (a legend's sample), each placed,
// sized and kept until cleared. The debrief map's dots and the logbook chart's bars are such marks.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class GameObject;
class Image;
class Runtime;

class Marks {
public:
    // A copy of `swatch` on `parent`, `at` reference pixels from the parent's corner `corner`
    // ({0, 1} top left, {0, 0} bottom left), its `pivot` there, upright and unscaled.
    GameObject& place(Runtime& runtime, const Image& swatch, GameObject& parent, Vec2 corner, Vec2 at,
                      Vec2 size, Vec2 pivot = {0.5f, 0.5f});
    void clear(Runtime& runtime);
    size_t size() const { return marks_.size(); }

private:
    std::vector<Ref<GameObject>> marks_;
};

} // namespace engine
