#pragma once
#include "framework/app/BaseManager.h"

namespace QuorvexVR::Application::Achievements {

// A placeholder manager: nothing beyond the base start-up.
class AchievementManager final : public BaseManager {};

}  // namespace QuorvexVR::Application::Achievements
