// The tally records game code fills and hands to the tally manager, one per kind of happening:
// creature events, crates, turns, crafting, vehicles and progress. Each constructor sets the
// defaults (a kind past the last means none); the poster sets the fields its kind uses.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

// A creature died (1), drowned (2), took damage (3), was healed by a crate (4), fired (5),
// entered (6) or left (7) a vehicle, was poisoned (8), took (9) or left (10) a building.
struct TallyGameEvent
{
    XString m_Name;
    int32_t m_SkurlID = -1;
    int32_t m_TeamIndex = -1;
    int32_t m_OtherSkurlID = -1;
    // The team credited with this turn's damage.
    int32_t m_OtherTeamIndex = -1;
    int32_t m_Reserved = 0;
    int32_t m_Amount = 0;
    int32_t m_TurnNumber = 0;
    int32_t m_Kind = 11;
    int32_t m_EquipIndex = 50;
    int32_t m_HitSource = 0;
    int32_t m_VehicleID = -1;
    int32_t m_VehicleType = 0;
    int32_t m_BuildingID = 0;
    int32_t m_BuildingCount = 0;
};

// A crate collected (0) or destroyed (1).
struct TallyCrateEvent
{
    int32_t m_CrateType = 0;
    int32_t m_Kind = 2;
    int32_t m_TeamIndex = -1;
    int32_t m_EquipIndex = 50;
};

// A turn started (0), is ending (1), or sudden death began (2).
struct TallyTurnEvent
{
    int32_t m_Kind = 3;
    int32_t m_TurnNumber = -1;
    int32_t m_TeamIndex = -1;
};

// A weapon crafted (0) or dismantled (1); crafting (2) or dismantling (3) started.
struct TallyCraftEvent
{
    int32_t m_Kind = 4;
    int32_t m_EquipIndex = 50;
    int32_t m_TeamIndex = -1;
    int32_t m_CurrentTeamIndex = -1;
};

// A vehicle damaged (0) or destroyed (1).
struct TallyVehicleEvent
{
    int32_t m_Kind = 3;
    int32_t m_VehicleType = 0;
    int32_t m_VehicleID = -1;
    int32_t m_AttackerTeamIndex = -1;
    int32_t m_Damage = 0;
};

// What the vehicle's damage handler reports: the vehicle's type and index, the team credited
// with this turn's damage and the amount; destroyed when the amount reached its health.
struct TallyVehicleDamage
{
    bool m_bDestroyed = false;
    int32_t m_VehicleType = 0;
    int32_t m_VehicleIndex = -1;
    int32_t m_AttackerTeamIndex = -1;
    int32_t m_Amount = 0;
};

// Rank tier reached (0), lock unlocked (1), reward unlocked (2), team saved (3), created (4)
// or about to be deleted (5).
struct TallyProgressEvent
{
    int32_t m_Kind = 6;
    int32_t m_Value = 0;
};
