/*
 * Searches a view's targets in their listed order and returns the first match, or null when none
 * fits.
 */
#include "common/autopilot/ScenePlayer.h"

namespace Common::Autopilot {

const Target* ScenePlayer::Reading(const PlayView& view, std::string_view word) {
    for (const Target* t : view.targets)
        if (t->kind == Target::Kind::Button && t->Reads(word)) return t;
    return nullptr;
}

const Target* ScenePlayer::FirstReading(const PlayView& view, std::initializer_list<std::string_view> words) {
    // Word order outranks target order: a button reading the first word wins even if one reading
    // the second is listed earlier.
    for (std::string_view word : words)
        if (const Target* t = Reading(view, word)) return t;
    return nullptr;
}

const Target* ScenePlayer::First(const PlayView& view, Target::Kind kind) {
    for (const Target* t : view.targets)
        if (t->kind == kind) return t;
    return nullptr;
}

}  // namespace Common::Autopilot
