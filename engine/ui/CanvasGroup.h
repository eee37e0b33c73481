#pragma once
// Groups the user-interface elements below it: one alpha for all of them (animatable as
// "CanvasGroup"."alpha"), whether they take input, and whether they block pointer raycasts.
#include "engine/animation/IAnimatable.h"
#include "engine/core/Component.h"

namespace Engine {

class CanvasGroup : public Component, public IAnimatable {
public:
    float alpha = 1.0f;  // kept in [0, 1]
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha; }
    void SetAlpha(float value);

    // The alpha the elements below show: this group's times every enclosing group's, up to one that
    // ignores its parents.
    float EffectiveAlpha() const;
    // Whether pointer raycasts may hit elements below: every group up the chain blocks raycasts.
    bool EffectiveBlocksRaycasts() const;
    bool EffectiveInteractable() const;

    std::string_view AnimatableType() const override { return "CanvasGroup"; }
    int AnimatedChannel(std::string_view property) const override;
    void SetAnimatedChannel(int channel, float value) override;
    float GetAnimatedChannel(int channel) const override;
};

}  // namespace Engine
