// The test executables' precompiled header: the library headers of every target, and GoogleTest.
#include "cmake/Precompiled.h"

#include <gtest/gtest.h>
