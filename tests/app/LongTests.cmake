# Read by ctest after the app tests were discovered. These play whole autopilot rounds (the game's
# round recorded and then replayed, two stalled seeds' rounds, a full arena match, a race, a flight,
# an underwater chase and a car race for each of twelve seeds, played and idle), which take the
# sanitizer build longer than the two minutes every other test is given: a car race of twelve seeds
# took 708 s there on a loaded machine, so each gets twenty-five minutes.
set_tests_properties(
  "AutopilotGameRound.PlaysEveryEpisodeFromTheHubAndBackSavesEachScoreAndReplaysFromItsRecording"
  "AutopilotGameRound.SeedsWhoseArenaOnceStoodStillFinishTheRound"
  "ArenaMatch.TheArenaPlayerFightsThroughAMatchAndBeatsAPlayerWhoDoesNothing"
  "RunnerRace.TheRunnerPlayerBeatsTheRivalInMostSeedsAndOutscoresDoingNothing"
  "FlightRound.TheFlightPlayerBurnsEnemiesAndBeatsAnIdleFlightForEverySeed"
  "UnderwaterChase.TheSwimmerBeatsTheBossInMostSeedsAndOutscoresAnIdleSwimInEvery"
  "CarRace.TheDriverRamsAndShootsEnemyCarsAndBeatsAnIdleRaceForEverySeed"
  PROPERTIES TIMEOUT 1500)
