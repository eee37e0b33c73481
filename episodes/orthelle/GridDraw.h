#pragma once
// A grid mesh built at run time on its own object, with a scrolling texture; optionally it fades out
// vertex by vertex on its timeline and then removes its object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Orthelle {

class GridDraw : public Engine::Component {
public:
    static constexpr const char* MeshName = "Procedural Grid";

    int xSize = 0;
    int ySize = 0;
    float xTile = 1.0f;
    float yTile = 1.0f;
    float fadeSpeed = 0.1f;
    float uScrollSpeed = 1.0f;
    float vScrollSpeed = 1.0f;
    Engine::Color tintColor = Engine::Color::White();
    bool vertexColorFadeOut = false;

    const Engine::MeshPtr& GetMesh() const { return mesh; }

    void OnBegin() override;
    void Tick() override;

private:
    Engine::Routine drawmesh();

    Engine::Handle<Engine::Timeline> timeline;
    Engine::Handle<Engine::MeshRenderer> meshRenderer;
    Engine::MeshPtr mesh;
};

}  // namespace Orthelle
