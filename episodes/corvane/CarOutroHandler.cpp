/*
 * Keeps one outro event for each world and lets the outro be started by name; other names go on to
 * the base class.
 */
#include "episodes/corvane/CarOutroHandler.h"

#include "engine/core/WorldLocal.h"

namespace {
const Engine::WorldLocal<Engine::Event<>> outros;
}  // namespace

Engine::Event<>& CarOutroHandler::CarOutro(Engine::World& world) { return outros.In(world); }

Engine::Event<>& CarOutroHandler::CarOutro() { return *outros; }

bool CarOutroHandler::CallNamed(std::string_view name) {
    if (name != "OnOutro") return Component::CallNamed(name);
    OnOutro();
    return true;
}
