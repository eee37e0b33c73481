/*
 * Manages a renderer's material slots and works out its world bounds. The own-material getters
 * replace a foreign material with a private copy in the slot itself, and a weak list of the copies
 * made decides what counts as foreign.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (slots.empty())
        slots.push_back(std::move(material));
    else
        slots.front() = std::move(material);
}

bool Renderer::Owns(const MaterialPtr& material) const {
    // An expired entry locks to null, so without this check a null material would match it and
    // count as owned.
    if (!material) return false;
    return std::any_of(madeCopies.begin(), madeCopies.end(),
                       [&](const std::weak_ptr<Material>& made) { return made.lock() == material; });
}

MaterialPtr Renderer::OwnCopy(std::size_t slot) {
    MaterialPtr& current = slots[slot];
    // An empty slot stays empty, and a copy made here earlier is returned as is, so repeated reads
    // do not copy again.
    if (!current || Owns(current)) return current;
    current = MakeOwnCopy(*current);
    return current;
}

MaterialPtr Renderer::MakeOwnCopy(const Material& material) {
    MaterialPtr copy = Material::InstanceOf(material);
    // Forget copies that nobody holds any more before remembering the new one.
    std::erase_if(madeCopies, [](const std::weak_ptr<Material>& made) { return made.expired(); });
    madeCopies.push_back(copy);
    return copy;
}

MaterialPtr Renderer::GetMaterial() { return slots.empty() ? nullptr : OwnCopy(0); }

std::vector<MaterialPtr> Renderer::GetMaterials() {
    for (std::size_t i = 0; i < slots.size(); ++i) OwnCopy(i);
    return slots;
}

Bounds Renderer::GetBounds() const {
    const Transform& transform = GetTransform();
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->vertices.empty()) return Bounds{transform.Position(), Vector3(0.0f)};
    const Bounds local = filter->mesh->GetBounds();
    const Vector3 lo = local.Min(), hi = local.Max();
    // Starts from the low corner, because an empty box at the origin would pull the origin in. The
    // bits of corner pick low or high per axis: 5 is binary 101, giving hi.x, lo.y, hi.z. Rotation
    // can make any corner the outermost, so all eight are carried through.
    Bounds world{transform.TransformPoint(lo), Vector3(0.0f)};
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 point((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        world.Encapsulate(transform.TransformPoint(point));
    }
    return world;
}

}  // namespace Engine
