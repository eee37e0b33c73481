#pragma once
// Small steps the running level's content is built from.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"

namespace Zephran::Content {

inline Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name,
                                 const Engine::Vector3& at = Engine::Vector3(0.0f)) {
    Engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(at);
    return object;
}

// A timeline on `object` running on the global clock `clock`.
inline Engine::Timeline& AddTimeline(Engine::GameObject& object, const char* clock) {
    auto& timeline = object.AddComponent<Engine::Timeline>();
    timeline.SetGlobalClockKey(clock);
    return timeline;
}

}  // namespace Zephran::Content
