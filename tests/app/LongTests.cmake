# Read by ctest after the app tests were discovered. These play whole autopilot rounds (the game's
# round recorded and then replayed, two stalled seeds' rounds, a round begun in each game, the
# README's examples, a full arena match, a race, a flight, an underwater chase and a car race for
# each of twelve seeds, played and idle, two worlds playing the arena round at once), which take the
# sanitizer build longer than the two minutes every other test is given: a car race of twelve seeds
# took 808 s there and an underwater chase over 1,000 s, so each gets fifty minutes. Their cost puts
# them first in a parallel run: started last, as their numbers would have it, the longest of them
# would run alone after every other test.
set_tests_properties(
  "AutopilotGameRound.PlaysEveryEpisodeFromTheHubAndBackSavesEachScoreAndReplaysFromItsRecording"
  "AutopilotGameRound.SeedsWhoseArenaOnceStoodStillFinishTheRound"
  "AutopilotGameRound.SentToAGameAfterBootItPlaysThatFirstThenTheRestFromTheHub"
  "ReadmeExamples.EachRunsAsTheReadmeGivesItAndPrintsWhatItQuotes"
  "ArenaMatch.TheArenaPlayerFightsThroughAMatchAndBeatsAPlayerWhoDoesNothing"
  "RunnerRace.TheRunnerPlayerBeatsTheRivalInMostSeedsAndOutscoresDoingNothing"
  "FlightRound.TheFlightPlayerBurnsEnemiesAndBeatsAnIdleFlightForEverySeed"
  "UnderwaterChase.TheSwimmerBeatsTheBossInMostSeedsAndOutscoresAnIdleSwimInEvery"
  "CarRace.TheDriverRamsAndShootsEnemyCarsAndBeatsAnIdleRaceForEverySeed"
  "WorldsApart.TwoWorldsPlayingInTurnsEachPlayTheirOwnRunWhicheverGoesFirst"
  PROPERTIES TIMEOUT 3000 COST 1000)
