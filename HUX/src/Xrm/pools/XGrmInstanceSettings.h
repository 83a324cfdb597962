// The engine settings that size the instance pools, one key per kind ("GRM.MaxBitmaps" ...
// "GRM.MaxNulls"), read when the graphical resource manager is built. A value is cut to 16
// bits; a missing key leaves its kind's pool alone, except the custom kind's, which then
// holds 20 instances.
#pragma once

#include <cstdint>

#include "XBase/XEngineSettings.h"
#include "Xrm/descriptors/IXBaseResourceDescriptor.h"

struct XGrmInstanceLimits
{
    bool set[kResourceTypeCount];
    uint16_t count[kResourceTypeCount];
};

// The limits the table gives, by kind.
XGrmInstanceLimits XGrmReadInstanceLimits(const EngineSetting* table);
// The key of a kind's setting.
const char* XGrmInstanceSettingKey(uint32_t kind);
