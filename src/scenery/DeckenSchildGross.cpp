#include "scenery/DeckenSchildGross.h"

#include "engine/render/MeshRenderer.h"

namespace scenery {

namespace {
constexpr int kRowsPerAtlas = 6;

// The renderer's own copy of material `index`, or null when it has none at that index.
engine::Material* materialAt(engine::MeshRenderer& renderer, int index) {
    return index >= 0 && static_cast<size_t>(index) < renderer.materials.size()
               ? &renderer.materials.edit(static_cast<size_t>(index))
               : nullptr;
}
} // namespace

DeckenSchildGross::DeckenSchildGross() {
    for (int i = 0; i < 12; ++i) {
        yoffset[i] = static_cast<float>(i % kRowsPerAtlas) / kRowsPerAtlas;
        textureID[i] = i < kRowsPerAtlas ? 0 : 1;
    }
}

// Recomputed every frame, so a change of type shows at once; a hidden sign is left alone.
// The arrow atlases use the first six rows of the same offsets, indexed by the arrow type.
void DeckenSchildGross::update() {
    auto* renderer = gameObject().getComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->enabled())
        return;
    auto entry = [](auto e) { return static_cast<size_t>(static_cast<int>(e)); };
    const size_t text = entry(textType);
    if (engine::Material* middle = materialAt(*renderer, matIndexMitte); middle && text < yoffset.size()) {
        middle->mainTexture = textureID[text] != 0 ? texture2 : texture1;
        middle->mainTextureOffset = {0, -yoffset[text]};
    }
    if (engine::Material* left = materialAt(*renderer, matIndexPfeilLinks); left && entry(pfeilLinks) < 12)
        left->mainTextureOffset = {0, -yoffset[entry(pfeilLinks)]};
    if (engine::Material* right = materialAt(*renderer, matIndexPfeilRechts);
        right && entry(pfeilRechts) < 12)
        right->mainTextureOffset = {0, -yoffset[entry(pfeilRechts)]};
}

} // namespace scenery
