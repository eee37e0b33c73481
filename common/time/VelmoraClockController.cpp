/*
 * Sorts the global clocks on its own object into an array indexed by ClockId and eases two of them
 * when the pause state changes. OnCreate fills the slots by matching each clock's key, so Clock
 * finds nothing before it has run. An empty slot gives null, which SetGamePaused skips. Code
 * elsewhere reaches the controller through Of, which goes from the application to its time manager
 * and on to the controller, giving null at the first gap.
 */
#include "common/time/VelmoraClockController.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/TimeManager.h"

namespace Common::Time {

namespace {

// The order must follow ClockId, because a slot's number is its index here. The assertion checks
// only the count, so swapped names would still compile.
constexpr std::string_view Keys[] = {"Root", "SystemUI", "UI", "Game", "Level"};
static_assert(std::size(Keys) == static_cast<std::size_t>(ClockId::Total));

}  // namespace

std::string_view ClockKey(ClockId id) {
    const int index = static_cast<int>(id);
    // Total and values outside the enum give an empty view instead of reading past the table.
    return index >= 0 && index < static_cast<int>(ClockId::Total) ? Keys[index] : std::string_view();
}

ClockId VelmoraClockController::ClockKeyToId(std::string_view key) {
    for (int i = 0; i < static_cast<int>(ClockId::Total); ++i)
        if (key == Keys[i]) return static_cast<ClockId>(i);
    Engine::Log::ErrorFormat("Failed to find the matching ClockID for the key {0}", key);
    return ClockId::Total;
}

VelmoraClockController* VelmoraClockController::Of(const QuorvexVR::Application::ApplicationManager* application) {
    auto* time = application ? application->TimeManager() : nullptr;
    auto* controller = time ? time->Controller() : nullptr;
    return controller ? controller->As<VelmoraClockController>() : nullptr;
}

Engine::GlobalClock* VelmoraClockController::LevelClockOf(const QuorvexVR::Application::ApplicationManager* application) {
    VelmoraClockController* controller = Of(application);
    return controller ? controller->LevelClock() : nullptr;
}

Engine::GlobalClock* VelmoraClockController::Clock(ClockId id) const {
    const int index = static_cast<int>(id);
    if (index < 0 || index >= static_cast<int>(ClockId::Total)) return nullptr;
    return clockSettings[index].GlobalClock();
}

void VelmoraClockController::OnCreate() {
    std::vector<Engine::GlobalClock*> clocks;
    GetComponents(clocks);
    for (Engine::GlobalClock* clock : clocks) {
        const ClockId id = ClockKeyToId(clock->Key());
        // Total is one past the last slot, so an unknown key must not reach the array. If two
        // clocks share a key, the later one in the list takes the slot.
        if (id != ClockId::Total) clockSettings[static_cast<int>(id)] = ClockSettings(clock);
    }
    ReportMissingSlots();
}

void VelmoraClockController::ReportMissingSlots() const {
    for (int i = 0; i < static_cast<int>(ClockId::Total); ++i)
        if (!clockSettings[i].GlobalClock())
            Engine::Log::ErrorFormat("The clock controller has no global clock keyed {0}; what uses it is skipped.",
                                     Keys[i]);
}

void VelmoraClockController::SetGamePaused(bool value) {
    // A repeated call with the same value ends here, so it does not start the eases again.
    if (value == GamePaused()) return;
    ClockController::SetGamePaused(value);
    const float target = value ? 0.0f : 1.0f;
    for (ClockId id : {ClockId::Game, ClockId::UI})
        if (Engine::GlobalClock* clock = Clock(id)) clock->Ease(target, PauseEaseSeconds, Engine::EaseMode::Steady);
}

}  // namespace Common::Time
