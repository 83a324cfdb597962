/*
 * Adds a looping animation and a fuse sound to a bouncing missile. Initialise creates the sound
 * once, Deploy starts it at the drop point, Update moves it with the stick and Kill fades it out.
 * The block holds the last position given to the sound, so a snapshot carries it. A simulated
 * stick runs the missile code alone and touches neither sound nor animation.
 */
#include "Skurls/Payload/DynamitePayload.h"

#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_DynamitePayload = {0xA92D05E7, 0x6C31, 0x48B4, {0xAF, 0x58, 0x17, 0xE3, 0x9B, 0x60, 0xD2, 0x0C}};

HUX_GAME_CLASS_RECORD(DynamitePayload, XEntityClass, MissilePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(DynamitePayload, MissilePayload, &m_block)

namespace
{
// "Dynamite"
constexpr uint32_t kEquip_Dynamite = 15;
constexpr int32_t kPlayMode_Loop = 0;
} // namespace

IXUnknown* DynamitePayload::Create()
{
    return static_cast<IXSerializable*>(new DynamitePayload);
}

DynamitePayload::DynamitePayload(HuxClass* record) : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    SetCollision(kGroup_Dynamite, 3);
    SetOrientationMode(kOrient_None);
    SetImpactMode(kImpact_Bouncing);
    SetChainOnExplosion(0);
    SetCollideMask(0);
    SetExtraCollideGroups(kThrownExtraGroups);
    // Zeroed here because a snapshot can be taken before the first Deploy has written a position.
    m_block.soundPosition[0] = m_block.soundPosition[1] = 0.0f;
}

DynamitePayload::~DynamitePayload() = default;

uint32_t DynamitePayload::GetSourceEquip()
{
    return kEquip_Dynamite;
}

void DynamitePayload::Initialise()
{
    MissilePayload::Initialise();
    // A repeated call keeps the sound already made. A definition without a fuse sound leaves the
    // pointer null, which the other methods test for.
    if (IsSimulated() != 0 || m_pFuseSound)
        return;
    XString name;
    GetDefinitionText("?FuseSound", &name);
    if (!name.IsEmpty())
        m_pFuseSound.Attach(BaseSound::Create(name, this));
}

void DynamitePayload::Deploy(const PayloadSpawnDesc& description)
{
    MissilePayload::Deploy(description);
    if (IsSimulated() != 0)
        return;
    XVector2f landscape = description.Position;
    // The description gives landscape coordinates, while the sound is placed in world coordinates.
    const XVector2f world = LegacyLandscape::LandscapeToWorld(landscape);
    m_block.soundPosition[0] = world.x;
    m_block.soundPosition[1] = world.y;
    PlayMeshAnimation("Go", kPlayMode_Loop, false, false);
    if (m_pFuseSound)
        m_pFuseSound->PlayAt(world.x, world.y, 0);
}

float DynamitePayload::Update(float gameTime)
{
    const float step = MissilePayload::Update(gameTime);
    // A resting stick leaves its sound where it is; a pushed one carries it along.
    if (IsSimulated() == 0 && m_pFuseSound && IsMoving(kRestThreshold))
    {
        const XVector2f at = GetWorldPosition();
        m_block.soundPosition[0] = at.x;
        m_block.soundPosition[1] = at.y;
        m_pFuseSound->SetPosition(at.x, at.y);
    }
    return step;
}

void DynamitePayload::Kill()
{
    MissilePayload::Kill();
    if (IsSimulated() != 0)
        return;
    // The stick keeps the sound object after stopping it, so the next Deploy can play it again.
    if (m_pFuseSound)
        m_pFuseSound->Stop(kSoundStop_FadeOut);
    StopMeshAnimation();
}
