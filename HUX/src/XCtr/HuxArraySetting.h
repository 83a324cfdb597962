// The array manager's allocation setting: a process-wide 16-bit value that image readers raise
// while they fill an image and put back afterwards. The array manager keeps it for them; any
// thread may read or set it.
#pragma once

#include <cstdint>

uint16_t HuxGetArrayAllocationSetting();
// Answers the previous value.
uint16_t HuxSetArrayAllocationSetting(uint16_t setting);
