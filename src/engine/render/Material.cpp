#include "engine/render/Material.h"

#include "engine/core/TypeRegistration.h"

#include <algorithm>
#include <array>

namespace engine {

const Color* ColorProperties::find(std::string_view name) const {
    for (size_t i = 0; i < size(); ++i)
        if (at(i).first == name)
            return &at(i).second;
    return nullptr;
}

void ColorProperties::set(std::string_view name, const Color& c) {
    (*this)[std::string(name)] = c;
}

Color& ColorProperties::operator[](const std::string& name) {
    if (const Color* found = find(name))
        return const_cast<Color&>(*found);
    if (count_ < kInline) {
        inline_[count_] = {name, Color{1, 1, 1, 1}};
        return inline_[count_++].second;
    }
    extra_.emplace_back(name, Color{1, 1, 1, 1});
    return extra_.back().second;
}

Color Material::color(std::string_view property) const {
    const Color* c = colors.find(property);
    return c ? *c : Color{1, 1, 1, 1};
}

void Material::setColor(std::string_view property, const Color& c) {
    colors.set(property, c);
}

namespace {
const std::shared_ptr<std::vector<Material>>& defaultList() {
    static const auto list = std::make_shared<std::vector<Material>>(1);
    return list;
}
} // namespace

MaterialList::MaterialList() : list_(defaultList()) {}

MaterialList::MaterialList(std::vector<Material> materials)
    : list_(std::make_shared<std::vector<Material>>(std::move(materials))) {}

Material& MaterialList::edit(size_t i) {
    if (list_.use_count() > 1)
        list_ = std::make_shared<std::vector<Material>>(*list_);
    if (list_->empty())
        list_->emplace_back();
    return (*list_)[std::min(i, list_->size() - 1)];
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
        } else if (key == "decalLayer") {
            FieldCodec<int>::read(v.decalLayer, value, ctx);
            if (v.decalLayer < 0 || v.decalLayer > Material::kMaxDecalLayer)
                throw FieldError("decalLayer: expected 0 to " + std::to_string(Material::kMaxDecalLayer) +
                                 ", found " + std::to_string(v.decalLayer));
        } else {
            throw FieldError("a material has no '" + key + "'");
        }
    }
}

void FieldCodec<MaterialList>::read(MaterialList& v, const Json& j, LoadContext& ctx) {
    std::vector<Material> materials;
    FieldCodec<std::vector<Material>>::read(materials, j, ctx);
    v.set(std::move(materials));
}

bool shaderExists(std::string_view name) {
    static constexpr std::array<std::string_view, 8> known = {
        "Standard",           "Unlit/Color", "Unlit/Texture", "Unlit/Transparent",
        "Particles/Additive", "Emissive",    "UI/Default",    "Light/Pool"};
    for (auto k : known)
        if (k == name)
            return true;
    return false;
}

} // namespace engine
