#pragma once
// Sets and reads a global clock of the current world by key. A key no clock holds is logged once
// per key and skipped (the time reads 0).
#include <string_view>

namespace Common {

class ClockTimeController {
public:
    static void TimeScale(std::string_view clock, float timeScale);
    static float Time(std::string_view clock);
};

}  // namespace Common
