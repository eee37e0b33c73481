#pragma once
// The parts the game is made of, in the order they register: the shared layer, the hub, then the
// episodes.
#include <vector>

#include "common/content/ContentEntry.h"

namespace Velmora::App {

std::vector<Common::Content::ContentEntry> GameEntries();

}  // namespace Velmora::App
