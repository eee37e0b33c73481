#pragma once
// The files a headless run reads (--script, --replay, --prefs) and those it writes or replaces (the
// preference file, its temporary file and its kept-aside copies, the --record file), kept apart:
// a run whose writes would land on a file it reads, or on one another, is refused before anything
// is opened.
#include <ostream>

namespace Velmora::App {

struct PlayOptions;

// False (after printing the clash to `err`) when two of the run's paths name one file, now or once
// the missing one is made.
bool RunFilesApart(const PlayOptions& options, std::ostream& err);

}  // namespace Velmora::App
