// The criteria events: what the tallies tell the criteria happened, numbered 0 to 31. Each
// event's argument cells, in order, are listed beside it; every argument is an int unless
// marked. A criterion judges only the events it names.
#pragma once

#include <cstdint>

enum CriteriaEvent : int32_t
{
    kCriteriaEvent_CrateCollected = 0,     // crate type, collector's team, equipment in use (50 none)
    kCriteriaEvent_CrateDestroyed = 1,     // crate type, team credited, 50
    kCriteriaEvent_MatchStarted = 2,       // mission number
    kCriteriaEvent_MatchEndedNoResult = 3, // the seven result arguments
    kCriteriaEvent_MatchLost = 4,          // the seven result arguments
    kCriteriaEvent_MatchWon = 5,           // the seven result arguments
    kCriteriaEvent_MatchQuit = 6,          // the seven result arguments
    kCriteriaEvent_SkurlKilled = 7,        // the seven creature arguments, amount 0
    kCriteriaEvent_SkurlDrowned = 8,       // the seven creature arguments, amount 0
    kCriteriaEvent_SkurlDamaged = 9,       // the seven creature arguments, amount = damage
    kCriteriaEvent_SkurlHealed = 10,       // creature, health gained
    kCriteriaEvent_WeaponFired = 11,       // firing creature, equipment, team
    kCriteriaEvent_VehicleEntered = 12,    // creature, vehicle, team, vehicle type
    kCriteriaEvent_VehicleExited = 13,     // creature, team, vehicle
    kCriteriaEvent_SkurlPoisoned = 14,     // victim, victim's team, attacker team, amount
    kCriteriaEvent_BuildingTaken = 15,     // creature, team, building (0 none), building count
    kCriteriaEvent_BuildingLeft = 16,      // as BuildingTaken
    kCriteriaEvent_TurnStarted = 17,       // turn number, team
    kCriteriaEvent_TurnEnded = 18,         // turn number, team
    kCriteriaEvent_SuddenDeath = 19,       // turn number, team
    kCriteriaEvent_WeaponCrafted = 20,     // equipment, crafting team, team whose turn it is
    kCriteriaEvent_WeaponDismantled = 21,  // as WeaponCrafted
    kCriteriaEvent_VehicleDamaged = 22,    // vehicle type, vehicle, damage, team credited
    kCriteriaEvent_VehicleDestroyed = 23,  // as VehicleDamaged
    kCriteriaEvent_RankTierReached = 24,   // tier index
    kCriteriaEvent_ProgressUnlocked = 25,  // lock id
    kCriteriaEvent_RewardUnlocked = 26,    // reward index
    kCriteriaEvent_TeamSaved = 27,         // team index
    kCriteriaEvent_TeamCreated = 28,       // team index
    kCriteriaEvent_TeamDeleted = 29,       // team index (-1 not found)
    kCriteriaEvent_CraftStarted = 30,      // equipment, crafting team, team whose turn it is
    kCriteriaEvent_DismantleStarted = 31,  // as CraftStarted
    kCriteriaEvent_None = 32,              // a pooled record holding no event
};

// The most argument cells an event carries (the result and creature events).
constexpr uint32_t kCriteriaEventMaxArgs = 7;
