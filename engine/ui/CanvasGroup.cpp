/*
 * Combines a canvas group's settings with those of the groups above it: alphas multiply, and a
 * flag holds only if every visited group sets it. The Effective queries share one walk up the
 * parents, made afresh at each call.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {

void CanvasGroup::SetAlpha(float value) {
    // std::clamp would let a NaN through, and it would then spread into every product below this
    // group.
    if (!std::isfinite(value)) return;
    alpha = std::clamp(value, 0.0f, 1.0f);
}

namespace {

template <class F>
void ForEachGroupUp(const CanvasGroup& start, F&& visit) {
    for (const GameObject* o = &start.GetGameObject(); o; o = o->Parent()) {
        std::vector<CanvasGroup*> groups;
        o->GetComponents<CanvasGroup>(groups);
        bool stop = false;
        for (CanvasGroup* g : groups) {
            // A disabled group neither counts nor stops the walk.
            if (!g->Enabled()) continue;
            visit(*g);
            // The walk stops only after this object's other groups have been visited too.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha() const {
    float product = 1.0f;
    ForEachGroupUp(*this, [&](const CanvasGroup& g) { product *= g.alpha; });
    return product;
}

bool CanvasGroup::EffectiveBlocksRaycasts() const {
    bool all = true;
    ForEachGroupUp(*this, [&](const CanvasGroup& g) { all = all && g.blocksRaycasts; });
    return all;
}

bool CanvasGroup::EffectiveInteractable() const {
    bool all = true;
    ForEachGroupUp(*this, [&](const CanvasGroup& g) { all = all && g.interactable; });
    return all;
}

int CanvasGroup::AnimatedChannel(std::string_view property) const { return property == "alpha" ? 0 : NoChannel; }

// Alpha is the only channel, so the index is ignored; animated values are clamped like any other.
void CanvasGroup::SetAnimatedChannel(int, float value) { SetAlpha(value); }

float CanvasGroup::GetAnimatedChannel(int) const { return alpha; }

}  // namespace Engine
