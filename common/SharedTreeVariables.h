#pragma once
// The behaviour-tree variables the game's components and its trees exchange by name, with their
// types. The enemy cars' trees and the rival runner's tree live in two episodes that never include
// each other; both read what `LocatePlayer` writes, so the names live here, below them.
//
// | variable               | type  | written by                          | read by                       |
// |------------------------|-------|-------------------------------------|-------------------------------|
// | "dotToPlayer"          | float | LocatePlayer, every physics step    | the tree                      |
// | "distanceToPlayer"     | float | LocatePlayer (squared distance)     | the tree                      |
// | "isLeftHitting"        | bool  | the car's NavRayCaster, 10 a second | the car's steering tree       |
// | "isRightHitting"       | bool  | the car's NavRayCaster              | the car's steering tree       |
// | "isCenterHitting"      | bool  | the car's NavRayCaster              | the car's steering tree       |
// | "speed"                | float | the enemy car's speed tree (mph)    | the enemy car's driver        |
// | "steerOffset"          | float | the enemy car's steering tree       | the enemy car's driver        |
// | "isPlayerTooFarAhead"  | bool  | the rival's tree                    | the rival                     |
// | "isPlayerTooFarBehind" | bool  | the rival's tree                    | the rival                     |
// | "surgeTolerance"       | float | the rival's tree                    | the rival                     |
#include "engine/behaviourtree/BehaviourTree.h"

namespace Common::SharedTreeVariables {

inline constexpr Engine::VariableName<float> DotToPlayer{"dotToPlayer"};
inline constexpr Engine::VariableName<float> DistanceToPlayer{"distanceToPlayer"};
inline constexpr Engine::VariableName<bool> IsLeftHitting{"isLeftHitting"};
inline constexpr Engine::VariableName<bool> IsRightHitting{"isRightHitting"};
inline constexpr Engine::VariableName<bool> IsCenterHitting{"isCenterHitting"};
inline constexpr Engine::VariableName<float> Speed{"speed"};
inline constexpr Engine::VariableName<float> SteerOffset{"steerOffset"};
inline constexpr Engine::VariableName<bool> IsPlayerTooFarAhead{"isPlayerTooFarAhead"};
inline constexpr Engine::VariableName<bool> IsPlayerTooFarBehind{"isPlayerTooFarBehind"};
inline constexpr Engine::VariableName<float> SurgeTolerance{"surgeTolerance"};

}  // namespace Common::SharedTreeVariables
