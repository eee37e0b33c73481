#include "app/RunFiles.h"

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/Content.h"
#include "engine/core/PreferenceStore.h"

namespace Velmora::App {

namespace {

namespace fs = std::filesystem;

// Whether two paths name one file: the same file now (links included), or the same place once the one
// that does not exist yet is created.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    std::error_code ecA, ecB;
    const auto placeA = fs::weakly_canonical(fs::absolute(a, ecA), ecA);
    const auto placeB = fs::weakly_canonical(fs::absolute(b, ecB), ecB);
    return !ecA && !ecB && placeA == placeB;
}

struct NamedPath {
    fs::path path;
    std::string name;  // as the message names it
};

// What a save of the preference file may write besides the file itself.
std::vector<NamedPath> StoreFiles(const fs::path& prefs) {
    std::vector<NamedPath> out;
    const std::vector<fs::path> written = Engine::PreferenceStore::PathsWritten(prefs);
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char* role = i == 0 ? "the file a save of --prefs {0} replaces"
                           : i == 1 ? "the temporary file of --prefs {0}"
                                    : "a kept-aside copy of --prefs {0}";
        out.push_back({written[i], fmt::format("{0}, {1}", written[i].string(), fmt::format(fmt::runtime(role), prefs.string()))});
    }
    return out;
}

}  // namespace

bool RunFilesApart(const PlayOptions& options, std::ostream& err) {
    const fs::path prefs = options.preferencesFile.value_or(fs::path());
    std::vector<NamedPath> inputs;
    for (const auto& [option, path] : {std::pair<const char*, std::string>{"--script", options.script}, {"--replay", options.replay}})
        if (!path.empty()) inputs.push_back({path, fmt::format("{0} {1}", option, path)});
    const NamedPath prefsByName{prefs, "--prefs " + prefs.string()};
    const std::vector<NamedPath> store = StoreFiles(prefs);

    const auto refuse = [&](const NamedPath& written, const NamedPath& other) {
        err << fmt::format("velmora: {0} is the same file as {1}; it is not overwritten.\n", written.name, other.name);
        return false;
    };
    // A recording truncates its file: it must be none the run reads or the store writes.
    if (!options.record.empty()) {
        const NamedPath record{options.record, "--record " + options.record};
        for (const NamedPath& input : inputs)
            if (SameFile(record.path, input.path)) return refuse(record, input);
        if (!prefs.empty() && SameFile(record.path, prefs)) return refuse(record, prefsByName);
        for (const NamedPath& written : store)
            if (SameFile(record.path, written.path)) return refuse(record, written);
    }
    // A save replaces the preference file and renames onto its temporary file and copies: none may be
    // an input the run has read.
    if (prefs.empty()) return true;
    for (const NamedPath& input : inputs) {
        if (SameFile(input.path, prefs)) return refuse(input, prefsByName);
        for (const NamedPath& written : store)
            if (SameFile(input.path, written.path)) return refuse(input, written);
    }
    return true;
}

}  // namespace Velmora::App
