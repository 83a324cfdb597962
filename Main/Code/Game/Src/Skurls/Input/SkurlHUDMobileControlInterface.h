// SkurlHUDMobileControlInterface: a touch scheme of the mobile HUD as the touch-controls entity
// drives it: set up once, updated every logic frame, rendered every frame, handed every touch,
// enabled and disabled as the player's fingers come and go, and shut down before it is deleted.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

class SkurlHUDMobileControlInterface
{
public:
    // Touch phases OnTouch takes.
    enum Phase : int32_t
    {
        kPhase_Began = 0,
        kPhase_Moved = 1,
        kPhase_Ended = 2,
    };

    virtual void Initialise() = 0;
    // Per logic frame.
    virtual void Update() = 0;
    // Per frame; time in seconds.
    virtual void Render(float time) = 0;
    // Gives back every button.
    virtual void Shutdown() = 0;
    virtual SkurlHUDMobileControlInterface* GetInterface() { return this; }
    virtual void SetEnabled(bool enabled, bool keepDim) = 0;
    virtual bool IsEnabled() const = 0;
    // A touch at a centred-frame position; true when a control took it.
    virtual bool OnTouch(int32_t touchId, int32_t phase, const XVector2f& position) = 0;
    virtual ~SkurlHUDMobileControlInterface() = default;
};
