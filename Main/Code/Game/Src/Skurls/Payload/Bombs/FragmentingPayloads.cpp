/*
 * Sets up the payloads that burst into smaller ones, together with the fragments they burst into.
 * Ten of the eleven classes are missiles configured from a row of settings: a constructor names
 * its row, one shared macro hands it to the missile's setters, and GetSourceEquip selects the
 * equipment whose definition supplies the rest. The vase is built on the dynamite instead and adds
 * just the chain setting. Bursting payloads have the chain on and fragments have it off.
 */
#include "Skurls/Payload/Bombs/FragmentingPayloads.h"

#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_ClusterBombPayload = {0x0291D253, 0xC7CD, 0x4BC0, {0xB7, 0x5D, 0x09, 0x8E, 0x53, 0xEB, 0x57, 0xCE}};
const CLSID CLSID_ClusterFragmentPayload = {0x20EEA0EA, 0x7108, 0x447D, {0x92, 0xF7, 0xAC, 0x46, 0x4A, 0x5C, 0x27, 0x5E}};
const CLSID CLSID_ClusterFragmentMk2Payload = {
    0x0588B5B8, 0x2E04, 0x4019, {0xB5, 0x78, 0x5D, 0xF9, 0x69, 0x9A, 0x18, 0x33}};
const CLSID CLSID_MingVaseFragmentPayload = {0x29AE12DB, 0x0469, 0x40FF, {0xA6, 0x32, 0x79, 0xCB, 0x60, 0x85, 0x3B, 0x59}};
const CLSID CLSID_BananaBombPayload = {0x80F09798, 0x4B3D, 0x46FB, {0xB5, 0xD1, 0xBE, 0x59, 0x9C, 0x65, 0x91, 0x77}};
const CLSID CLSID_BananaFragmentPayload = {0x2E5A80EB, 0x6583, 0x4A24, {0xBB, 0xA2, 0xA3, 0x8B, 0x23, 0xD1, 0x1D, 0x7A}};
const CLSID CLSID_MortarPayload = {0x440B38CC, 0x29AA, 0x4F5B, {0xA7, 0xE4, 0xDE, 0xAD, 0x01, 0xD0, 0xA5, 0xB5}};
const CLSID CLSID_MortarFragmentPayload = {0x54B47C8F, 0x9959, 0x4D36, {0xA6, 0x3D, 0xC8, 0xDA, 0xF9, 0xB2, 0x38, 0x2C}};
const CLSID CLSID_StaticMortarPayload = {0x9BF07F1E, 0x28C7, 0x4887, {0xA5, 0x17, 0xBD, 0x9E, 0xA8, 0xB5, 0xDE, 0xEE}};
const CLSID CLSID_StaticMortarFragmentPayload = {
    0x625E04DE, 0x7B76, 0x44D5, {0xBB, 0xE3, 0xF7, 0xD1, 0x30, 0x77, 0x34, 0xA7}};
const CLSID CLSID_MingVasePayload = {0xCF2BFE76, 0xB117, 0x42E7, {0x84, 0x73, 0x0A, 0x0F, 0x0D, 0x01, 0x78, 0xF4}};

// The third argument repeats the C++ base class and has to change with it. The two variants name
// ClusterFragmentPayload, not MissilePayload.
HUX_GAME_CLASS_RECORD(ClusterBombPayload, XEntityClass, MissilePayload)
HUX_GAME_CLASS_RECORD(ClusterFragmentPayload, XEntityClass, MissilePayload)
HUX_GAME_CLASS_RECORD(ClusterFragmentMk2Payload, XEntityClass, ClusterFragmentPayload)
HUX_GAME_CLASS_RECORD(MingVaseFragmentPayload, XEntityClass, ClusterFragmentPayload)
HUX_GAME_CLASS_RECORD(BananaBombPayload, XEntityClass, MissilePayload)
HUX_GAME_CLASS_RECORD(BananaFragmentPayload, XEntityClass, MissilePayload)
HUX_GAME_CLASS_RECORD(MortarPayload, XEntityClass, MissilePayload)
HUX_GAME_CLASS_RECORD(MortarFragmentPayload, XEntityClass, MissilePayload)
HUX_GAME_CLASS_RECORD(StaticMortarPayload, XEntityClass, MissilePayload)
HUX_GAME_CLASS_RECORD(StaticMortarFragmentPayload, XEntityClass, MissilePayload)
HUX_GAME_CLASS_RECORD(MingVasePayload, XEntityClass, DynamitePayload)

