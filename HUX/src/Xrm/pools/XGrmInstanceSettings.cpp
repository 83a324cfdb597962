/*
 * Turns a settings table into per-kind pool limits; the key array is indexed by resource kind, so
 * its order must follow the kinds' numbering.
 */
#include "Xrm/pools/XGrmInstanceSettings.h"

namespace
{
const char* const kKeys[kResourceTypeCount] = {"GRM.MaxBitmaps",    "GRM.MaxMeshes", "GRM.MaxCustom",
                                               "GRM.MaxSpriteSets", "GRM.MaxText",   "GRM.MaxNulls"};
constexpr uint16_t kDefaultCustom = 20;
} // namespace

const char* XGrmInstanceSettingKey(uint32_t kind)
{
    return kind < kResourceTypeCount ? kKeys[kind] : nullptr;
}

XGrmInstanceLimits XGrmReadInstanceLimits(const EngineSetting* table)
{
    XGrmInstanceLimits limits = {};
    for (uint32_t kind = 0; kind < kResourceTypeCount; ++kind)
    {
        // A key is present when two different defaults come back as one value.
        const int32_t value = XEngineSettings::GetIntFrom(table, kKeys[kind], 0);
        // A missing key answers 0 and then 1, so the two differ; a stored 0 answers 0 twice and
        // counts as present.
        const bool present = XEngineSettings::GetIntFrom(table, kKeys[kind], 1) == value;
        if (present)
        {
            limits.set[kind] = true;
            // Only the low 16 bits stay: 65,541 becomes 5 and -1 becomes 65,535.
            limits.count[kind] = static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu);
        }
        else if (kind == kResourceType_Custom)
        {
            limits.set[kind] = true;
            limits.count[kind] = kDefaultCustom;
        }
    }
    return limits;
}
