// XDeferredModeController: which lighting mode the game asked the render manager for, deferred
// or forward; switching one on switches the other off. The Metal frame draws the scene
// script's passes the same way in either mode, so the controller only records the request
// (and how often it changed) for the game and its tests to read back.
#pragma once

#include <cstdint>

class XDeferredModeController
{
public:
    bool GetMode() const { return m_deferred; }
    bool IsForwardOn() const { return m_forward; }
    // Counts real changes only.
    void SetMode(bool deferred)
    {
        if (m_deferred == deferred)
            return;
        m_deferred = deferred;
        ++m_changes;
    }
    // The mode opposite to deferredOn goes off.
    void SwitchOffOther(bool deferredOn)
    {
        if (deferredOn)
            m_forward = false;
        else
            m_deferred = false;
    }
    uint32_t GetChangeCount() const { return m_changes; }

private:
    bool m_deferred = false;
    bool m_forward = true;
    uint32_t m_changes = 0;
};
