#pragma once
// Tyre marks behind a wheel: in every physics step in which the wheel touches the ground a short quad
// named "Marks" is laid from the last piece's trailing corners to two points markWidth to each side of
// the contact, 0.1 above it; each piece shows for destroyAfter seconds of engine time. The first
// piece of a strip has no length. A wheel in the air lays nothing and ends its strip, so the next
// touch-down starts a new one instead of joining it across the jump.
//
// Pieces are scene objects of their own (a mesh filter, a mesh renderer casting and taking no shadow),
// kept by the wheel and used again once their time is up, so laying marks takes nothing from the heap
// once the wheel has as many as live at a time; they go with the wheel.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {
class ParticleSystem;
class WheelCollider;
}  // namespace Engine

namespace Corvane {

class WheelTracks : public Engine::Component {
public:
    static constexpr const char* PieceName = "Marks";

    WheelTracks() = default;

    Engine::MaterialPtr SkidMaterial;
    float markWidth = 0.7f;
    float destroyAfter = 2.0f;

    int Skidding() const { return skidding; }
    Engine::ParticleSystem* SkidParticle() const { return skidParticle.Get(); }
    // The pieces showing now, oldest first.
    std::size_t LivePieces() const;
    Engine::GameObject* PieceObject(std::size_t newest) const;

    void OnBegin() override;
    void PhysicsTick() override;
    void OnTeardown() override;
    void SkidMesh();

private:
    struct Piece {
        Engine::Handle<Engine::GameObject> object;
        Engine::MeshPtr mesh;
        double expires = 0.0;
    };
    void Expire(double now);
    Piece& NextPiece();

    Engine::RunState<Engine::Handle<Engine::ParticleSystem>> skidParticle;
    Engine::RunState<Engine::Handle<Engine::WheelCollider>> wheel;
    Engine::RunState<int> skidding{0};
    Engine::RunState<std::array<Engine::Vector3, 2>> lastPosition;
    // A ring: `first` is the oldest piece showing, `live` how many show.
    Engine::RunState<std::vector<Piece>> pieces;
    Engine::RunState<std::size_t> first{0};
    Engine::RunState<std::size_t> live{0};
};

}  // namespace Corvane
