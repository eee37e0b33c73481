/*
 * Switches the objects of one numbered slot, either directly or through a name such as
 * "animEventDo7", which selects index 6. Shows run after hides, so an object in both lists ends
 * active.
 */
#include "episodes/halvek/AnimEventPlayer.h"

#include <charconv>

namespace Halvek {

void AnimEventPlayer::animEventDo(int number) {
    if (number < 1 || number > SlotCount) return;
    const Slot& slot = slots[static_cast<std::size_t>(number - 1)];
    for (const auto& object : slot.objectsHide)
        if (Engine::GameObject* live = object.Get()) live->SetActive(false);
    for (const auto& object : slot.objectsShow)
        if (Engine::GameObject* live = object.Get()) live->SetActive(true);
}

bool AnimEventPlayer::CallNamed(std::string_view name) {
    static constexpr std::string_view Prefix = "animEventDo";
    if (name.substr(0, Prefix.size()) == Prefix) {
        const std::string_view digits = name.substr(Prefix.size());
        int number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole rest of the name must be a plain number: "animEventDo07", "animEventDo7x" and
        // "animEventDo21" go to the base class instead.
        if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty() && digits.front() != '0' &&
            number >= 1 && number <= SlotCount) {
            animEventDo(number);
            return true;
        }
    }
    return Component::CallNamed(name);
}

}  // namespace Halvek
