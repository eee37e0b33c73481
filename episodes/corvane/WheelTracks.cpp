/*
 * Lays the marks through a ring of reusable scene objects, driven by PhysicsTick. In each step
 * SkidMesh first has Expire hide and release the oldest pieces, then, if the wheel is on the
 * ground, works out four corners, takes a slot from NextPiece and fills it. lastPosition and
 * skidding carry the strip from one step to the next, while first and live say which slots show.
 * Until OnBegin has found the wheel, nothing is laid.
 */
#include "episodes/corvane/WheelTracks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace Corvane {

void WheelTracks::OnBegin() {
    wheel = Engine::Handle<Engine::WheelCollider>(GetComponent<Engine::WheelCollider>());
    Engine::ParticleSystem* particle = nullptr;
    for (Engine::GameObject* child : GetGameObject().Children())
        if ((particle = child->GetComponentInChildren<Engine::ParticleSystem>(true))) break;
    skidParticle = Engine::Handle<Engine::ParticleSystem>(particle);
    if (particle) particle->Play();
}

void WheelTracks::PhysicsTick() { SkidMesh(); }

std::size_t WheelTracks::LivePieces() const { return live; }

Engine::GameObject* WheelTracks::PieceObject(std::size_t newest) const {
    // Also catches an empty ring, where the modulo below would divide by zero. Index 0 is the
    // newest: with 4 slots, first 3 and live 2, index 0 gives slot 0 and index 1 gives slot 3.
    if (newest >= live) return nullptr;
    return pieces[(first + live - 1 - newest) % pieces.size()].object.Get();
}

void WheelTracks::Expire(double now) {
    // Pieces whose time is up stop showing, oldest first.
    while (live > 0 && pieces[first].expires <= now) {
        if (Engine::GameObject* o = pieces[first].object.Get()) o->SetActive(false);
        first = (first + 1) % pieces.size();
        live = live - 1;
    }
}

WheelTracks::Piece& WheelTracks::NextPiece() {
    // Also true of an empty ring, so the first mark makes the first slot.
    if (live == pieces.size()) {
        // Every piece shows: one more joins the ring just after the newest.
        Piece made;
        Engine::GameObject& o = GetWorld().CreateGameObject(PieceName);
        o.AddComponent<Engine::MeshFilter>();
        auto& renderer = o.AddComponent<Engine::MeshRenderer>();
        renderer.castShadows = false;
        renderer.receiveShadows = false;
        made.object = Engine::Handle<Engine::GameObject>(&o);
        made.mesh = std::make_shared<Engine::Mesh>();
        made.mesh->vertices.resize(4);
        // The uv and triangles are set only here; SkidMesh rewrites just the vertices, so its
        // corner order has to match this one.
        made.mesh->uv = {Engine::Vector2(0, 0), Engine::Vector2(1, 0), Engine::Vector2(1, 1), Engine::Vector2(0, 1)};
        made.mesh->triangles = {0, 1, 2, 2, 3, 0};
        const std::size_t at = (first + live) % (pieces.size() + 1);
        pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(at), std::move(made));
        if (at < first) first = first + 1;
    }
    live = live + 1;
    return pieces[(first + live - 1) % pieces.size()];
}

void WheelTracks::SkidMesh() {
    const double now = Engine::Time::Now();
    // Comes before the ground check so that marks also run out while the wheel is in the air, and
    // before NextPiece so that a slot freed now can be used in this step.
    Expire(now);
    const Engine::WheelCollider* collider = wheel.Get();
    Engine::WheelHit hit;
    if (!collider || !collider->GetGroundHit(hit)) {
        skidding = 0;
        return;
    }
    const Engine::Quaternion r = GetTransform().Rotation();
    const auto side = [&](float w) { return hit.point + Engine::Quat::Rotate(r, Engine::Vector3(w, 0.1f, 0.0f)); };
    std::array<Engine::Vector3, 4> corners;
    if (skidding == 1) {
        // lastPosition holds the -markWidth corner first, so it is read in reverse; otherwise the
        // quad's outline would cross itself.
        corners = {lastPosition[1], lastPosition[0], side(-markWidth), side(markWidth)};
    } else {
        corners = {side(markWidth), side(-markWidth), side(-markWidth), side(markWidth)};
        skidding = 1;
        if (Engine::ParticleSystem* particle = skidParticle.Get()) particle->Play();
    }
    lastPosition = std::array<Engine::Vector3, 2>{corners[2], corners[3]};

    Piece& piece = NextPiece();
    piece.expires = now + destroyAfter;
    Engine::Mesh& mesh = *piece.mesh;
    for (std::size_t i = 0; i < 4; ++i) mesh.vertices[i] = corners[i];
    mesh.RecalculateNormals();
    mesh.MarkUploaded();
    Engine::GameObject* o = piece.object.Get();
    if (!o) return;
    o->GetComponent<Engine::MeshFilter>()->mesh = piece.mesh;
    o->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(SkidMaterial);
    o->SetActive(true);
}

void WheelTracks::OnTeardown() {
    for (Piece& piece : static_cast<std::vector<Piece>&>(pieces))
        if (Engine::GameObject* o = piece.object.Get()) GetWorld().Destroy(*o);
    pieces.clear();
    // Reset together with the ring: a live count left above zero would make Expire read from an
    // empty vector.
    first = 0;
    live = 0;
}

}  // namespace Corvane
