#pragma once
// One effect of a screen-effect profile: whether it is on, and its settings, which are read and written
// as one record (a caller copies the record, changes what it needs and writes it back whole).
namespace Engine {

template <class S>
class PostProcessingModel {
public:
    using Settings = S;

    bool enabled = false;

    const Settings& GetSettings() const { return settings; }
    void SetSettings(const Settings& value) {
        settings = value;
        ++writes;
    }
    // How many times the settings were written, so a test can tell "written again" from "unchanged".
    int WriteCount() const { return writes; }

private:
    Settings settings;
    int writes = 0;
};

}  // namespace Engine
