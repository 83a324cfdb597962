/*
 * Makes a jumping car out of the tank by replacing its parts masks, its jump permission and its
 * idle test, and by adding a boost sound. Initialise creates that sound from the definition,
 * UpdateSounds starts it in a rising double jump, moves it along and stops it, and
 * ReleaseResources silences it. Without a BoostSound key, or in a simulation copy, no sound is
 * created and UpdateSounds ends after the inherited work.
 */
#include "Skurls/Vehicle/RocketLeagueCarVehicle.h"

#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/VehiclePart.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_RocketLeagueCarVehicle = {0x3E9B52C1, 0x7D44, 0x4A0F, {0x86, 0x1B, 0xC2, 0x5A, 0x93, 0x0E, 0x4D, 0x77}};

HUX_GAME_CLASS_RECORD(RocketLeagueCarVehicle, XEntityClass, TankVehicle)

namespace
{
constexpr uint32_t kStopStyle = 1;
constexpr uint32_t kFiringBit = 6;
constexpr uint32_t kJumpAllowedBit = 2;
} // namespace

RocketLeagueCarVehicle::RocketLeagueCarVehicle(HuxClass* record)
    : TankVehicle(record != nullptr ? record : GetStaticClass())
{
}

IXUnknown* RocketLeagueCarVehicle::Create()
{
    return static_cast<IXSerializable*>(new RocketLeagueCarVehicle);
}

void RocketLeagueCarVehicle::Initialise()
{
    // The call names MobileVehicle, so an Initialise of TankVehicle's own would be passed over.
    MobileVehicle::Initialise();
    const char* name = nullptr;
    // The test of m_boost keeps a repeated Initialise from creating a second sound.
    if (!IsSimulationCopy() && !m_boost && SUCCEEDED(ReadDefinitionText("BoostSound", &name)) && name != nullptr &&
        name[0] != '\0')
        m_boost.Attach(BaseSound::Create(name, this));
}

void RocketLeagueCarVehicle::CreateParts()
{
    CreateTrackedParts(kMask_Side, kMask_Middle, kMask_Body);
    // No edge probes: both sit at the main part, so the tilt leans on the main part alone.
    BaseVehicle::CreateParts();
}

bool RocketLeagueCarVehicle::CanStartJump()
{
    return GetControlState().TestMode(kJumpAllowedBit);
}

bool RocketLeagueCarVehicle::ShouldPlayIdle()
{
    return BaseVehicle::ShouldPlayIdle() && !GetControlState().TestGadgetFlag(kFiringBit);
}

void RocketLeagueCarVehicle::UpdateSounds(float gameTime)
{
    MobileVehicle::UpdateSounds(gameTime);
    BaseSound* boost = m_boost.Get();
    if (boost == nullptr)
        return;
    VehiclePart* main = GetMainPart();
    const bool doubleJumping = main != nullptr && main->IsDoubleJumping();
    const XVector2f at = GetWorldPosition();
    if (boost->IsPlaying())
    {
        // Once started it carries on to the end of the double jump, up input or not.
        if (!doubleJumping)
            boost->Stop(kStopStyle);
        else
            boost->SetPosition(at.x, at.y);
        return;
    }
    // Starting asks for more than carrying on does: upward input, and a main part that is neither
    // pinned nor on the ground.
    if (main != nullptr && doubleJumping && main->GetDriveInput().y > 0.0f && !main->IsPinned() &&
        !main->IsOnGround(false))
        boost->PlayAt(at.x, at.y, 0);
}

void RocketLeagueCarVehicle::ReleaseResources()
{
    MobileVehicle::ReleaseResources();
    // The sound is stopped but m_boost keeps it, so a later Initialise finds it there.
    if (m_boost && m_boost->IsPlaying())
        m_boost->Stop(kStopStyle);
}
