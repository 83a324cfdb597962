// A display with no device behind it, for tests that need a current display: the pointer device
// it carries, and the widgets that act only while one is current. Once created, the display
// manager owns it (its Reset deletes it).
#pragma once

#include <cstdint>

#include "XRender/display/XDisplayBase.h"

class BareDisplay : public XDisplayBase
{
public:
    int32_t Initialise(uint32_t id, void*, uint32_t) override { return SetId(id), 0; }
    bool OwnsDevice() const override { return true; }
    XDisplayBase* GetDeviceDisplay() override { return this; }
    XDisplayContext* GetContext() override { return nullptr; }
    void BeginFrame() override {}
};
