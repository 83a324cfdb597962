/*
 * Drives one sound for a falling bomb. The owner calls Create once, Start at each drop, Follow at
 * each update and Stop on death; without a sound the last three do nothing.
 */
#include "Skurls/Payload/AirDropped/FlightSound.h"

#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Sound/BaseSound.h"

FlightSound::FlightSound() = default;

FlightSound::~FlightSound() = default;

void FlightSound::Create(PhysicsEntity* bomb)
{
    if (bomb->IsSimulated() != 0 || m_pSound)
        return;
    // The task tree owns the sound; the bomb keeps its own reference to drive it.
    m_pSound.Attach(BaseSound::Create("", bomb));
}

void FlightSound::Start(PhysicsEntity* bomb, const char* eventName)
{
    if (!m_pSound || bomb->IsSimulated() != 0)
        return;
    m_pSound->SetEventName(eventName);
    const XVector2f at = bomb->GetWorldPosition();
    m_pSound->PlayAt(at.x, at.y, 0);
}

void FlightSound::Follow(PhysicsEntity* bomb)
{
    if (!m_pSound || bomb->IsSimulated() != 0)
        return;
    // Asked again at each call while the bomb sinks; a sound that still reports playing keeps
    // moving with it.
    if (bomb->IsSinkingNow())
        m_pSound->Stop(kSoundStop_FadeOut);
    if (m_pSound->IsPlaying())
    {
        const XVector2f at = bomb->GetWorldPosition();
        m_pSound->SetPosition(at.x, at.y);
    }
}

void FlightSound::Stop()
{
    if (m_pSound)
        m_pSound->Stop(kSoundStop_FadeOut);
}
