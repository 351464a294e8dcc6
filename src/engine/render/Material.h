// How a renderer's surface looks: a shader by name, named colour properties ("_Color",
// "_TintColor", "_EmissionColor"), a main texture with offset and scale. Materials are values:
// each renderer owns its own, so changing one never changes another.
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Texture;

// Named colours of a material. Most materials have one to three, kept inline so that copying a
// material (every clone of a renderer does) does not allocate.
class ColorProperties {
public:
    using Entry = std::pair<std::string, Color>;
    ColorProperties() { set("_Color", Color{1, 1, 1, 1}); }
    const Color* find(std::string_view name) const;
    void set(std::string_view name, const Color& c);
    Color& operator[](const std::string& name);
    size_t size() const { return count_ + extra_.size(); }
    const Entry& at(size_t i) const { return i < count_ ? inline_[i] : extra_[i - count_]; }

private:
    static constexpr size_t kInline = 3;
    std::array<Entry, kInline> inline_;
    size_t count_ = 0;
    std::vector<Entry> extra_;
};

struct Material {
    // Surfaces that lie flat on one another, centimetres apart (apron, taxiway, runway), each
    // name a layer: a higher layer is drawn over a lower one wherever they meet, seen from any
    // distance. 0 is no decal; the airport's paint lies above every layer.
    static constexpr int kMaxDecalLayer = 3;

    std::string shader = "Standard";
    ColorProperties colors;
    std::shared_ptr<const Texture> mainTexture;
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};
    int decalLayer = 0;

    Color color(std::string_view property) const;
    void setColor(std::string_view property, const Color& c);
    bool hasColor(std::string_view property) const { return colors.find(property) != nullptr; }
};

// The materials of a renderer. Copies share one list until one of them changes a material, which
// then gets its own copy: cloning a renderer costs nothing, and every renderer still changes only
// its own materials.
class MaterialList {
public:
    MaterialList();
    explicit MaterialList(std::vector<Material> materials);

    size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    const Material& operator[](size_t i) const { return (*list_)[i]; }
    const std::vector<Material>& all() const { return *list_; }
    // The material to change; the list becomes this renderer's own first if it is shared.
    Material& edit(size_t i);
    void set(std::vector<Material> materials) {
        list_ = std::make_shared<std::vector<Material>>(std::move(materials));
    }
    // Same list object: renderers that share it draw with identical materials.
    const void* identity() const { return list_.get(); }

private:
    std::shared_ptr<std::vector<Material>> list_;
};

// { "shader": "Unlit/Color", "colors": { "_Color": [1, 0, 0] }, "mainTexture": "ui/atlas",
//   "mainTextureOffset": [0, 0], "mainTextureScale": [1, 1], "decalLayer": 2 }
template <>
struct FieldCodec<Material> : PlainCodec<Material> {
    static void read(Material& v, const Json& j, LoadContext& ctx);
};

template <>
struct FieldCodec<MaterialList> : PlainCodec<MaterialList> {
    static void read(MaterialList& v, const Json& j, LoadContext& ctx);
};

// The shaders the renderer knows, looked up by name; false for any other name.
bool shaderExists(std::string_view name);

} // namespace engine
