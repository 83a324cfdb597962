/*
 * Adds a burst to the base toss: equipping loads five kinds and velocities from the definition,
 * and once the launch wait is over each frame sends out the entry at nextIndex. Only the tossing
 * state is handled here; readiness, the press, the reset and the finish stay with TossGadget. The
 * whole burst counts as one deployment, recorded when the burst ends.
 */
#include "Skurls/Gadgets/Toss/MultiTossGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_MultiTossGadget = {0x3CC87E18, 0x293B, 0x9FE0, {0x33, 0x3D, 0x7B, 0xD6, 0x33, 0x7E, 0x2D, 0x49}};

HUX_GAME_CLASS_RECORD(MultiTossGadget, XEntityClass, TossGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(MultiTossGadget, TossGadget, &m_multi)

IXUnknown* MultiTossGadget::Create()
{
    return static_cast<IXSerializable*>(new MultiTossGadget);
}

MultiTossGadget::MultiTossGadget(HuxClass* record) : TossGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_multi), 0, sizeof(m_multi));
}

MultiTossGadget::~MultiTossGadget() = default;

void MultiTossGadget::Equip(ControlState* control)
{
    TossGadget::Equip(control);
    ReadEntries();
    m_multi.nextIndex = 0;
}

void MultiTossGadget::ReadEntries()
{
    for (uint32_t n = 1; n <= kPayloads; ++n)
    {
        XString key;
        // Keys count from 1 and the arrays from 0: Payload3 and Velocity3 fill entry 2.
        key.Format("Payloads.Payload%u", n);
        XString name;
        if (SUCCEEDED(ReadText(key, &name)))
        {
            const uint32_t kind = FindPayloadKind(name);
            // A name that yields no kind in range is stored as kPayload_None; its entry makes no
            // payload in UpdateToss but still uses up a frame.
            m_multi.kinds[n - 1] = kind < kPayload_Max ? kind : kPayload_None;
        }
        key.Format("DeployVelocities.Velocity%u", n);
        XVector2f velocity{m_multi.velocities[n - 1][0], m_multi.velocities[n - 1][1]};
        if (SUCCEEDED(ReadVector(key, &velocity)))
        {
            m_multi.velocities[n - 1][0] = velocity.x;
            m_multi.velocities[n - 1][1] = velocity.y;
        }
    }
}

void MultiTossGadget::Unequip(ControlState* control)
{
    TossGadget::Unequip(control);
    // Emptied so that an entry missing from the next equip's definition stays zero instead of
    // keeping this use's value.
    std::memset(static_cast<void*>(&m_multi), 0, sizeof(m_multi));
}

void MultiTossGadget::UpdateControl(ControlState& control)
{
    // While tossing, the base's control step is passed over, so the launch timer has to be counted
    // down here.
    if (m_toss.state != kState_Tossing)
    {
        TossGadget::UpdateControl(control);
        return;
    }
    UpdateLaunchTimer();
    UpdateToss(control);
}

void MultiTossGadget::UpdateToss(ControlState& control)
{
    if (!IsChainedChild())
        UpdateAimPose();
    if (IsLaunchWaiting(control))
        return;
    // A loaded index past the five entries tosses nothing more: the toss ends.
    const int32_t index = m_multi.nextIndex;
    if (index < 0 || index >= int32_t(kPayloads))
    {
        EndToss(control);
        return;
    }
    const XVector2f velocity{m_multi.velocities[index][0], m_multi.velocities[index][1]};
    PayloadSpawnDesc spawn = BuildTossDesc(control, m_multi.kinds[index], velocity);
    // BuildTossDesc put the entry's velocity in both fields; from here on only Direction carries
    // it.
    spawn.LaunchVelocity = {0.0f, 0.0f, 0.0f};
    // An entry with no kind makes nothing; the others are still tossed.
    if (PayloadMan* payloads = PayloadMan::Get())
        if (IsRealPayloadKind(spawn.PayloadKind))
            payloads->CreatePayload(spawn);
    RequestInterest(control, kInterest_Firing);
    if (index == int32_t(kPayloads) - 1)
        EndToss(control);
    else
        m_multi.nextIndex = index + 1;
}

void MultiTossGadget::EndToss(ControlState& control)
{
    RecordDeployment();
    RecordWeaponFired();
    AdvanceState(control);
}
