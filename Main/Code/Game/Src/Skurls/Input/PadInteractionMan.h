// PadInteractionMan: the manager game code asks for controller rumble (explosions, payloads,
// strikes, vehicles). The game flow makes one by class id as a child of its task at every entry
// of the front end and of a match; the newest is published, and callers test for it before every
// call. The pads here do not rumble, so every request answers as if none could start; the
// manager still takes part in snapshots outside network games (one reserved byte).
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_PadInteractionMan;

class PadInteractionMan : public BaseManager, public PublishedInstance<PadInteractionMan>
{
public:
    // A rumble at the position (small and large motor strengths, the owner -1 none), fading
    // between the two distances: -1, no rumble handle.
    virtual int32_t PlayRumble(const XVector2f& position, uint8_t small, uint8_t large, int32_t owner, float duration,
                               float dropoffStart, float dropoffEnd);
    // A rumble that lasts until released, following a position: -1, no handle, on these pads.
    virtual int32_t StartPersistentRumble(const XVector2f& position, uint8_t small, uint8_t large, int32_t team,
                                          float dropoffStart, float dropoffEnd);
    // Whether the rumble of the handle still runs: true, nothing to follow here.
    virtual bool UpdatePersistentRumble(int32_t handle, const XVector2f& position);
    virtual void StopPersistentRumble(int32_t handle);
    // The profile's rumble switch, the round's opening and end, a tally event: nothing to do on
    // pads that do not rumble.
    virtual void SetRumbleEnabled(bool on);
    bool IsRumbleEnabled() const { return m_rumbleEnabled; }
    virtual void CancelAllRumble();
    virtual void OnRoundOpened();
    virtual void OnTallyEvent();

    // Where the camera looks and how far out it is (its distance over the close one): rumble
    // fades with the distance from the view.
    void SetCameraFocus(const XVector2f& look, float zoomRatio)
    {
        m_cameraLook = look;
        m_zoomRatio = zoomRatio;
    }
    // The zoom ratio as a over b.
    void SetZoomRatio(float a, float b) { m_zoomRatio = a / b; }
    const XVector2f& GetCameraLook() const { return m_cameraLook; }
    float GetCameraZoomRatio() const { return m_zoomRatio; }
    uint8_t GetReservedByte() const { return m_block.reserved; }
    uint8_t GetPausedByte() const { return m_paused; }

    // The game paused: nothing to stop on these pads.
    static void PauseRumble();
    // The game runs again: the published manager's pause byte is cleared.
    static void ClearPause();

    // Base, then snapshots on unless the match is a network game, and the zoom ratio 1.
    void Initialise() override;
    int32_t IsSnapshotEnabled() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    PadInteractionMan();
    ~PadInteractionMan() override = default;

private:
    struct Block
    {
        // No operation sets it: it keeps the fill of a new task and changes only on a load.
        uint8_t reserved = 0xCD;
    };
    Block m_block;
    bool m_snapshotEnabled = false;
    uint8_t m_paused = 0;
    // The player's rumble option as last applied; on until one is.
    bool m_rumbleEnabled = true;
    float m_zoomRatio = 1.0f;
    XVector2f m_cameraLook{0.0f, 0.0f};
};
