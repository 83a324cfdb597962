// XDisplayLogical: a display of the game's that draws into another one, its parent (the physical
// display): the frame is drawn for it by making it current, rendering and returning to the
// parent (XDisplayManager::Select and Release). It forwards what a device needs to its parent,
// so its parents never lead back to it: SetParent refuses a display that would.
#pragma once

#include "XRender/display/XDisplayBase.h"

class XDisplayLogical : public XDisplayBase
{
public:
    ~XDisplayLogical() override = default;

    // The base's defaults, and no parent.
    void Reset() override;
    int32_t Initialise(uint32_t, void*, uint32_t) override { return 0; }
    bool OwnsDevice() const override { return false; }
    bool IsLogical() const override { return true; }
    // The parent's, or nothing without a parent.
    XDisplayBase* GetDeviceDisplay() override;
    int32_t SetSize(float width, float height) override;
    XDisplayContext* GetContext() override;
    void BeginFrame() override;
    void Update() override {}

    XDisplayBase* GetParent() const { return m_pParent; }
    // False, the parent unchanged, for this display itself or one that draws into it.
    bool SetParent(XDisplayBase* parent);
    // Whether drawing into display leads, parent by parent, to this one.
    bool IsReachedFrom(const XDisplayBase* display) const;

private:
    XDisplayBase* m_pParent = nullptr;
};
