/*
 * Answers rumble requests without driving any motor: starting one yields -1, an update reports
 * true, and stopping, cancelling or pausing does nothing. What it does keep is state: the rumble
 * switch, the pause value, the zoom ratio and whether its block takes part in snapshots.
 */
#include "Skurls/Input/PadInteractionMan.h"

#include "Skurls/Match/MatchSpec.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_PadInteractionMan = {
    0x867D8648, 0xC8AE, 0x45C0, {0xB6, 0xD5, 0x3D, 0xA9, 0xAF, 0x95, 0x7B, 0xD6}};

HUX_GAME_CLASS_RECORD(PadInteractionMan, XEntityClass, BaseManager)

IXUnknown* PadInteractionMan::Create()
{
    return static_cast<IXSerializable*>(new PadInteractionMan);
}

PadInteractionMan::PadInteractionMan() : BaseManager(GetStaticClass()) {}

int32_t PadInteractionMan::PlayRumble(const XVector2f&, uint8_t, uint8_t, int32_t, float, float, float)
{
    return -1;
}

int32_t PadInteractionMan::StartPersistentRumble(const XVector2f&, uint8_t, uint8_t, int32_t, float, float)
{
    return -1;
}

bool PadInteractionMan::UpdatePersistentRumble(int32_t, const XVector2f&)
{
    return true;
}

void PadInteractionMan::StopPersistentRumble(int32_t) {}

void PadInteractionMan::SetRumbleEnabled(bool on)
{
    m_rumbleEnabled = on;
}

void PadInteractionMan::CancelAllRumble() {}

void PadInteractionMan::OnRoundOpened() {}

void PadInteractionMan::OnTallyEvent() {}

void PadInteractionMan::PauseRumble() {}

void PadInteractionMan::ClearPause()
{
    // Without an instance there is nothing to clear, so the call is harmless then.
    if (PadInteractionMan* pads = GetInstance())
        pads->m_paused = 0;
}

void PadInteractionMan::Initialise()
{
    BaseManager::Initialise();
    // Decided once per Initialise, so the match spec must already say whether the game is
    // networked.
    m_snapshotEnabled = !MatchSpec::IsNetworkGame();
    m_zoomRatio = 1.0f;
}

int32_t PadInteractionMan::IsSnapshotEnabled()
{
    // A network game answers 0 without asking the base; otherwise any non-zero base answer becomes
    // 1.
    return m_snapshotEnabled && BaseManager::IsSnapshotEnabled() != 0 ? 1 : 0;
}

HUX_SNAPSHOT_BLOCK_DEFINE(PadInteractionMan, BaseManager, &m_block)
