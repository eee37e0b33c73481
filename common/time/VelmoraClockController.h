#pragma once
// The game's clock controller on the application object: it keeps the five global clocks of its own
// object by slot, and pausing or resuming the game eases the "Game" and "UI" clocks to 0 or back to 1
// (one second per whole unit of change, from wherever they stand). "Root", "SystemUI" and "Level"
// are left alone; episodes drive the level clock themselves.
#include <array>
#include <string_view>

#include "common/time/ClockId.h"
#include "engine/core/Handle.h"
#include "engine/timecontrol/GlobalClock.h"
#include "framework/app/ClockController.h"

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace Common::Time {

class VelmoraClockController : public QuorvexVR::Application::Time::ClockController {
public:
    static constexpr float PauseEaseSeconds = 1.0f;

    class ClockSettings {
    public:
        ClockSettings() = default;
        explicit ClockSettings(Engine::GlobalClock* clock) : globalClock(clock) {}
        // None when the slot was never filled or its clock is gone.
        Engine::GlobalClock* GlobalClock() const { return globalClock.Get(); }

    private:
        Engine::Handle<Engine::GlobalClock> globalClock;
    };

    std::array<ClockSettings, static_cast<int>(ClockId::Total)> clockSettings{};

    // Exact, case-sensitive; any other key logs and gives Total.
    static ClockId ClockKeyToId(std::string_view key);

    // The clock of a slot; none when the scene left the slot empty.
    Engine::GlobalClock* Clock(ClockId id) const;
    // The "Level" clock; none (after one error at creation) when the scene has none.
    Engine::GlobalClock* LevelClock() const { return Clock(ClockId::Level); }

    // The game's controller as the application's time manager holds it; none without an application
    // or a time manager, or when its controller is of another kind.
    static VelmoraClockController* Of(const QuorvexVR::Application::ApplicationManager* application);
    // That controller's "Level" clock, or none.
    static Engine::GlobalClock* LevelClockOf(const QuorvexVR::Application::ApplicationManager* application);

    void SetGamePaused(bool value) override;

    void OnCreate() override;

private:
    // Missing slots are reported once, at creation; later uses skip them quietly.
    void ReportMissingSlots() const;
};

// The key of a slot, "Root" to "Level".
std::string_view ClockKey(ClockId id);

}  // namespace Common::Time
