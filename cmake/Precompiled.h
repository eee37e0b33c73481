// Library headers that nearly every source file reaches, precompiled once per target
// (VELMORA_PCH). Only library headers: the game's own headers change too often, and warnings in
// them would go unreported inside a precompiled header.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <coroutine>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

// As engine/math/Math.h sets it: glm's vector layout depends on it.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <fmt/format.h>
