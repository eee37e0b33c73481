/*
 * Shows one cell of a sprite sheet at a time by scaling the main texture to a single cell and
 * moving its offset in whole cells. OnBegin settles which material to drive and sets the scale;
 * LateTick then advances the offset and does nothing while there is no material or the sheet has
 * no cells.
 */
#include "hub/AnimateTiledTexture.h"

#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace Varnhold {

void AnimateTiledTexture::UseMaterialInstanceIfAble() {
    auto* renderer = GetComponent<Engine::Renderer>();
    if (!renderer || !renderer->SharedMaterial() || !material) return;
    constexpr std::string_view Suffix = " (Instance)";
    std::string_view name = renderer->SharedMaterial()->Name();
    // A renderer's own copy carries this suffix, so "Sheet (Instance)" still matches a set
    // material named "Sheet".
    if (name.size() >= Suffix.size() && name.substr(name.size() - Suffix.size()) == Suffix)
        name.remove_suffix(Suffix.size());
    if (name == material->Name()) material = renderer->GetMaterial();
}

bool AnimateTiledTexture::SheetValid() {
    if (columnsAndRows.x > 0.0f && columnsAndRows.y > 0.0f) return true;
    if (!reported) {
        reported = true;
        Engine::Log::ErrorFormat("AnimateTiledTexture on {0}: the sheet needs at least one column and one row.",
                                 GetGameObject().Name());
    }
    return false;
}

void AnimateTiledTexture::OnBegin() {
    if (material) {
        UseMaterialInstanceIfAble();
    } else if (auto* renderer = GetComponent<Engine::Renderer>(); renderer && renderer->SharedMaterial()) {
        material = renderer->GetMaterial();
    }
    if (!material || !SheetValid()) return;
    scale = Engine::Vector2(1.0f / columnsAndRows.x, 1.0f / columnsAndRows.y);
    playbackSpeedDividedByColumnsAndRows = Engine::Vector2(playbackSpeed / columnsAndRows.x, playbackSpeed / columnsAndRows.y);
    material->SetTextureScale(MainTexture, scale);
}

void AnimateTiledTexture::LateTick() {
    if (!material || !SheetValid()) return;
    const float dt = Engine::Time::DeltaTime();
    // The offset counts cells, not texture units, and wraps at the sheet's size.
    offset.x = Engine::Mathf::Repeat(offset.x + playbackSpeed * dt, columnsAndRows.x);
    offset.y = Engine::Mathf::Repeat(offset.y + (playbackSpeed / columnsAndRows.y) * dt, columnsAndRows.y);
    // Rounding down makes the picture jump cell by cell: with 4 columns, 2.7 becomes 2 and gives
    // an offset of 0.5.
    material->SetTextureOffset(MainTexture, Engine::Vector2(std::floor(offset.x) * scale.x, std::floor(offset.y) * scale.y));
}

}  // namespace Varnhold
