#pragma once
// The death dissolve of a pooled enemy: on activation its renderer takes `dissolveMat`, and the
// property `matString` of its own copy of it runs from 0 to 1 over one second of its timeline;
// deactivation puts the property back to 0. Every activation starts from the scene's material as it
// is then: the copy made at the first one is renewed from it, so later deaths take no memory.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Common {

class DissolveEnemy : public Engine::Component {
public:
    DissolveEnemy() = default;

    Engine::RunState<Engine::Handle<Engine::SkinnedMeshRenderer>> rend;
    Engine::RunState<float> dissolveTime;
    Engine::MaterialPtr dissolveMat;
    std::string matString = "_DissolveAmount";
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;

    // Makes the renderer's own copy of `dissolveMat` now, as the scene's set-up of an enemy it builds
    // does, so even the first death takes no memory.
    void PrepareCopy();

    void OnActivate() override;
    void Tick() override;
    void OnDeactivate() override;

private:
    void Write(float value) const;
    Engine::RunState<bool> reportedMissing;
    Engine::RunState<Engine::MaterialPtr> ownCopy;
    Engine::RunState<std::weak_ptr<Engine::Material>> copiedFrom;
};

}  // namespace Common
