/*
 * Turns the sign type into an atlas and a cell through tables filled once in the constructor, then
 * writes both to the sign's material each frame.
 */
#include "scenery/DeckenSchildKlein.h"

#include "engine/render/MeshRenderer.h"

namespace scenery {

namespace {
constexpr int kCellsPerRow = 4;
constexpr int kCellsPerAtlas = kCellsPerRow * kCellsPerRow;
} // namespace

DeckenSchildKlein::DeckenSchildKlein() {
    for (int i = 0; i < 32; ++i) {
        // Columns run fastest, then rows, then atlases: type 22 is column 2 (0.5) and row 5 % 4 =
        // 1 (0.25) of the second atlas, giving the offset (0.5, -0.25).
        xoffset[i] = static_cast<float>(i % kCellsPerRow) / kCellsPerRow;
        yoffset[i] = static_cast<float>((i / kCellsPerRow) % kCellsPerRow) / kCellsPerRow;
        textureID[i] = i < kCellsPerAtlas ? 0 : 1;
    }
}

// Recomputed every frame, so a change of type shows at once; a hidden sign is left alone.
void DeckenSchildKlein::update() {
    auto* renderer = gameObject().getComponent<engine::MeshRenderer>();
    const auto e = static_cast<size_t>(static_cast<int>(schildType));
    if (!renderer || !renderer->enabled() || matIndex < 0 ||
        static_cast<size_t>(matIndex) >= renderer->materials.size() || e >= xoffset.size())
        return;
    engine::Material& material = renderer->materials.edit(static_cast<size_t>(matIndex));
    material.mainTexture = textureID[e] != 0 ? texture2 : texture1;
    material.mainTextureOffset = {xoffset[e], -yoffset[e]};
}

} // namespace scenery
