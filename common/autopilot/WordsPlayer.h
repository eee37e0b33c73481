#pragma once
// Selects the first button reading the first available of its words, in that order of preference:
// the briefing's Play, then the start button.
#include <string>
#include <utility>
#include <vector>

#include "common/autopilot/ScenePlayer.h"

namespace Common::Autopilot {

class WordsPlayer final : public ScenePlayer {
public:
    explicit WordsPlayer(std::vector<std::string> words) : words(std::move(words)) {}
    const Target* Choose(const PlayView& view) override;

private:
    std::vector<std::string> words;
};

}  // namespace Common::Autopilot
