#pragma once
// Sound events keyed by message: an animation event names the message, the first entry bearing it
// exactly raises its event.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"

namespace Halvek {

class HalvekAIAudioBank : public Engine::Component {
public:
    struct Entry {
        std::string message;
        Engine::BindableEvent<> thisEvent;
    };
    std::vector<Entry> InstanceList;

    void PlayEvent(std::string_view checkMessage);
    bool CallNamedWith(std::string_view name, const Engine::NamedCallArguments& arguments) override;
};

}  // namespace Halvek
