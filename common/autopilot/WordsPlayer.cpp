/*
 * Asks for its words one at a time and waits when no button reads any of them.
 */
#include "common/autopilot/WordsPlayer.h"

namespace Common::Autopilot {

const Target* WordsPlayer::Choose(const PlayView& view) {
    for (const std::string& word : words)
        if (const Target* t = Reading(view, word)) return t;
    return nullptr;
}

}  // namespace Common::Autopilot
