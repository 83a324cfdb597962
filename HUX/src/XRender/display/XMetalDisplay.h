// XMetalDisplay: the physical display, made and registered by the Metal window. Its BeginFrame
// ends a frame: one tracked command buffer of the Metal device that presents the view's current
// drawable, committed. The process keeps the latest such buffer (one at a time), so the device
// reports the GPU busy until the latest present has completed.
#pragma once

#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XMetalDisplayContext.h"

class HMetalCommandBuffer;

class XMetalDisplay final : public XDisplayBase
{
public:
    XMetalDisplay() = default;
    // The defaults back, as Reset leaves them.
    ~XMetalDisplay() override;

    void Reset() override;
    // Takes a non-zero id (the initialised flag set, 0); id 0 is reported and answers 3.
    int32_t Initialise(uint32_t id, void* nativeView, uint32_t option) override;
    bool OwnsDevice() const override { return true; }
    XDisplayBase* GetDeviceDisplay() override { return this; }
    // The drawable's size is the view's.
    int32_t SetSize(float, float) override { return 0; }
    XDisplayContext* GetContext() override { return &m_context; }
    void BeginFrame() override;
    void Update() override {}

    // The command buffer of the latest present; null before the first.
    static HMetalCommandBuffer* GetPresentCommandBuffer();

private:
    XMetalDisplayContext m_context;
};
