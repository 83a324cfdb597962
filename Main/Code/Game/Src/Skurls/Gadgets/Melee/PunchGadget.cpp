#include "Skurls/Gadgets/Melee/PunchGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_PunchGadget = {0x5E2C8B14, 0x7A3D, 0x4C96, {0x9F, 0x41, 0x2B, 0xD8, 0x63, 0x0E, 0xA5, 0x17}};

HUX_GAME_CLASS_RECORD(PunchGadget, XEntityClass, BaseGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(PunchGadget, BaseGadget, &m_punchBlock)

IXUnknown* PunchGadget::Create()
{
    return static_cast<IXSerializable*>(new PunchGadget);
}

PunchGadget::PunchGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    // The padding keeps the allocation fill; every field is set below.
    std::memset(static_cast<void*>(&m_punchBlock), 0xCD, sizeof(m_punchBlock));
    m_punchBlock.state = kPunch_Ready;
    m_punchBlock.playsFanfare = 0;
    m_punchBlock.fanfareSettled = 1;
    m_punchBlock.fanfareTarget = -1;
    m_punchBlock.debugLines = 0;
    m_punchBlock.punched = 0;
    m_punchBlock.fixedOffset = 0;
    m_punchBlock.lastPunchHoldEnd = -1.0f;
    m_punchBlock.punchHold = 0.0f;
    m_punchBlock.punchCount = 0;
    m_punchBlock.punchesAllowed = 0;
    m_punchBlock.phaseEnd = 0.0f;
    m_punchBlock.movedSinceFinishing = 0;
    m_punchBlock.swingSoundPending = 0;
    m_punchBlock.impactSoundPending = 0;
    m_punchBlock.fanfarePending = 0;
    m_punchBlock.soundPosition[0] = m_punchBlock.soundPosition[1] = 0.0f;
}

PunchGadget::~PunchGadget() = default;

void PunchGadget::Initialise()
{
    BaseGadget::Initialise();
}

float PunchGadget::Update(float gameTime)
{
    return BaseGadget::Update(gameTime);
}

float PunchGadget::RenderUpdate(float renderTime)
{
    return BaseGadget::RenderUpdate(renderTime);
}

int32_t PunchGadget::IsReadyToPause(float time)
{
    return BaseGadget::IsReadyToPause(time);
}

void PunchGadget::Unequip(ControlState* control)
{
    BaseGadget::Unequip(control);
}

void PunchGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    BaseGadget::SetUp(equipIndex, definition);
}

void PunchGadget::Equip(ControlState* control)
{
    BaseGadget::Equip(control);
}

void PunchGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
}

void PunchGadget::WatchFanfareTarget(ControlState& control)
{
    (void)control;
}

void PunchGadget::PlayPendingFanfare() {}

XVector2f PunchGadget::GetTargetPoint(const ControlState& control, const XVector2f* landscapePosition) const
{
    (void)control;
    (void)landscapePosition;
    return {0.0f, 0.0f};
}

XVector2f PunchGadget::GetTargetCentre(const XVector2f& ownerWorld, int32_t facingRight) const
{
    (void)facingRight;
    return ownerWorld;
}
