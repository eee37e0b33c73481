#pragma once
// Where the game keeps what later runs read again (the preference file) when --prefs does not say:
// the user's data folder, the same from whatever directory the game is started. That is
// $XDG_DATA_HOME/velmora when XDG_DATA_HOME is an absolute path (a relative one is ignored, as the
// desktop's base-directory convention asks), else $HOME/.local/share/velmora.
#include <filesystem>
#include <optional>
#include <string>

namespace Velmora::App {

class DataFolder {
public:
    static constexpr const char* PreferencesFileName = "velmora-preferences.txt";

    // The folder from the environment; none, with `why`, when neither variable gives one.
    static std::optional<std::filesystem::path> Locate(std::string& why);
    // Why Make could not make `folder`, seen without making anything: a part of its path that is there
    // and not a folder, or a missing part whose folder the user may not write in. Empty when `folder`
    // is there or could be made.
    static std::string CannotMake(const std::filesystem::path& folder);
    // Makes `folder` and whichever of its parents are missing, each private to the user (0700) as
    // the convention asks; false, with `why`, when one cannot be made or is not a folder.
    static bool Make(const std::filesystem::path& folder, std::string& why);
};

}  // namespace Velmora::App
