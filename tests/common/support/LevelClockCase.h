#pragma once
// A timed behaviour of a level with the level's clock ("Level") at half speed or stopped. A case
// knows how long its timer takes at full speed and which clock it is meant to follow: one on the
// level's timeline takes twice as long at half speed and never ends while the clock stands still;
// one on the engine's own time (or a clock the level's is not above) takes its length either way. `Measure` starts the case's timer and
// steps frames until it is done, counting engine seconds (unscaled, so an episode that changes the
// engine's time scale does not change the count).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/core/World.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timekeeper.h"

namespace CommonTest {

// The level's timeline, or the engine's time or a clock the level's does not reach (the system
// menus' clock, say).
enum class Follows { LevelClock, OtherClock };

struct ClockSetting {
    const char* name;
    float scale;
    friend void PrintTo(const ClockSetting& setting, std::ostream* out) { *out << setting.name; }
};
inline constexpr ClockSetting HalfSpeed{"HalfSpeed", 0.5f};
inline constexpr ClockSetting Stopped{"Stopped", 0.0f};

// The level clock's scale from now on.
inline void SetLevelClock(Engine::World& world, float scale) {
    Engine::GlobalClock* level = world.GetSubsystem<Engine::Timekeeper>().GetClock("Level");
    ASSERT_NE(level, nullptr) << "no level clock";
    level->SetLocalTimeScale(scale);
}

// The level clock's own scale.
inline float LevelClockScale(Engine::World& world) {
    const Engine::GlobalClock* level = world.GetSubsystem<Engine::Timekeeper>().GetClock("Level");
    return level ? level->LocalTimeScale() : -1.0f;
}

// With the hub reached (`hub`), slows the level's clock as a level before might have left it, reaches
// the level (`level`) and checks that its set-up put the clock back to full speed.
inline void ExpectTheLevelToResetItsClock(Engine::World& world, const std::function<bool()>& hub,
                                          const std::function<bool()>& level) {
    ASSERT_TRUE(hub());
    SetLevelClock(world, 0.25f);
    ASSERT_TRUE(level());
    EXPECT_FLOAT_EQ(LevelClockScale(world), 1.0f);
}

// Engine seconds a timer of `seconds` takes with the level clock at `scale`; infinite for never.
inline double ExpectedSeconds(Follows follows, double seconds, float scale) {
    if (follows == Follows::OtherClock) return seconds;
    return scale > 0.0f ? seconds / scale : std::numeric_limits<double>::infinity();
}

// Seconds of per-frame easing `value += (to - value) * rate * delta` (a lerp by rate times the frame's
// delta) from `from` until it is within `within` of its end, at 60 frames a second.
inline double EaseSeconds(double rate, double from, double to, double within) {
    const double left = std::fabs(to - from);
    if (left <= within) return 0.0;
    const double frames = std::ceil(std::log(within / left) / std::log(1.0 - rate / 60.0));
    return frames / 60.0;
}

// Steps frames until `done` holds and gives the engine seconds that took; infinite when `limit`
// seconds pass first.
inline double SecondsUntil(Engine::World& world, const std::function<bool()>& done, double limit) {
    const double start = world.GetTime().unscaledTime;
    if (done()) return 0.0;
    while (world.GetTime().unscaledTime - start < limit) {
        world.Step();
        if (done()) return world.GetTime().unscaledTime - start;
    }
    return std::numeric_limits<double>::infinity();
}

// Runs a case's timer with the level clock at `setting` and checks when it ended: `seconds` is its
// full-speed length; `tolerance` the engine seconds it may be off (a routine resumes on frames).
inline void ExpectTimedAt(Engine::World& world, const ClockSetting& setting, Follows follows, double seconds,
                          const std::function<void()>& start, const std::function<bool()>& done, double tolerance = 0.05) {
    SetLevelClock(world, setting.scale);
    start();
    const double expected = ExpectedSeconds(follows, seconds, setting.scale);
    const double limit = std::isinf(expected) ? std::max(2.0 * seconds, seconds + 1.0) : expected + tolerance + 0.5;
    const double took = SecondsUntil(world, done, limit);
    if (std::isinf(expected)) {
        EXPECT_TRUE(std::isinf(took)) << "ended after " << took << " s with the level clock stopped";
    } else {
        EXPECT_NEAR(took, expected, tolerance) << "a " << seconds << " s timer at level clock x" << setting.scale;
    }
}

// A test name from a case's and a setting's names: spaces to underscores.
inline std::string CaseName(const std::string& what, const ClockSetting& setting) {
    std::string name = what + "_" + setting.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// A case of a fixture's table: its name, and what it does (`run`, once the level is reached, with the
// clock setting to use); `prepare`, when set, changes the level before it is reached.
template <class Fixture>
struct ClockCase {
    const char* name;
    void (*run)(Fixture&, const ClockSetting&);
    void (*prepare)(Fixture&) = nullptr;
    friend void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }
};

// A fixture's cases, each run once with the level clock at half speed and once stopped.
template <class Fixture>
class ClockCaseTest : public Fixture, public ::testing::WithParamInterface<std::tuple<ClockCase<Fixture>, ClockSetting>> {};

template <class Fixture, std::size_t N>
auto AtHalfSpeedAndStopped(const ClockCase<Fixture> (&cases)[N]) {
    return ::testing::Combine(::testing::ValuesIn(cases), ::testing::Values(HalfSpeed, Stopped));
}

// Names each test after its case and setting.
struct ClockCaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return CaseName(std::get<0>(info.param).name, std::get<1>(info.param));
    }
};

}  // namespace CommonTest
