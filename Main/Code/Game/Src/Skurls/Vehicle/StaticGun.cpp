/*
 * Runs a fixed gun with a single part, whose channel 1 shows either the aim pose or the firing
 * animation. LoadDefinition finds both animations and reads the weapon's bullet delay, which is
 * split into the on and off times that ChooseChannelOneAnimation alternates between.
 * UpdateAimAnimation sets the channel's time and weight, and UpdateFiringAnimation swaps the
 * animation while keeping them. Update also counts occupied frames to hold back the sight line.
 */
#include "Skurls/Vehicle/StaticGun.h"

#include "HuxScript/DatumConvert.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/StaticVehiclePart.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_StaticGun = {0x159F6AD0, 0x8432, 0x482A, {0xBF, 0x73, 0xD4, 0xAF, 0xD7, 0xA7, 0xE8, 0xB2}};

HUX_GAME_CLASS_RECORD(StaticGun, XEntityClass, BaseVehicle)
HUX_SNAPSHOT_BLOCK_DEFINE(StaticGun, BaseVehicle, &m_occupiedFrames)

namespace
{
constexpr uint32_t kChannel_Aim = 1;
constexpr float kLongestOnTime = 0.1f;
} // namespace

StaticGun::StaticGun(HuxClass* record) : BaseVehicle(record != nullptr ? record : GetStaticClass()) {}

IXUnknown* StaticGun::Create()
{
    return static_cast<IXSerializable*>(new StaticGun);
}

void StaticGun::SplitBulletDelay(float delay, float* on, float* off)
{
    // On takes half the delay but at most 0.1, and off takes the rest: 0.12 splits into 0.06 and
    // 0.06, 0.5 into 0.1 and 0.4.
    const float half = delay * 0.5f;
    *on = half < kLongestOnTime ? half : kLongestOnTime;
    *off = delay - *on;
}

// ---- set-up ----

void StaticGun::CreateStaticPart(uint32_t maskId)
{
    // A repeated call adds no second part, but the base step runs each time.
    if (GetPartCount() == 0)
        CreatePart(CLSID_StaticVehiclePart, kGroup_StaticGun, maskId, 0.0f, 0.0f);
    BaseVehicle::CreateParts();
}

void StaticGun::LoadDefinition(const XVector2f& worldPosition, int32_t facing, uint32_t health, uint32_t maxHealth)
{
    BaseVehicle::LoadDefinition(worldPosition, facing, health, maxHealth);
    if (!IsSimulationCopy())
    {
        const char* name = nullptr;
        if (SUCCEEDED(ReadDefinitionText("AimAnim", &name)) && name != nullptr && name[0] != '\0')
            m_rhythm.aimAnim = GetMeshAnimationIndex(name);
        name = nullptr;
        if (SUCCEEDED(ReadDefinitionText("FiringAnim", &name)) && name != nullptr && name[0] != '\0')
            m_rhythm.firingAnim = GetMeshAnimationIndex(name);
    }
    ReadWeaponRhythm();
}

void StaticGun::ReadWeaponRhythm()
{
    const char* weapon = nullptr;
    if (FAILED(ReadDefinitionText("VehicleWeapon", &weapon)) || weapon == nullptr || weapon[0] == '\0')
        return;
    const uint32_t index = GetEquipIndex(weapon);
    // An index of kEquipCount or more counts as an unknown weapon, and the rhythm then stays as it
    // was.
    const HuxScript::Datum* definition = index < kEquipCount ? GetEquipDatum(index) : nullptr;
    const HuxScript::Datum* gadget = definition != nullptr ? definition->Find("Gadget") : nullptr;
    if (gadget == nullptr)
        return;
    HuxScript::ToBool(gadget, "ManualFireOfBullets", &m_rhythm.manualFire);
    HuxScript::ToNumber(gadget, "DelayBetweenBullets", &m_rhythm.bulletDelay);
    SplitBulletDelay(m_rhythm.bulletDelay, &m_rhythm.onTime, &m_rhythm.offTime);
}

// ---- the frame ----

