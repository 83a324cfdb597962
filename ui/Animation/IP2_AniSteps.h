// The step classes by type number: what a timeline makes of a record's "aniType".
#pragma once

#include <cstdint>

#include "ui/Animation/cIP2_2DEvent.h"

// The creator of the class built for that type number, or null for a number no class has.
cIP2_2DEvent::StepCreator IP2_BuiltInStepCreator(uint32_t type);
