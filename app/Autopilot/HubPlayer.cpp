/*
 * Chooses by label: a log-in button comes first, otherwise whatever reads the name of the tour's
 * next episode.
 */
#include "app/Autopilot/HubPlayer.h"

namespace Velmora::App::Autopilot {

const Target* HubPlayer::Choose(const PlayView& view) {
    if (const Target* login = FirstReading(view, {"login", "log in", "sign in"})) return login;
    const Episode* next = view.tour ? view.tour->NextToLaunch() : nullptr;
    return next ? Reading(view, next->name) : nullptr;
}

}  // namespace Velmora::App::Autopilot
