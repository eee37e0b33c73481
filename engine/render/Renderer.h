#pragma once
// The base of everything that draws with materials: mesh, skinned mesh, particle, trail and line
// renderers. It holds an ordered list of material slots. Headless it draws nothing; its enabled flag
// is whether it shows.
//
// SharedMaterial(s) are the slots as they are: writing through them changes every renderer holding the
// same material. GetMaterial(s) give this renderer its own copies: on first access a slot holding a
// material this renderer did not make is replaced by a copy named "{shared} (Instance)", and later
// accesses return that same copy, so per-object changes never show on other objects.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Material.h"

namespace Engine {

class Renderer : public Component {
public:
    // Slot 0 as it is; none without slots.
    MaterialPtr SharedMaterial() const { return slots.empty() ? nullptr : slots.front(); }
    // Puts `material` into slot 0 (making the slot when there is none).
    void SetSharedMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& SharedMaterials() const { return slots; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials) { slots = std::move(materials); }

    // This renderer's own material in slot 0 (see the class comment); none without a material.
    MaterialPtr GetMaterial();
    // Same as SetSharedMaterial; a copy this renderer made stays its own when put back.
    void SetMaterial(MaterialPtr material) { SetSharedMaterial(std::move(material)); }
    // Every slot as this renderer's own copy.
    std::vector<MaterialPtr> GetMaterials();
    void SetMaterials(std::vector<MaterialPtr> materials) { slots = std::move(materials); }
    int MaterialCount() const { return static_cast<int>(slots.size()); }

    // Whether this renderer made `material` (its own copy).
    bool Owns(const MaterialPtr& material) const;
    // An own copy of `material` made now and not put on: a scene's set-up makes the copy an effect
    // puts on later, so putting it on takes no memory in play.
    MaterialPtr MakeOwnCopy(const Material& material);

    // The world-space box around what it draws: the mesh of a mesh filter on its object, carried
    // through the object's transform; a zero box at the object's position without one.
    Bounds GetBounds() const;

private:
    MaterialPtr OwnCopy(std::size_t slot);

    std::vector<MaterialPtr> slots;
    // The copies this renderer made; weak, so a copy nobody holds any more is freed.
    // A copy (for Instantiate) holds the same materials but owns none of them, so its first
    // GetMaterial makes a copy of its own.
    RunState<std::vector<std::weak_ptr<Material>>> madeCopies;
};

}  // namespace Engine
