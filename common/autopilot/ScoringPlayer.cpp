/*
 * Picks the way out by button label; without a tour, or once the wait for next has passed its
 * limit, it looks for home.
 */
#include "common/autopilot/ScoringPlayer.h"

namespace Common::Autopilot {

const Target* ScoringPlayer::Choose(const PlayView& view) {
    if (view.tour && view.tour->LeaveByNext()) {
        if (const Target* t = Reading(view, "next")) return t;
        if (view.seconds <= PatienceSeconds) return nullptr;
    }
    return Reading(view, "home");
}

}  // namespace Common::Autopilot
