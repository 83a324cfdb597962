// The payload kinds by name: 0 "kPayload_None", 1..87 the real kinds, 88 "kPayload_Max" (the end
// marker, also the answer for a name that is no kind). Definitions name their payloads this way.
#pragma once

#include <cstdint>

constexpr uint32_t kPayload_None = 0;
constexpr uint32_t kPayload_Max = 88;

constexpr uint32_t kPayload_Bazooka = 1;
constexpr uint32_t kPayload_Grenade = 2;
constexpr uint32_t kPayload_Dynamite = 10;
constexpr uint32_t kPayload_Sheep = 11;
constexpr uint32_t kPayload_OldLady = 13;
constexpr uint32_t kPayload_Donkey = 18;
constexpr uint32_t kPayload_BazookaPie = 32;
constexpr uint32_t kPayload_GasGrenade = 33;
constexpr uint32_t kPayload_SheepLauncher = 70;
constexpr uint32_t kPayload_GoldenBazooka = 81;
constexpr uint32_t kPayload_SilverGrenade = 82;
constexpr uint32_t kPayload_TankGun = 83;
constexpr uint32_t kPayload_HelicopterGun = 84;
constexpr uint32_t kPayload_Skunk = 14;
constexpr uint32_t kPayload_Poison = 15;
constexpr uint32_t kPayload_Mine = 19;
constexpr uint32_t kPayload_OilBarrel = 21;
constexpr uint32_t kPayload_SentryGun = 25;
constexpr uint32_t kPayload_UnwantedPresent = 26;
constexpr uint32_t kPayload_Electromagnet = 29;
constexpr uint32_t kPayload_TankMine = 48;
constexpr uint32_t kPayload_SuperSheep = 12;
constexpr uint32_t kPayload_SheepOnARope = 28;
constexpr uint32_t kPayload_ClusterBomb = 4;
constexpr uint32_t kPayload_ClusterFragment = 5;
constexpr uint32_t kPayload_BananaBomb = 6;
constexpr uint32_t kPayload_BananaFragment = 7;
constexpr uint32_t kPayload_Mortar = 8;
constexpr uint32_t kPayload_MortarFragment = 9;
constexpr uint32_t kPayload_HomingMissile = 17;
constexpr uint32_t kPayload_ClusterFragmentMk2 = 35;
constexpr uint32_t kPayload_HomingClustile = 39;
constexpr uint32_t kPayload_SuperBananaBomb = 45;
constexpr uint32_t kPayload_SuperBananaFragment = 46;
constexpr uint32_t kPayload_MingVase = 62;
constexpr uint32_t kPayload_MingVaseFragment = 63;
constexpr uint32_t kPayload_StaticMortar = 85;
constexpr uint32_t kPayload_StaticMortarFragment = 86;
constexpr uint32_t kPayload_FlameThrower = 20;
constexpr uint32_t kPayload_OilFire = 22;
constexpr uint32_t kPayload_W1RocketFire = 75;
constexpr uint32_t kPayload_W1Rocket = 74;
constexpr uint32_t kPayload_DodgyPhoneBattery = 30;
constexpr uint32_t kPayload_Target = 31;
constexpr uint32_t kPayload_StaticFlameThrower = 87;
constexpr uint32_t kPayload_HolyHandGrenade = 3;
constexpr uint32_t kPayload_AirStrike = 16;
constexpr uint32_t kPayload_BunkerBuster = 23;
constexpr uint32_t kPayload_Armageddon = 24;
constexpr uint32_t kPayload_CarpetBomb = 27;
constexpr uint32_t kPayload_MegaBunkerBuster = 58;
constexpr uint32_t kPayload_ClusterBombMk2 = 34;
constexpr uint32_t kPayload_IndustrialElectromagnet = 49;

// The kind's name; "[unknown payload]" above 88.
const char* GetPayloadKindName(uint32_t kind);
// The index of the name among kinds 0..87, letter case ignored; kPayload_Max for null or none.
uint32_t FindPayloadKind(const char* name);
// Neither kPayload_None nor kPayload_Max (nor anything above).
inline bool IsRealPayloadKind(uint32_t kind)
{
    return kind != kPayload_None && kind < kPayload_Max;
}
