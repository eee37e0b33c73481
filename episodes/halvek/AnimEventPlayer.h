#pragma once
// Twenty hide-and-show slots that the scene's animations call by name ("animEventDo1" to
// "animEventDo20"): a slot hides every object of its hide list, then shows every object of its show
// list.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Halvek {

class AnimEventPlayer : public Engine::Component {
public:
    static constexpr int SlotCount = 20;

    struct Slot {
        std::string objectNote;
        std::vector<Engine::Ref<Engine::GameObject>> objectsHide;
        std::vector<Engine::Ref<Engine::GameObject>> objectsShow;
    };

    // Scene settings: slot N is slots[N - 1].
    std::array<Slot, SlotCount> slots;

    // Slot `number`, 1 to 20; other numbers do nothing.
    void animEventDo(int number);

    bool CallNamed(std::string_view name) override;
};

}  // namespace Halvek
