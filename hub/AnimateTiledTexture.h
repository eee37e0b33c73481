#pragma once
// Plays a sprite sheet of C columns and R rows on a material's main texture: the column advances
// `playbackSpeed` cells per second and the row `playbackSpeed`/R cells per second. Uses the renderer's
// own material copy when the set material is the one its renderer holds (or no material is set).
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace Varnhold {

class AnimateTiledTexture : public Engine::Component {
public:
    static constexpr const char* MainTexture = "_MainTex";

    Engine::Vector2 columnsAndRows{1.0f, 1.0f};
    float playbackSpeed = 1.0f;
    Engine::MaterialPtr material;
    Engine::Vector2 scale{1.0f, 1.0f};
    Engine::Vector2 offset{0.0f, 0.0f};
    Engine::Vector2 playbackSpeedDividedByColumnsAndRows{0.0f, 0.0f};

    void UseMaterialInstanceIfAble();

    void OnBegin() override;
    void LateTick() override;

private:
    // Columns and rows above 0 (a sheet of no cells is the scene's fault; said once).
    bool SheetValid();
    bool reported = false;
};

}  // namespace Varnhold
