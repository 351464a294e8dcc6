// How a renderer's surface looks: a shader by name, named colour properties ("_Color",
// "_TintColor", "_EmissionColor"), a main texture with offset and scale. Materials are values:
// each renderer owns its own, so changing one never changes another.
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture;

struct Material {
    std::string shader = "Standard";
    std::map<std::string, Color, std::less<>> colors{{"_Color", Color{1, 1, 1, 1}}};
    std::shared_ptr<const Texture> mainTexture;
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};

    Color color(std::string_view property) const;
    void setColor(std::string_view property, const Color& c);
    bool hasColor(std::string_view property) const { return colors.find(property) != colors.end(); }
};

// { "shader": "Unlit/Color", "colors": { "_Color": [1, 0, 0] }, "mainTexture": "ui/atlas",
//   "mainTextureOffset": [0, 0], "mainTextureScale": [1, 1] }
template <>
struct FieldCodec<Material> : PlainCodec<Material> {
    static void read(Material& v, const Json& j, LoadContext& ctx);
};

// The shaders the renderer knows, looked up by name; false for any other name.
bool shaderExists(std::string_view name);

} // namespace engine
