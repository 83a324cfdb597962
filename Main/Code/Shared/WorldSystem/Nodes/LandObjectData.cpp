/*
 * Settles a land object's plain fields first and then aims m_Args at this object's own members, in
 * both constructors and in assignment. Reset and CopyFields leave m_Args alone, so a new plain
 * field has to be added to both by hand.
 */
#include "WorldSystem/Nodes/LandObjectData.h"

LandObjectData::LandObjectData()
{
    Reset();
    PointDescriptors();
}

LandObjectData::LandObjectData(const LandObjectData& other)
{
    CopyFields(other);
    PointDescriptors();
}

LandObjectData& LandObjectData::operator=(const LandObjectData& other)
{
    if (&other != this)
    {
        CopyFields(other);
        // Rebuilding the descriptors also discards changes made to them on this record.
        PointDescriptors();
    }
    return *this;
}

void LandObjectData::Reset()
{
    m_eType = kKind_None;
    m_Position = {0.0f, 0.0f};
    m_nVehicleType = 0;
    m_nCrateType = CrateType::None;
    m_nFacing = 0;
    for (uint32_t i = 0; i < kContentCount; ++i)
    {
        m_nContentIndex[i] = -1;
        m_nCustomAmmo[i] = 0;
    }
    m_bAttract = false;
    m_bEverlasting = false;
    m_bPlaceOnGround = true;
}

void LandObjectData::CopyFields(const LandObjectData& other)
{
    m_eType = other.m_eType;
    m_Position = other.m_Position;
    m_nVehicleType = other.m_nVehicleType;
    m_nCrateType = other.m_nCrateType;
    m_nFacing = other.m_nFacing;
    for (uint32_t i = 0; i < kContentCount; ++i)
    {
        m_nContentIndex[i] = other.m_nContentIndex[i];
        m_nCustomAmmo[i] = other.m_nCustomAmmo[i];
    }
    m_bAttract = other.m_bAttract;
    m_bEverlasting = other.m_bEverlasting;
    m_bPlaceOnGround = other.m_bPlaceOnGround;
}

void LandObjectData::PointDescriptors()
{
    // The order fixes each descriptor's index: 1 is the crate type, named below, and 3 to 6 are
    // the contents. A larger kContentCount needs more entries here and a larger kDescriptorCount.
    int32_t* const fields[kDescriptorCount] = {&m_nVehicleType,     &m_nCrateType,       &m_nFacing,
                                               &m_nContentIndex[0], &m_nContentIndex[1], &m_nContentIndex[2],
                                               &m_nContentIndex[3]};
    for (uint32_t i = 0; i < kDescriptorCount; ++i)
    {
        m_Args[i] = ES_GenericArg();
        m_Args[i].m_pValue = fields[i];
        m_Args[i].m_bIsEnum = true;
    }
    m_Args[1].m_Name = "Crate Type";
}

bool LandObjectData::IsKeptForFortExtra(int32_t fortExtra) const
{
    // Each choice is one above the kind it keeps: choice 1 keeps kind 0, choice 4 keeps kind 3.
    switch (fortExtra)
    {
    case 1:
        return m_eType == kKind_Vehicle;
    case 2:
        return m_eType == kKind_SentryGun;
    case 3:
        return m_eType == kKind_Electromagnet;
    case 4:
        // The kind alone is not enough: a weapon crate is refused here.
        return m_eType == kKind_Crate && m_nCrateType == CrateType::HealthCrate;
    default:
        return false;
    }
}
