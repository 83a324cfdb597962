/*
 * Lets the fuse input flip a launcher between attract (1) and repel (0) and stamps the current
 * mode on the payload's description. SetUp must have read the two poser ids before GetPoserId can
 * give a useful answer, since the constructor leaves them at zero. Mode changes during play go
 * through ToggleMode, which Equip and OnTriggered share, so the announcement and the aim pose keep
 * step with the mode.
 */
#include "Skurls/Gadgets/Launchers/MagneticDroneGadget.h"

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

const CLSID CLSID_MagneticDroneGadget = {0x74190272, 0x6208, 0xE81D, {0x0D, 0x5B, 0xEF, 0xDB, 0x9B, 0x9E, 0xCB, 0xF4}};

HUX_GAME_CLASS_RECORD(MagneticDroneGadget, XEntityClass, ProjectileGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(MagneticDroneGadget, ProjectileGadget, &m_drone)

namespace
{
// The fuse key's release edges; the control's walking bit.
constexpr uint8_t kReleaseEdges = 0x18;
constexpr uint32_t kStatus_Walking = 7;
} // namespace

IXUnknown* MagneticDroneGadget::Create()
{
    return static_cast<IXSerializable*>(new MagneticDroneGadget);
}

MagneticDroneGadget::MagneticDroneGadget(HuxClass* record)
    : ProjectileGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_drone), 0, sizeof(m_drone));
}

MagneticDroneGadget::~MagneticDroneGadget() = default;

// Resets the mode alone; the poser ids belong to the definition and stay as SetUp left them.
void MagneticDroneGadget::Initialise()
{
    ProjectileGadget::Initialise();
    m_drone.magnetMode = 0;
}

void MagneticDroneGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    ProjectileGadget::SetUp(equipIndex, definition);
    MagnetModeSteps::ReadPosers(definition, &m_drone.attractPoserId, &m_drone.repelPoserId);
}

uint32_t MagneticDroneGadget::GetPoserId()
{
    return m_drone.magnetMode == 1 ? m_drone.attractPoserId : m_drone.repelPoserId;
}

void MagneticDroneGadget::Equip(ControlState* control)
{
    ProjectileGadget::Equip(control);
    // Starts from 1 so that the toggle lands on 0, repel, and the opening mode is announced and
    // posed by the same code as a later flip.
    m_drone.magnetMode = 1;
    ToggleMode();
}

void MagneticDroneGadget::ToggleMode()
{
    // Needs a mode of 0 or 1: 1 - 0 gives 1 and 1 - 1 gives 0. The flip also happens outside the
    // real world, where the text and pose are skipped.
    m_drone.magnetMode = uint8_t(1 - m_drone.magnetMode);
    if (!IsRealWorld())
        return;
    MagnetModeSteps::Announce(m_drone.magnetMode, kAttractText, kRepelText);
    UpdateAimPose();
}

void MagneticDroneGadget::OnTriggered(ControlState& control)
{
    ProjectileGadget::OnTriggered(control);
    const InputRecord& input = GetInput();
    // The shift binds tighter than the mask, so this tests the fuse input's own valid bit. A flip
    // needs that bit, a release edge and a gadget that can deploy.
    if (!CanDeploy(control) || (input.enableMask >> kInput_FuseNext & 1u) == 0 ||
        (input.states[kInput_FuseNext] & kReleaseEdges) == 0)
        return;
    // Uses up the release, so a later read of the same record does not flip the mode back.
    m_block.input.values[kInput_FuseNext] = 0.0f;
    m_block.input.states[kInput_FuseNext] = 0;
    if (IsRealWorld())
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetGadgetBusy(true);
    if (!IsChainedChild() && !control.TestStatus(kStatus_Walking))
        ResetOwnerPose();
    ToggleMode();
}

void MagneticDroneGadget::FillSpawnDesc(PayloadSpawnDesc* description, const ControlState&, int32_t, float)
{
    // The description must not be null here, and the mode is the only field written.
    description->MagnetAttract = m_drone.magnetMode;
}
