/*
 * Writes newInt over the director's spawnIfLessThan; when the shotController object yields no
 * director, nothing is written.
 */
#include "episodes/halvek/SetRangeDroneLimit.h"

#include "episodes/halvek/ShotController.h"

namespace Halvek {

ShotController* SetRangeDroneLimit::Director() const { return DirectorOn(shotController); }
void SetRangeDroneLimit::Apply(ShotController& director) { director.spawnIfLessThan = newInt; }

}  // namespace Halvek
