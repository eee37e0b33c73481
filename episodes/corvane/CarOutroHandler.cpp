#include "episodes/corvane/CarOutroHandler.h"

Engine::Event<>& CarOutroHandler::CarOutro() {
    static Engine::Event<> outro;
    return outro;
}

bool CarOutroHandler::CallNamed(std::string_view name) {
    if (name != "OnOutro") return Component::CallNamed(name);
    OnOutro();
    return true;
}
