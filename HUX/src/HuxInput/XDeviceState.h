// XDeviceState: the control-state block every device carries as its second base (after the
// interface part): growable button, axis, relative-axis and point-of-view arrays, empty at
// creation. The owning device sizes them; ReleaseAll returns each active control to rest and
// tells the device's callbacks. Not locked: used from the thread that owns the manager.
#pragma once

#include <vector>

#include "HuxInput/IXDeviceState.h"

class XDeviceState : public IXDeviceState
{
public:
    static constexpr float kPovCentred = -1.0f;

    XDeviceState() = default;
    ~XDeviceState() override = default;

    uint8_t* GetButtonStates(uint32_t* count) override;
    uint8_t* GetKeyStates(uint32_t* count) override;
    float* GetAxes(uint32_t* count) override;
    int32_t* GetRelativeAxes(uint32_t* count) override;
    float* GetPovs(uint32_t* count) override;
    // Buttons, axes, points of view, then relative axes, each element in order.
    HRESULT ReleaseAll(IHuxInputDevice* device, uint32_t deviceIndex, uint32_t deviceType,
                       const XControlCallbackList* controlCallbacks,
                       const XInputCallbackList* callbacks) override;

    // The arrays themselves, for the owning device and its platform code.
    std::vector<uint8_t>& ButtonStates() { return m_buttons; }
    std::vector<float>& Axes() { return m_axes; }
    std::vector<int32_t>& RelativeAxes() { return m_relativeAxes; }
    std::vector<float>& Povs() { return m_povs; }

private:
    std::vector<uint8_t> m_buttons;
    std::vector<float> m_axes;
    std::vector<int32_t> m_relativeAxes;
    std::vector<float> m_povs;
};
