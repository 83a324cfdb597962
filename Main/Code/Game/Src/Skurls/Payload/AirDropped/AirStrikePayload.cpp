/*
 * Configures a missile that points along its flight and carries a flight sound. Each override runs
 * the missile's version first and then handles the sound: Initialise creates it, Deploy starts it,
 * Update moves it and Kill stops it.
 */
#include "Skurls/Payload/AirDropped/AirStrikePayload.h"

#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_AirStrikePayload = {0x8B3F5A21, 0x47C2, 0x4E9D, {0x9A, 0x13, 0x5D, 0x2E, 0x61, 0xF0, 0x7C, 0x84}};

HUX_GAME_CLASS_RECORD(AirStrikePayload, XEntityClass, MissilePayload)

namespace
{
// "AirStrike"
constexpr uint32_t kEquip_AirStrike = 20;
constexpr uint32_t kMask_Bomb = 3;
} // namespace

IXUnknown* AirStrikePayload::Create()
{
    return static_cast<IXSerializable*>(new AirStrikePayload);
}

// A derived class passes its own record; null falls back to this class's.
AirStrikePayload::AirStrikePayload(HuxClass* record) : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    SetCollision(kGroup_Missile, kMask_Bomb);
    SetOrientationMode(kOrient_AlongFlight);
    SetImpactMode(kImpact_Bouncing);
    SetChainOnExplosion(0);
    SetCollideMask(kShellDetonateGroups);
    SetExtraCollideGroups(kShellExtraGroups);
}

AirStrikePayload::~AirStrikePayload() = default;

uint32_t AirStrikePayload::GetSourceEquip()
{
    return kEquip_AirStrike;
}

void AirStrikePayload::Initialise()
{
    MissilePayload::Initialise();
    m_flightSound.Create(this);
}

void AirStrikePayload::Deploy(const PayloadSpawnDesc& description)
{
    MissilePayload::Deploy(description);
    EnsureTrailEffect();
    XString sound;
    // Read at every deployment, so a reused bomb starts with the name its definition gives then.
    GetDefinitionText("TrailSound", &sound);
    m_flightSound.Start(this, sound);
}

float AirStrikePayload::Update(float gameTime)
{
    const float step = MissilePayload::Update(gameTime);
    // Follows after the missile's update, so the sound takes the position that update left.
    m_flightSound.Follow(this);
    return step;
}

void AirStrikePayload::Kill()
{
    MissilePayload::Kill();
    if (IsSimulated() == 0)
        m_flightSound.Stop();
}
