/*
 * Finds an animation message in the list and raises its event; a message without an entry raises
 * nothing.
 */
#include "episodes/halvek/HalvekAIAudioBank.h"

namespace Halvek {

void HalvekAIAudioBank::PlayEvent(std::string_view checkMessage) {
    for (const Entry& entry : InstanceList) {
        if (entry.message != checkMessage) continue;
        entry.thisEvent.Invoke();
        // Later entries with the same message stay silent.
        return;
    }
}

bool HalvekAIAudioBank::CallNamedWith(std::string_view name, const Engine::NamedCallArguments& arguments) {
    if (name != "PlayEvent") return Component::CallNamedWith(name, arguments);
    PlayEvent(arguments.stringParameter);
    return true;
}

}  // namespace Halvek
