// LandObjectData: the game settings of one object placed on the land (a vehicle, a sentry gun,
// an electromagnet or a crate): its kind, vehicle and crate type, facing, up to four crate
// contents with their ammunition and three flags. A plain record: the land-object node holds
// one, and the fort generator copies it into the world header's fort lists, from where the match
// reads it. Seven argument descriptors point generic editors at the enumerated fields; a copy's
// descriptors point at the copy's own fields.
#pragma once

#include <cstdint>

#include "WorldSystem/ES_GenericArg.h"
#include "XMath/XVector.h"

// The crate kinds, numbered as the crate code numbers them.
namespace CrateType
{
enum Value : int32_t
{
    None = 0,
    WeaponCrate = 1,
    UtilityCrate = 2,
    HealthCrate = 3,
    CogCrate = 4,
    VehicleCrate = 5,
};
} // namespace CrateType

struct LandObjectData
{
    static constexpr uint32_t kContentCount = 4;
    static constexpr uint32_t kDescriptorCount = 7;

    // Kinds ("eType") and the fort-extra choices that keep them.
    enum Kind : int32_t
    {
        kKind_Vehicle = 0,
        kKind_SentryGun = 1,
        kKind_Electromagnet = 2,
        kKind_Crate = 3,
        kKind_None = 4,
    };

    // The values after a reset, the descriptors pointing at this record's fields.
    LandObjectData();
    LandObjectData(const LandObjectData& other);
    LandObjectData& operator=(const LandObjectData& other);

    // Kind 4, no contents (-1), placed on the ground, everything else 0 or false.
    void Reset();
    // Whether the fort generator keeps an object of this record for the team's fort-extra
    // choice (1 vehicle, 2 sentry gun, 3 magnet, 4 health crate; 0 none keeps nothing).
    bool IsKeptForFortExtra(int32_t fortExtra) const;

    int32_t m_eType = kKind_None;
    XVector2f m_Position = {0.0f, 0.0f};
    int32_t m_nVehicleType = 0;
    int32_t m_nCrateType = CrateType::None;
    // 0 or 1.
    int32_t m_nFacing = 0;
    int32_t m_nContentIndex[kContentCount] = {-1, -1, -1, -1};
    int32_t m_nCustomAmmo[kContentCount] = {0, 0, 0, 0};
    bool m_bAttract = false;
    bool m_bEverlasting = false;
    bool m_bPlaceOnGround = true;
    // Vehicle type, crate type ("Crate Type"), facing, contents 1 to 4.
    ES_GenericArg m_Args[kDescriptorCount];

private:
    // The descriptors at this record's own fields.
    void PointDescriptors();
    void CopyFields(const LandObjectData& other);
};
