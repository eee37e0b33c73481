/*
 * Makes providers that point back to the SDK that created them.
 */
#include "engine/input/ControllerSdk.h"

#include "engine/input/ControllerProvider.h"

namespace Engine {

std::unique_ptr<ControllerProvider> ControllerSdk::CreateProvider() { return std::make_unique<ControllerProvider>(*this); }

}  // namespace Engine
