#include "engine/render/Material.h"

#include <array>

namespace engine {

Color Material::color(std::string_view property) const {
    auto it = colors.find(property);
    return it == colors.end() ? Color{1, 1, 1, 1} : it->second;
}

void Material::setColor(std::string_view property, const Color& c) {
    auto it = colors.find(property);
    if (it == colors.end())
        colors.emplace(std::string(property), c);
    else
        it->second = c;
}

void FieldCodec<Material>::read(Material& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object())
        throw FieldError("expected a material object, found " + jsonTypeName(j));
    v = Material{};
    for (auto& [key, value] : j.items()) {
        if (key == "shader") {
            FieldCodec<std::string>::read(v.shader, value, ctx);
            if (!shaderExists(v.shader))
                throw FieldError("unknown shader '" + v.shader + "'");
        } else if (key == "colors") {
            if (!value.is_object())
                throw FieldError("\"colors\" maps property names to colours");
            for (auto& [name, c] : value.items())
                FieldCodec<Color>::read(v.colors[name], c, ctx);
        } else if (key == "mainTexture") {
            FieldCodec<std::shared_ptr<const Texture>>::read(v.mainTexture, value, ctx);
        } else if (key == "mainTextureOffset") {
            FieldCodec<Vec2>::read(v.mainTextureOffset, value, ctx);
        } else if (key == "mainTextureScale") {
            FieldCodec<Vec2>::read(v.mainTextureScale, value, ctx);
        } else {
            throw FieldError("a material has no '" + key + "'");
        }
    }
}

bool shaderExists(std::string_view name) {
    static constexpr std::array<std::string_view, 7> known = {
        "Standard",           "Unlit/Color", "Unlit/Texture", "Unlit/Transparent",
        "Particles/Additive", "Emissive",    "UI/Default"};
    for (auto k : known)
        if (k == name)
            return true;
    return false;
}

} // namespace engine