float StaticGun::Update(float gameTime)
{
    // A manned gun shows its sight line once the occupant is in place.
    if (HasOccupant() && !IsEnterOrExitAnimPlaying())
        SetSightLine(true);
    // This must follow the request above, because the lockout may take the sight line back in the
    // same frame.
    return UpdateWithSightLineLockout(gameTime);
}

float StaticGun::UpdateWithSightLineLockout(float gameTime)
{
    // The sight line waits until the occupant has settled in.
    if (IsEnterOrExitAnimPlaying() || !HasOccupant())
        m_occupiedFrames = 0;
    else if (++m_occupiedFrames > kSightLineHiddenFrames)
        return BaseVehicle::Update(gameTime);
    // The first kSightLineHiddenFrames occupied updates end here, as does any update with the gun
    // empty or someone climbing in or out, which also restarts the count.
    SetSightLine(false);
    return BaseVehicle::Update(gameTime);
}

void StaticGun::UpdateAimAnimation()
{
    const bool enterOrExit = IsEnterOrExitAnimPlaying();
    if (HasOccupant())
    {
        ControlState& control = GetControlState();
        if (IsControlledThisTurn() && GetChannelAnimation(kChannel_Aim) != -1 && !enterOrExit &&
            control.TestRequest(kAimingRequestBit))
        {
            BaseMesh* mesh = GetActiveMesh();
            if (mesh == nullptr)
                return;
            const int32_t animation = GetChannelAnimation(kChannel_Aim);
            // Aim value 1 is the start of the animation and 0 its end: 0.25 in a 2 second
            // animation gives 1.5. The request's speed of 0 holds the pose there.
            m_rhythm.aimPoseTime = (1.0f - control.aimValue) * mesh->GetAnimationLength(animation);
            RequestChannel(kChannel_Aim, animation, false, m_rhythm.aimPoseTime, 0.0f, 1.0f);
        }
        // With a settled occupant the pose keeps its weight, whether or not the aim was changed in
        // this update.
        if (!enterOrExit)
            return;
    }
    else
        ResetMeshDepth();
    // Empty, or climbing in or out: the pose stays where it was, unseen.
    const AnimChannel* c = GetChannel(kChannel_Aim);
    if (c != nullptr && c->animation != -1)
    {
        AnimRequest hidden = *c;
        hidden.weight = 0.0f;
        SetChannel(kChannel_Aim, hidden);
    }
}

int32_t StaticGun::ChooseChannelOneAnimation(float gameTime)
{
    Rhythm& r = m_rhythm;
    if (r.firingAnim == -1 || !IsFiringBitSet())
        return r.aimAnim;
    if (r.manualFire)
        return r.firingAnim;
    // A new burst makes the switch due now with the phase off, so the test below turns straight to
    // firing. With 0.1 on and 0.4 off, a burst begun at 5.0 fires until 5.1 and shows the aim pose
    // until 5.5.
    if (!IsGunLoopRunning())
    {
        r.nextSwitch = gameTime;
        r.firingPhase = false;
    }
    if (gameTime >= r.nextSwitch)
    {
        r.firingPhase = !r.firingPhase;
        // Counted from the present time and not from the missed switch, so a long frame delays the
        // rhythm instead of causing a run of quick switches.
        r.nextSwitch = gameTime + (r.firingPhase ? r.onTime : r.offTime);
    }
    return r.firingPhase ? r.firingAnim : r.aimAnim;
}

void StaticGun::UpdateFiringAnimation()
{
    const int32_t chosen = ChooseChannelOneAnimation(GetControlState().time);
    const AnimChannel* c = GetChannel(kChannel_Aim);
    if (c == nullptr || chosen == -1)
        return;
    // The pose keeps its time, speed and weight: only the animation changes.
    AnimRequest next = MakeAnimationRequest(GetActiveMesh(), chosen, c->loop != 0, c->autoClear != 0, c->time, c->speed,
                                            c->animation == -1 ? 1.0f : c->weight);
    SetChannel(kChannel_Aim, next);
}

void StaticGun::Kill()
{
    // The parts are destroyed last, after the base step and the effect reset have had their chance
    // to use them.
    BaseVehicle::Kill();
    ResetPartEffects();
    DestroyParts();
}
