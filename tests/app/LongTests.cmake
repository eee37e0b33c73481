# Read by ctest after the app tests were discovered. These play whole autopilot rounds (the game's
# round recorded and then replayed, two stalled seeds' rounds, a full arena match), which take the
# sanitizer build on a loaded machine longer than the two minutes every other test is given.
set_tests_properties(
  "AutopilotGameRound.PlaysEveryEpisodeFromTheHubAndBackSavesEachScoreAndReplaysFromItsRecording"
  "AutopilotGameRound.SeedsWhoseArenaOnceStoodStillFinishTheRound"
  "ArenaMatch.TheArenaPlayerFightsThroughAMatchAndBeatsAPlayerWhoDoesNothing"
  PROPERTIES TIMEOUT 600)
