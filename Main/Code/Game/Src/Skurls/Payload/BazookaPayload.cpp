/*
 * Gives the missile's flight a sound that follows the shell. Initialise creates it from the
 * definition, the trail's start and stop hooks play and fade it, and Update moves it to the
 * shell's position before the missile's own update runs. A shell that is simulated when
 * initialised gets no sound, so each use tests the pointer first.
 */
#include "Skurls/Payload/BazookaPayload.h"

#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BazookaPayload = {0x1E5B7A30, 0xC94D, 0x4F21, {0x8B, 0x06, 0x3A, 0xD2, 0x57, 0x9E, 0x41, 0xC8}};

HUX_GAME_CLASS_RECORD(BazookaPayload, XEntityClass, MissilePayload)

namespace
{
constexpr uint32_t kEquip_Bazooka = 0;
} // namespace

IXUnknown* BazookaPayload::Create()
{
    return static_cast<IXSerializable*>(new BazookaPayload);
}

BazookaPayload::BazookaPayload(HuxClass* record) : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    SetUpShell();
}

BazookaPayload::~BazookaPayload() = default;

uint32_t BazookaPayload::GetSourceEquip()
{
    return kEquip_Bazooka;
}

void BazookaPayload::Initialise()
{
    MissilePayload::Initialise();
    // Initialising again keeps the sound already held instead of creating a second one.
    if (IsSimulated() != 0 || m_pTrailSound)
        return;
    XString name;
    GetDefinitionText("?TrailSound", &name);
    // The task tree owns the sound; the shell keeps its own reference to drive it.
    if (!name.IsEmpty())
        m_pTrailSound.Attach(BaseSound::Create(name, this));
}

void BazookaPayload::Deploy(const PayloadSpawnDesc& description)
{
    MissilePayload::Deploy(description);
    // The call is virtual, so starting the trail also starts the sound.
    if (IsSimulated() == 0)
        EnsureTrailEffect();
}

int32_t BazookaPayload::EnsureTrailEffect()
{
    const int32_t handle = MissilePayload::EnsureTrailEffect();
    // A repeated call leaves a sound that is already playing to run on without a restart.
    if (m_pTrailSound && !m_pTrailSound->IsPlaying())
    {
        const XVector2f at = GetWorldPosition();
        m_pTrailSound->PlayAt(at.x, at.y, 0);
    }
    return handle;
}

void BazookaPayload::StopTrailEffect()
{
    MissilePayload::StopTrailEffect();
    if (m_pTrailSound && m_pTrailSound->IsPlaying())
        m_pTrailSound->Stop(kSoundStop_FadeOut);
}

float BazookaPayload::Update(float gameTime)
{
    if (m_pTrailSound)
    {
        // Water silences the shell here without StopTrailEffect, so the visible trail is left to
        // the missile.
        if (IsSinkingNow() || IsInWater())
            m_pTrailSound->Stop(kSoundStop_FadeOut);
        if (m_pTrailSound->IsPlaying())
        {
            const XVector2f at = GetWorldPosition();
            m_pTrailSound->SetPosition(at.x, at.y);
        }
    }
    return MissilePayload::Update(gameTime);
}
