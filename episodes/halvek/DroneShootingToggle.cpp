/*
 * Fetches the shot director from the shotController object and copies newState into its
 * dronesCanShoot flag.
 */
#include "episodes/halvek/DroneShootingToggle.h"

#include "episodes/halvek/ShotController.h"

namespace Halvek {

ShotController* DroneShootingToggle::Director() const { return DirectorOn(shotController); }
void DroneShootingToggle::Apply(ShotController& director) { director.dronesCanShoot = newState; }

}  // namespace Halvek
