#include "scenery/LampColours.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace scenery {

namespace {
void collect(engine::GameObject& object, std::vector<engine::MeshRenderer*>& out) {
    for (engine::MeshRenderer* mesh : object.getComponents<engine::MeshRenderer>())
        if (!mesh->materials.empty() && mesh->materials[0].shader == "Emissive")
            out.push_back(mesh);
    for (const auto& child : object.children())
        collect(*child, out);
}
} // namespace

std::vector<engine::MeshRenderer*> lampsOf(engine::GameObject& fitting) {
    std::vector<engine::MeshRenderer*> lamps;
    collect(fitting, lamps);
    return lamps;
}

void showColour(const std::vector<engine::MeshRenderer*>& lamps, const engine::Color& colour) {
    for (engine::MeshRenderer* mesh : lamps) {
        engine::Material& m = mesh->material();
        m.setColor("_Color", colour);
        m.setColor("_EmissionColor", colour);
    }
}

} // namespace scenery
