# Read by ctest after the app tests were discovered. The game's whole autopilot round runs twice in
# one test (recorded, then replayed), which takes the sanitizer build longer than the two minutes
# every other test is given.
set_tests_properties(
  "AutopilotGameRound.PlaysEveryEpisodeFromTheHubAndBackSavesEachScoreAndReplaysFromItsRecording"
  PROPERTIES TIMEOUT 600)
