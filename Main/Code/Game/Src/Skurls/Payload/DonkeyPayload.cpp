#include "Skurls/Payload/DonkeyPayload.h"

#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_DonkeyPayload = {0x58E27C0B, 0xA416, 0x4D3E, {0x91, 0x7F, 0x0C, 0xB6, 0x25, 0xD8, 0x43, 0x9A}};

HUX_GAME_CLASS_RECORD(DonkeyPayload, XEntityClass, MissilePayload)

namespace
{
// "Donkey"
constexpr uint32_t kEquip_Donkey = 23;
// The land, the standing, jumping and roping creatures, sentry guns, vehicles and static guns.
constexpr uint32_t kBounceGroups = 0xC0236;
constexpr int32_t kPlayMode_Once = 2;
} // namespace

IXUnknown* DonkeyPayload::Create()
{
    return static_cast<IXSerializable*>(new DonkeyPayload);
}

DonkeyPayload::DonkeyPayload(HuxClass* record) : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    SetCollision(kGroup_Missile, 5);
    SetOrientationMode(kOrient_None);
    SetImpactMode(kImpact_Bouncing);
    SetChainOnExplosion(0);
    SetCollideMask(0);
    SetExtraCollideGroups(kBounceGroups);
}

DonkeyPayload::~DonkeyPayload() = default;

uint32_t DonkeyPayload::GetSourceEquip()
{
    return kEquip_Donkey;
}

void DonkeyPayload::Initialise()
{
    MissilePayload::Initialise();
    LoadBounceExplosion();
}

// Without a bounce limit or a fuse nothing else ends a donkey that has stopped: a sleeping body
// meets nothing to bounce off, so no more bounces come, and it would hold the turn for ever. It
// ends as its last bounce would with no bounces left: that bounce's blast, then its own.
float DonkeyPayload::Update(float gameTime)
{
    if (GetLifeState() == kLife_Alive && IsLyingStill())
        RequestDetonation();
    return MissilePayload::Update(gameTime);
}

bool DonkeyPayload::IsLyingStill()
{
    // A probe that finds nothing beneath wakes it to fall instead.
    return PhysicsBlock().restState == 1 && IsAtRest() && TestOnGround();
}

void DonkeyPayload::Deploy(const PayloadSpawnDesc& description)
{
    MissilePayload::Deploy(description);
    SetMeshSpin(0.0f);
}

bool DonkeyPayload::OnCollide(PhysicsEntity* other, int32_t side)
{
    const bool answer = MissilePayload::OnCollide(other, side);
    if (IsSimulated() == 0)
    {
        // Every contact starts the gallop from its beginning.
        StopMeshAnimation();
        PlayMeshAnimation("Go", kPlayMode_Once, false, false);
    }
    return answer;
}

bool DonkeyPayload::IsUnderWater(float landscapeY)
{
    return landscapeY >= kSeaBottomDepth - LandscapeMan::GetWorldBounds().bottom;
}

void DonkeyPayload::Kill()
{
    MissilePayload::Kill();
    if (IsSimulated() == 0)
        StopMeshAnimation();
}
