// The kinds of world resource: fixed type numbers that resource lists and world files store as
// the type half of resource ids, so they never change. Each kind is kept in the table of its
// manager kind (the ten prefab kinds share the table of RM_TYPE_PREFAB, so prefab indices are
// unique across them), and the prefab kinds name the theme subfolder and extension of their files.
#pragma once

#include <cstdint>

namespace WSRM_Kind
{
constexpr uint16_t RM_TYPE_PREFAB_WORLD = 3001;
constexpr uint16_t RM_TYPE_TEXTURE = 3002;
constexpr uint16_t RM_TYPE_PREFAB_LAND = 3003;
constexpr uint16_t RM_TYPE_PREFAB_SUBLAND = 3004;
constexpr uint16_t RM_TYPE_PREFAB_DRESSING = 3005;
constexpr uint16_t RM_TYPE_PREFAB_DECAL = 3006;
constexpr uint16_t RM_TYPE_PREFAB_WORLDSEED = 3007;
constexpr uint16_t RM_TYPE_PREFAB_LAYER = 3008;
constexpr uint16_t RM_TYPE_PREFAB = 3009;
constexpr uint16_t RM_TYPE_PREFAB_BUILDING = 3010;
constexpr uint16_t RM_TYPE_PREFAB_RANDOM_GROUP = 3011;
constexpr uint16_t RM_TYPE_PREFAB_CONGLOMERATE = 3012;
constexpr uint16_t RM_TYPE_PREFAB_UGC = 3013;
constexpr uint16_t RM_TYPE_MAX = 3014;

// Table number = kind - kFirstKind; the system holds kTableCount tables.
constexpr uint16_t kFirstKind = 3000;
constexpr uint32_t kTableCount = 14;

// True for 3000..3013, the kinds that have a table.
constexpr bool HasTable(uint32_t kind)
{
    return kind >= kFirstKind && kind < kFirstKind + kTableCount;
}
} // namespace WSRM_Kind

// What a kind's files look like: the extension written after the name (without its dot) and the
// theme subfolder its prefab files live in; both null for kinds that have no prefab files.
struct WSRM_KindInfo
{
    uint16_t kind;
    const char* extension;
    const char* prefabFolder;
};

// The row of a kind 3001..3013; null for any other number.
const WSRM_KindInfo* WSRM_FindKindInfo(uint32_t kind);
