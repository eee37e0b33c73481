#pragma once
// The files a headless run reads (--script, --replay, --prefs) and those it writes or replaces (the
// preference file, its temporary file, its lock file and its kept-aside copies, the --record file),
// checked before anything is opened: a run whose writes would land on a file it reads, or on one
// another, or that could not write one of them at all, is refused before its first frame, with
// nothing written. Links are followed to where they lead, a dangling one to the file writing through
// it would make. Then the preference file is locked for the run's life: one run at a time plays on it.
#include <ostream>

namespace Engine {
class PreferenceLock;
}

namespace Velmora::App {

struct PlayOptions;

// False (after printing the clash to `err`) when two of the run's paths name one file, now or once
// the missing one is made.
bool RunFilesApart(const PlayOptions& options, std::ostream& err);
// False (after printing why to `err`) when the recording or the preference file could not be written:
// its folder is missing or not one, the file there is read-only or of a kind that takes no writes, a
// save could not keep its owner and group, or one of the other paths a save touches (its temporary
// file, its lock file, the names of its kept-aside copies) is in the way.
bool RunFilesWritable(const PlayOptions& options, std::ostream& err);
// Takes the lock on the run's preference file into `lock`, to hold until the run ends (a run that
// saves no preference file, a replay in memory, takes none); false, after printing why to `err`, when
// another run holds it or it cannot be taken.
bool LockRunFiles(const PlayOptions& options, Engine::PreferenceLock& lock, std::ostream& err);

}  // namespace Velmora::App
