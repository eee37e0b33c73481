#pragma once
// Turns tags into scene events, for effects when the player flies through things. Tags must be
// unique; lists of different lengths map nothing.
#include <map>
#include <string>
#include <vector>

#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"

namespace Kestamir {

class FlyThroughEffects : public Engine::Component {
public:
    std::vector<std::string> effectTags;
    std::vector<Engine::BindableEvent<>> effectEvents;

    void OnCreate() override { CreateMap(); }
    // Throws std::invalid_argument on a repeated tag; the map keeps the entries before it.
    void CreateMap();
    void ActivateEffect(const std::string& hitTag);

    std::size_t MappedCount() const { return compositeMap.size(); }

private:
    std::map<std::string, std::size_t, std::less<>> compositeMap;
};

}  // namespace Kestamir
