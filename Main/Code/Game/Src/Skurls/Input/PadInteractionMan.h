// PadInteractionMan: the pad interaction manager: how game pads drive the menus and the match
// (the pad cursor, pad-only prompts). The game flow makes one by class id as a child of its
// task at every entry of the front end and of a match; the newest is published, and callers
// test for it before every call. The game pause tells it when the game pauses and clears its
// pause byte when the game runs again. Game code asks it for controller rumble; the pads here
// do not rumble, so every rumble request answers as if none could start.
#pragma once

#include <cstdint>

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
    virtual void ReleasePersistentRumble(int32_t handle);

    // Where the camera looks and how far out it is (its distance over the close one): rumble
    // fades with the distance from the view.
    void SetCameraFocus(const XVector2f& look, float zoomRatio)
    {
        m_cameraLook = look;
        m_cameraZoomRatio = zoomRatio;
    }
    const XVector2f& GetCameraLook() const { return m_cameraLook; }
    float GetCameraZoomRatio() const { return m_cameraZoomRatio; }

    // The game paused (a hook with nothing to do).
    static void OnGamePaused();
    // The game runs again: the service's pause byte is cleared (once the service exists).
    static void ClearPause();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    PadInteractionMan();
    ~PadInteractionMan() override = default;

private:
    XVector2f m_cameraLook{0.0f, 0.0f};
    float m_cameraZoomRatio = 0.0f;
};
