// Makes chosen thread creations of the engine code fail, for the failure paths of threads and
// pools. Creations are counted from Arm; bit i of failMask fails creation i (0 = first).
#pragma once

#include <cstdint>

void ArmThreadCreateFailures(uint64_t failMask);
void DisarmThreadCreateFailures();
