/*
 * Adds a rest-triggered fanfare to the missile's flight and fuse. Deploy clears the played mark
 * and reads the activation animation; Update lets the missile run first, then waits for rest and a
 * spent fuse before playing sound and animation once. The fuse's expiry delay in MissilePayload is
 * the time the fanfare has before the blast.
 */
#include "Skurls/Payload/HolyHandGrenadePayload.h"

#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_HolyHandGrenadePayload = {
    0x9E46B1C2, 0x5D70, 0x4A8F, {0xB2, 0x61, 0x3F, 0xD8, 0x0A, 0x97, 0xC5, 0x1E}};

HUX_GAME_CLASS_RECORD(HolyHandGrenadePayload, XEntityClass, MissilePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(HolyHandGrenadePayload, MissilePayload, &m_block)

namespace
{
// "HolyHandGrenade"
constexpr uint32_t kEquip_HolyHandGrenade = 4;
constexpr uint32_t kMask_Grenade = 3;
// Played through once, forward, from its start.
constexpr uint32_t kPlayMode_Once = 2;
} // namespace

IXUnknown* HolyHandGrenadePayload::Create()
{
    return static_cast<IXSerializable*>(new HolyHandGrenadePayload);
}

HolyHandGrenadePayload::HolyHandGrenadePayload(HuxClass* record)
    : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    SetCollision(kGroup_Missile, kMask_Grenade);
    SetOrientationMode(kOrient_Rolling);
    SetImpactMode(kImpact_Bouncing);
    SetChainOnExplosion(0);
    SetCollideMask(0);
    SetExtraCollideGroups(kThrownExtraGroups);
    SetBounceSides(kBounceSides_Down);
    m_block.fanfarePlayed = 0;
}

HolyHandGrenadePayload::~HolyHandGrenadePayload() = default;

uint32_t HolyHandGrenadePayload::GetSourceEquip()
{
    return kEquip_HolyHandGrenade;
}

void HolyHandGrenadePayload::Deploy(const PayloadSpawnDesc& description)
{
    MissilePayload::Deploy(description);
    // The object is pooled, so the mark left by an earlier throw would silence this one.
    m_block.fanfarePlayed = 0;
    SetOrientationMode(kOrient_Rolling);
    if (IsSimulated() != 0)
        return;
    // Clears what the slot's last throw left on the mesh, as PlayAlone itself resets nothing.
    if (BaseMesh* mesh = GetMesh())
        mesh->ResetAnimations();
    EnsureTrailEffect();
    m_activateAnim = XString();
    GetDefinitionText("ActivateAnim", &m_activateAnim);
    PlayAlone("Spawn");
}

void HolyHandGrenadePayload::PlayAlone(const char* name)
{
    BaseMesh* mesh = GetMesh();
    if (mesh == nullptr)
        return;
    // An index of -1 means the mesh gave no animation for the name, and nothing is started.
    const int32_t index = mesh->SetAnimationByName(name, false, false, kPlayMode_Once, 0, 1.0f, 0.0f);
    if (index != -1)
        mesh->StartAnimation(index);
}

float HolyHandGrenadePayload::Update(float gameTime)
{
    const float step = MissilePayload::Update(gameTime);
    if (IsMoving(kRestThreshold))
        return step;
    StopTrailEffect();
    // A fuse switched off (-1) passes this test as well as one at 0; only a running fuse holds the
    // fanfare back.
    if (GetFuseTime() > 0.0f || m_block.fanfarePlayed != 0)
        return step;
    if (IsSimulated() == 0)
    {
        XString fanfare;
        GetDefinitionText("FanfareSound", &fanfare);
        if (!fanfare.IsEmpty())
            SoundMan::PlaySoundAt(fanfare, GetWorldPosition());
        BaseMesh* mesh = GetMesh();
        if (mesh != nullptr && !m_activateAnim.IsEmpty())
        {
            mesh->ResetAnimations();
            PlayAlone(m_activateAnim);
        }
    }
    // Set in simulated runs too, though they play nothing, so the block changes alike in both.
    m_block.fanfarePlayed = 1;
    return step;
}