namespace
{
// The class's settings in the missile, as its constructor writes them.
struct MissileSetUp
{
    // The rows below fill these fields by position and all five share one type, so a swapped pair
    // still compiles and silently changes how a payload behaves.
    uint32_t orientation;
    // 1 releases the definition's chained payloads on explosion. It is 0 in each fragment row, so
    // a burst stops after one generation.
    uint32_t chain;
    // A mask of collision groups. It is 0 for the cluster and banana bombs, which carry their
    // group set in extraGroups instead.
    uint32_t detonateMask;
    uint32_t extraGroups;
    // kDownSide for the cluster bomb and both mortars; the banana bomb and the fragments name no
    // side.
    uint32_t bounceSides;
};

constexpr uint32_t kNoSides = 0;
constexpr uint32_t kDownSide = MissilePayload::kBounceSides_Down;
constexpr uint32_t kRolling = MissilePayload::kOrient_Rolling;
constexpr uint32_t kAlong = MissilePayload::kOrient_AlongFlight;

using namespace FragmentingGroups;
// Through the macro this row becomes SetOrientationMode(kRolling), SetChainOnExplosion(1),
// SetCollideMask(0), SetExtraCollideGroups(kSetA) and SetBounceSides(kDownSide).
constexpr MissileSetUp kClusterBomb = {kRolling, 1, 0, kSetA, kDownSide};
constexpr MissileSetUp kClusterFragment = {kRolling, 0, kSetB, 0, kNoSides};
// Differs from the cluster bomb in two fields: set B in place of set A, and no bounce side.
constexpr MissileSetUp kBananaBomb = {kRolling, 1, 0, kSetB, kNoSides};
constexpr MissileSetUp kBananaFragment = {kRolling, 0, kSetA, 0, kNoSides};
constexpr MissileSetUp kMortar = {kRolling, 1, kSetA, 0, kDownSide};
constexpr MissileSetUp kMortarFragment = {kAlong, 0, kSetA, 0, kNoSides};
// The one row that fills both masks. kGroup_Ocean is a group number, so it is shifted into a bit,
// while the kSet values are masks already.
constexpr MissileSetUp kStaticMortar = {kAlong, 1, kSetA, 1u << kGroup_Ocean, kDownSide};
constexpr MissileSetUp kStaticMortarFragment = {kAlong, 0, kSetC, 0, kNoSides};
} // namespace

// The shared body of every constructor: the missile group and box mask, bouncing, then the row's.
#define HUX_FRAGMENTING_SET_UP(SetUp)                                                                        \
    SetCollision(kGroup_Missile, 3);                                                                         \
    SetOrientationMode((SetUp).orientation);                                                                 \
    SetImpactMode(kImpact_Bouncing);                                                                         \
    SetChainOnExplosion((SetUp).chain);                                                                      \
    SetCollideMask((SetUp).detonateMask);                                                                    \
    SetExtraCollideGroups((SetUp).extraGroups);                                                              \
    SetBounceSides((SetUp).bounceSides)

// Create, the destructor and the source equipment of a class whose constructor is written out.
#define HUX_FRAGMENTING_BOILERPLATE(Name, Equip)                                                             \
    IXUnknown* Name::Create() { return static_cast<IXSerializable*>(new Name); }                             \
    Name::~Name() = default;                                                                                 \
    uint32_t Name::GetSourceEquip() { return (Equip); }

