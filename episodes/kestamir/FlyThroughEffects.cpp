/*
 * Maps each tag to the position of its event at creation; ActivateEffect then invokes the event
 * found, and an unmapped tag does nothing.
 */
#include "episodes/kestamir/FlyThroughEffects.h"

#include <stdexcept>

namespace Kestamir {

void FlyThroughEffects::CreateMap() {
    // Emptied first, so calling again after the lists change rebuilds the map and does not collide
    // with old tags.
    compositeMap.clear();
    if (effectTags.size() != effectEvents.size()) return;
    for (std::size_t i = 0; i < effectTags.size(); ++i)
        if (!compositeMap.emplace(effectTags[i], i).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + effectTags[i]);
}

void FlyThroughEffects::ActivateEffect(const std::string& hitTag) {
    const auto found = compositeMap.find(hitTag);
    if (found != compositeMap.end()) effectEvents[found->second].Invoke();
}

}  // namespace Kestamir
