#pragma once
// The scrolling-texture components share this: every frame the offset of one named texture of a
// renderer's material becomes (timeline time x scrollSpeedU, timeline time x scrollSpeedV), so the
// scroll stops with its clocks. `R` is the kind of renderer taken from the component's own object.
// Without a timeline or a renderer the frame is skipped.
#include <string_view>

#include "common/TakeTimeline.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/timecontrol/Timeline.h"

namespace Common {

template <class R>
class TextureScroller : public Engine::Component {
public:
    TextureScroller() = default;

    float scrollSpeedU = 1.0f;
    float scrollSpeedV = 1.0f;
    Engine::RunState<Engine::Handle<R>> rend;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;

    void Tick() override {
        R* renderer = rend.Get();
        const Engine::Timeline* clock = timeline.Get();
        if (!renderer || !clock) return;
        const float t = static_cast<float>(clock->Time());
        const Engine::Vector2 offset(t * scrollSpeedU, t * scrollSpeedV);
        Scrolled(offset);
        if (Engine::MaterialPtr material = Target(*renderer)) material->SetTextureOffset(Property(), offset);
    }

protected:
    void SetUp() {
        rend.Reset(GetComponent<R>());
        if (!rend) Engine::Log::WarningFormat("{0} on {1} has no renderer to scroll", TypeName(), Name());
        timeline.Reset(TakeTimeline(*this, MissingTimeline::Plain));
    }
    // The material whose texture scrolls: the renderer's own copy unless a component says otherwise.
    virtual Engine::MaterialPtr Target(R& renderer) const { return renderer.GetMaterial(); }
    virtual std::string_view Property() const { return "_MainTex"; }
    // Told the offset of this frame (for the components that keep it).
    virtual void Scrolled(const Engine::Vector2&) {}
};

}  // namespace Common
