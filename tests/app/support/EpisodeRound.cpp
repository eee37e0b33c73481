/*
 * Plays one autopilot round in a world of its own and builds the result from the log. The echo
 * handler goes on before content is registered, so the transcript also holds the lines of the
 * set-up; each line passes through it, and the ones it knows set how the round ended, who won and
 * the score. The caller's hooks run around this, and frames are run until the end-of-level menu is
 * logged, the autopilot finishes or the frame cap is reached.
 */
#include "tests/app/support/EpisodeRound.h"

#include <regex>

#include <fmt/format.h>

#include "app/Autopilot/Autopilot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/app/support/RoundScenes.h"

namespace AutopilotTest {

EpisodeRoundResult PlayEpisodeRound(EpisodeRound round) {
    Engine::Log::Clear();
    EpisodeRoundResult result;
    {
        Engine::World world;
        Engine::Random::InitState(round.seed);
        const std::string ended = "End-of-level menu: " + round.episode + " ";
        // Must match the whole line: "Final score -20 of Kestamir did not enter the hero's table."
        // counts, while a place of 6 does not.
        const std::regex finalScore("Final score -?[0-9]+ of " + round.episode +
                                    " (entered the hero's table at place [1-5]|did not enter the hero's table)\\.");
        Engine::Log::SetEcho([&](const Engine::LogEntry& entry) {
            result.transcript.push_back(fmt::format("[{0}] {1}", world.GetTime().frameCount, entry.text));
            if (round.onLine) round.onLine(entry.text);
            if (entry.text.starts_with(round.episode + ": play is over; ")) result.over = entry.text;
            if (!result.over.empty() && std::regex_match(entry.text, finalScore)) ++result.finalScoreLines;
            if (entry.text.rfind(ended, 0) != 0) return;
            result.ended = true;
            result.won = entry.text.rfind(ended + "won", 0) == 0;
            const std::size_t at = entry.text.find("with a score of ");
            // 16 is the length of "with a score of "; stoi stops at the first character after the
            // digits.
            if (at != std::string::npos) result.score = std::stoi(entry.text.substr(at + 16));
        });
        Velmora::App::RegisterContent(world);
        RoundScenes::Register(world, round.game);
        if (round.setUp) round.setUp(world);
        auto* autopilot = RoundScenes::BeginAutopilot(world, round.seed);
        if (autopilot) {
            if (round.player) autopilot->SetPlayer(round.scene, std::move(round.player));
            else autopilot->SetPlayer(round.scene, std::make_unique<Velmora::App::Autopilot::WaitingPlayer>());
            // Frames run before this point are left out of `frames`, but not out of `endFrame`.
            const std::uint64_t start = world.GetTime().frameCount;
            world.RunUntil(
                [&] {
                    if (round.eachFrame) round.eachFrame(result);
                    return result.ended || autopilot->Finished();
                },
                round.frameCap);
            result.frames = static_cast<int>(world.GetTime().frameCount - start);
            result.endFrame = static_cast<long long>(world.GetTime().frameCount);
            // Has to stay inside the block: PlayEpisode's hook reads its tally through a plain
            // pointer to the player that was moved into the autopilot.
            if (round.atEnd) round.atEnd(world, result);
            if (!autopilot->Trouble().empty()) result.journal.push_back("trouble: " + autopilot->Trouble());
            for (const std::string& line : autopilot->Journal()) result.journal.push_back(line);
        }
    }
    Engine::Log::SetEcho(nullptr);
    return result;
}

}  // namespace AutopilotTest
