#pragma once
namespace QuorvexVR::Application::Input {

// The editor menu path of the input tools; nothing reads it at run time.
struct Menu {
    static constexpr const char* Path = "Quorvex VR/Input";
};

}  // namespace QuorvexVR::Application::Input
