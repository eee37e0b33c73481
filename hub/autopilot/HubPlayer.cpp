/*
 * Picks the autopilot's next target by falling through its cases in order, with the labels looked
 * at and the teleport flag kept between calls.
 */
#include "hub/autopilot/HubPlayer.h"

namespace Varnhold::Autopilot {

const HubPlayer::Target* HubPlayer::Choose(const Common::Autopilot::PlayView& view) {
    if (const Target* login = FirstReading(view, {"login", "log in", "sign in"})) return login;
    const Common::Autopilot::Episode* next = view.tour ? view.tour->NextToLaunch() : nullptr;
    // A launch target implies a tour, so the tour is read below without a test.
    const Target* launch = next ? Reading(view, next->name) : nullptr;
    // The room is looked round once the console is up, before the first launch.
    if (!launch || view.tour->PlayedCount() > 0) return launch;
    for (const Target* t : view.targets) {
        if (t->kind != Target::Kind::Marker || t->opened || looked.count(t->label)) continue;
        looked.insert(t->label);
        return t;
    }
    if (!teleported) {
        // Set even when no floor is in view, so the teleport is tried once.
        teleported = true;
        if (const Target* floor = First(view, Target::Kind::Floor)) return floor;
    }
    return launch;
}

}  // namespace Varnhold::Autopilot
