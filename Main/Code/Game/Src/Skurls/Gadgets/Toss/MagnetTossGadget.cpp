/*
 * Adds an attract or repel mode to the toss gadget, flipped by releasing the fuse input while a
 * toss can still be deployed. The mode lives in the toss block, and the poser shown for the aim
 * follows from it. Every flip goes through ToggleMode, which also refreshes the aim pose.
 */
#include "Skurls/Gadgets/Toss/MagnetTossGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Gadgets/MagnetModeSteps.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_MagnetTossGadget = {0xC16F9097, 0x3D5C, 0x7DA3, {0x28, 0xA5, 0x99, 0x34, 0x4F, 0x48, 0x5D, 0xC3}};

HUX_GAME_CLASS_RECORD(MagnetTossGadget, XEntityClass, TossGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(MagnetTossGadget, TossGadget, &m_magnet)

namespace
{
// The fuse key's release edges; the control's walking bit.
constexpr uint8_t kReleaseEdges = 0x18;
constexpr uint32_t kStatus_Walking = 7;
constexpr int32_t kPose_PreFire = 4;
} // namespace

IXUnknown* MagnetTossGadget::Create()
{
    return static_cast<IXSerializable*>(new MagnetTossGadget);
}

MagnetTossGadget::MagnetTossGadget(HuxClass* record) : TossGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_magnet), 0, sizeof(m_magnet));
}

MagnetTossGadget::~MagnetTossGadget() = default;

void MagnetTossGadget::Initialise()
{
    TossGadget::Initialise();
}

void MagnetTossGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    TossGadget::SetUp(equipIndex, definition);
    MagnetModeSteps::ReadPosers(definition, &m_magnet.attractPoserId, &m_magnet.repelPoserId);
}

// Mode 1 selects the attracting poser, any other value the repelling one.
uint32_t MagnetTossGadget::GetPoserId()
{
    return m_toss.magnetMode == 1 ? m_magnet.attractPoserId : m_magnet.repelPoserId;
}

void MagnetTossGadget::Equip(ControlState* control)
{
    TossGadget::Equip(control);
    // Starting from 1 makes the toggle land on 0, so each equip begins in repel mode and is
    // announced like any other flip.
    m_toss.magnetMode = 1;
    ToggleMode();
}

void MagnetTossGadget::BeginToss(ControlState& control)
{
    if (!IsChainedChild())
        RequestPoseState(kPose_PreFire);
    TossGadget::BeginToss(control);
}

void MagnetTossGadget::UpdateReady(ControlState& control)
{
    TossGadget::UpdateReady(control);
    const InputRecord& input = GetInput();
    if (m_toss.canDeploy == 0 || (input.enableMask >> kInput_FuseNext & 1u) == 0 ||
        (input.states[kInput_FuseNext] & kReleaseEdges) == 0)
        return;
    // Consumed so that one release flips once; read again next frame, it would flip the mode back.
    m_block.input.values[kInput_FuseNext] = 0.0f;
    m_block.input.states[kInput_FuseNext] = 0;
    if (IsRealWorld())
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetGadgetBusy(true);
    // A chained gadget or a walking creature keeps its present pose.
    if (!IsChainedChild() && !control.TestStatus(kStatus_Walking))
        ResetOwnerPose();
    ToggleMode();
}

void MagnetTossGadget::ToggleMode()
{
    // Relies on the mode being 0 or 1. The flip happens in every world, the announcement only in
    // the real one.
    m_toss.magnetMode = uint8_t(1 - m_toss.magnetMode);
    if (IsRealWorld())
        MagnetModeSteps::Announce(m_toss.magnetMode, kAttractText, kRepelText);
    UpdateAimPose();
}
