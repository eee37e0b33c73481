#pragma once
// The off-screen indicator package: a manager keeps the objects that have an indicator (an arrow at
// the edge of the view pointing towards an object out of sight), each with the kind of indicator it
// shows. Headless nothing is drawn; the manager is the list of what would be. A tracked object that is
// destroyed reads as gone and is dropped at the next change.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/RunState.h"

namespace Engine {

class GameObject;
class Transform;

class IndicatorManager : public Component {
public:
    // Tracks `target` with an indicator of `kind`; an object tracked already keeps its indicator.
    void AddIndicator(Transform& target, int kind);
    void RemoveIndicator(Transform& target);
    bool HasIndicator(const Transform& target) const;
    // The kind shown for `target`; -1 when it has no indicator.
    int IndicatorKind(const Transform& target) const;
    std::size_t IndicatorCount() const;

private:
    void DropGone();
    // A copy tracks nothing: its indicators are its own.
    RunState<std::vector<std::pair<Handle<GameObject>, int>>> tracked;
};

}  // namespace Engine
