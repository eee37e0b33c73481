/*
 * Turns a structural change attempted during a walk into a message, then aborts in debug builds or
 * logs an error in release, where AllowChange goes on to return false.
 */
#include "engine/core/IterationGuard.h"

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Engine {

std::string IterationGuard::Offence(const char* change) const {
    if (depth == 0) return {};
    std::string at;
    // The cursor is dereferenced here, so it must outlive its Scope.
    if (walk.cursor && walk.describe) at = fmt::format(", during the call to {0}", walk.describe(walk.list, *walk.cursor));
    return fmt::format("{0} the {1} while {2} walks it{3}; queue the change and merge it after the phase.", change,
                       listName, walk.phase ? walk.phase : "a phase", at);
}

void IterationGuard::Fail(const char* change) const {
    const std::string message = Offence(change);
#ifndef NDEBUG
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
#else
    Log::Error(message);
#endif
}

}  // namespace Engine