// The equipment rows: "ClusterBomb" 2, "ClusterFragment" 57, "ClusterFragmentMk2" 60,
// "MingVaseFragment" 63, "BananaBomb" 3, "BananaFragment" 58, "Mortar" 56, "MortarFragment" 59,
// "StaticMortarGun" 73, "StaticMortarFragment" 74, "MingVase" 47.
HUX_FRAGMENTING_BOILERPLATE(ClusterBombPayload, 2u)
HUX_FRAGMENTING_BOILERPLATE(ClusterFragmentPayload, 57u)
HUX_FRAGMENTING_BOILERPLATE(ClusterFragmentMk2Payload, 60u)
HUX_FRAGMENTING_BOILERPLATE(MingVaseFragmentPayload, 63u)
HUX_FRAGMENTING_BOILERPLATE(BananaBombPayload, 3u)
HUX_FRAGMENTING_BOILERPLATE(BananaFragmentPayload, 58u)
HUX_FRAGMENTING_BOILERPLATE(MortarPayload, 56u)
HUX_FRAGMENTING_BOILERPLATE(MortarFragmentPayload, 59u)
HUX_FRAGMENTING_BOILERPLATE(StaticMortarPayload, 73u)
HUX_FRAGMENTING_BOILERPLATE(StaticMortarFragmentPayload, 74u)
HUX_FRAGMENTING_BOILERPLATE(MingVasePayload, 47u)

ClusterBombPayload::ClusterBombPayload(HuxClass* record) : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    // The macro expands to seven separate statements and leaves the last semicolon to its user, so
    // it has to stand in a braced body. Under an unbraced if, just the first call would be
    // conditional.
    HUX_FRAGMENTING_SET_UP(kClusterBomb);
}

ClusterFragmentPayload::ClusterFragmentPayload(HuxClass* record)
    : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    // Also runs for the Mk2 and vase fragments, which derive from this class, so a change to this
    // row changes all three.
    HUX_FRAGMENTING_SET_UP(kClusterFragment);
}

// The variants are cluster fragments with rows of their own.
ClusterFragmentMk2Payload::ClusterFragmentMk2Payload(HuxClass* record)
    : ClusterFragmentPayload(record != nullptr ? record : GetStaticClass())
{
}

// Handing down a non-null record keeps the base constructors from falling back to their own class
// records. The base body has applied the cluster fragment's row by the time this empty one runs.
MingVaseFragmentPayload::MingVaseFragmentPayload(HuxClass* record)
    : ClusterFragmentPayload(record != nullptr ? record : GetStaticClass())
{
}

BananaBombPayload::BananaBombPayload(HuxClass* record) : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    // The banana bomb passes 0 as its detonation mask and set B as its extra groups; its fragment
    // below passes set A and 0.
    HUX_FRAGMENTING_SET_UP(kBananaBomb);
}

BananaFragmentPayload::BananaFragmentPayload(HuxClass* record)
    : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    HUX_FRAGMENTING_SET_UP(kBananaFragment);
}

MortarPayload::MortarPayload(HuxClass* record) : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    HUX_FRAGMENTING_SET_UP(kMortar);
}

MortarFragmentPayload::MortarFragmentPayload(HuxClass* record)
    : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    // Shares the banana fragment's values except for orientation: this one points along its flight
    // instead of rolling.
    HUX_FRAGMENTING_SET_UP(kMortarFragment);
}

StaticMortarPayload::StaticMortarPayload(HuxClass* record) : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    HUX_FRAGMENTING_SET_UP(kStaticMortar);
}

StaticMortarFragmentPayload::StaticMortarFragmentPayload(HuxClass* record)
    : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    // The sole user of set C; the other mortar classes detonate on set A.
    HUX_FRAGMENTING_SET_UP(kStaticMortarFragment);
}

// The vase is the dynamite in every respect but that it bursts into fragments.
MingVasePayload::MingVasePayload(HuxClass* record) : DynamitePayload(record != nullptr ? record : GetStaticClass())
{
    // No row is applied here, so what the dynamite's constructor set up stays in force apart from
    // the chain.
    SetChainOnExplosion(1);
}

void StaticMortarPayload::Deploy(const PayloadSpawnDesc& description)
{
    // The missile deploys first, so the trail starts from the new deployment and not from the
    // state left by the pooled shell's previous use.
    MissilePayload::Deploy(description);
    // The gun's shell is seen leaving the barrel: its trail does not wait for the flight.
    if (IsSimulated() == 0)
        EnsureTrailEffect();
}
