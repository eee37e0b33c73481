/*
 * Builds a flat grid mesh in a routine started by OnBegin, while Tick scrolls the texture of the
 * renderer on the same object. The routine fills vertices first, then triangles, then normals, and
 * ends there unless the fade-out is asked for.
 */
#include "episodes/orthelle/GridDraw.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "episodes/orthelle/qx/ArenaRules.h"

namespace Orthelle {

void GridDraw::OnBegin() {
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Named));
    StartRoutine(drawmesh());
    meshRenderer.Reset(GetComponent<Engine::MeshRenderer>());
}

void GridDraw::Tick() {
    Engine::MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer) return;
    if (Engine::MaterialPtr material = renderer->GetMaterial()) {
        const float time = Engine::Time::Now();
        // The offset comes from the current time, not from a running sum, so uneven frames cause
        // no drift.
        material->SetTextureOffset("_MainTex", {time * uScrollSpeed, time * vScrollSpeed});
    }
}

Engine::Routine GridDraw::drawmesh() {
    auto& filter = GetGameObject().AddComponent<Engine::MeshFilter>();
    mesh = std::make_shared<Engine::Mesh>(MeshName);
    filter.mesh = mesh;

    // The arrays are handed to the mesh once each step is done: nothing draws in between.
    const int count = (xSize + 1) * (ySize + 1);
    // A row of cells needs one more vertex than it has cells: a 2 by 1 grid has 3 * 2 = 6
    // vertices.
    mesh->vertices.resize(static_cast<std::size_t>(count));
    mesh->uv.resize(static_cast<std::size_t>(count));
    mesh->tangents.assign(static_cast<std::size_t>(count), Engine::Vector4(1.0f, 0.0f, 0.0f, -1.0f));
    mesh->colors.resize(static_cast<std::size_t>(count));
    for (int i = 0, y = 0; y <= ySize; ++y) {
        for (int x = 0; x <= xSize; ++x, ++i) {
            mesh->vertices[i] = Engine::Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f);
            mesh->uv[i] = Engine::Vector2(static_cast<float>(x) * xTile / static_cast<float>(xSize),
                                          static_cast<float>(y) * yTile / static_cast<float>(ySize));
            mesh->colors[i] = QX::ArenaRules::LerpColor(Engine::Color::Clear(), tintColor, static_cast<float>(x * y));
        }
    }
    mesh->MarkUploaded();

    mesh->triangles.resize(static_cast<std::size_t>(xSize * ySize * 6));
    // The extra step of vi after each row skips its last vertex, which starts no cell. With xSize
    // 2, the first row uses vi 0 and 1 and the second starts at 3.
    for (int ti = 0, vi = 0, y = 0; y < ySize; ++y, ++vi) {
        for (int x = 0; x < xSize; ++x, ti += 6, ++vi) {
            // Both triangles share the edge from vi + 1 to vi + xSize + 1; with xSize 2, cell 0
            // gives 0, 3, 1 and 1, 3, 4.
            mesh->triangles[ti] = vi;
            mesh->triangles[ti + 1] = vi + xSize + 1;
            mesh->triangles[ti + 2] = vi + 1;
            mesh->triangles[ti + 3] = vi + 1;
            mesh->triangles[ti + 4] = vi + xSize + 1;
            mesh->triangles[ti + 5] = vi + xSize + 2;
        }
    }
    // Normals are derived from vertices and triangles, so both must be filled by now.
    mesh->RecalculateNormals();
    mesh->MarkUploaded();

    if (!vertexColorFadeOut) co_return;
    for (Engine::Color& color : mesh->colors) {
        color = Engine::Color::Clear();
        mesh->MarkUploaded();
        // fadeSpeed is the wait per vertex, so a larger value fades more slowly: 6 vertices at 0.1
        // take about 0.6 seconds.
        co_await Engine::WaitForSeconds{fadeSpeed, timeline.Get()};
    }
    GetWorld().Destroy(GetGameObject());
}

}  // namespace Orthelle
