/*
 * Logs the offending type's name for the look-up templates, which keeps the logging headers out of
 * theirs.
 */
#include "framework/app/ObjectExtensions.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace QuorvexVR {

void ObjectExtensions::ReportNotAnInterface(const std::type_info& type) {
    Engine::Log::ErrorFormat("\"{0}\" is not an actual interface!", Engine::TypeName(type));
}

}  // namespace QuorvexVR
