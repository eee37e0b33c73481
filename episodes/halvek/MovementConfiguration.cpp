#include "episodes/halvek/MovementConfiguration.h"

namespace Halvek {

std::vector<std::string> MovementConfiguration::Faults() const {
    std::vector<std::string> faults;
    // Written as "not above" so that a value that is not a number is refused too.
    if (!(BasicMovement.TimeToTarget > 0.0f)) faults.emplace_back("TimeToTarget must be above 0");
    if (!(BasicMovement.maxPrediction > 0.0f)) faults.emplace_back("maxPrediction must be above 0");
    if (BasicMovement.TurnSmoothing && BasicMovement.SmoothingSamples < 1)
        faults.emplace_back("SmoothingSamples must be above 0 while TurnSmoothing is on");
    return faults;
}

}  // namespace Halvek
