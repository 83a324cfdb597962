/*
 * Keeps one constant row for each kind from 3001 to 3013 and finds a row by comparing kind
 * numbers, so the row order carries no meaning and the pointers handed out stay valid for the
 * whole run.
 */
#include "WorldSystem/Resources/WSRM_ResourceKinds.h"

namespace
{
using namespace WSRM_Kind;

constexpr WSRM_KindInfo kKinds[] = {
    {RM_TYPE_PREFAB_WORLD, "wld", "world\\"},
    {RM_TYPE_TEXTURE, nullptr, nullptr},
    {RM_TYPE_PREFAB_LAND, "lnd", "land\\"},
    {RM_TYPE_PREFAB_SUBLAND, "sld", "subland\\"},
    {RM_TYPE_PREFAB_DRESSING, "drs", "dressing\\"},
    {RM_TYPE_PREFAB_DECAL, "dec", "decal\\"},
    {RM_TYPE_PREFAB_WORLDSEED, "wls", "worldseeds\\"},
    {RM_TYPE_PREFAB_LAYER, "lyr", "layers\\"},
    {RM_TYPE_PREFAB, nullptr, nullptr},
    {RM_TYPE_PREFAB_BUILDING, "bld", "buildings\\"},
    {RM_TYPE_PREFAB_RANDOM_GROUP, "rgr", "randomgroups\\"},
    {RM_TYPE_PREFAB_CONGLOMERATE, "cgm", "conglomerates\\"},
    {RM_TYPE_PREFAB_UGC, nullptr, nullptr},
};
} // namespace

const WSRM_KindInfo* WSRM_FindKindInfo(uint32_t kind)
{
    for (const WSRM_KindInfo& info : kKinds)
        if (info.kind == kind)
            return &info;
    // Kind 3000 passes HasTable but has no row, so it ends here as well.
    return nullptr;
}
