// IXDisplayListener: what the render manager tells the objects that keep device resources when
// the window mode changes: the mode about to be left, that the devices are gone, and the mode
// now current, in that order. The render manager holds one reference to each listener.
#pragma once

#include "XBase/IXUnknown.h"
#include "XRender/DisplayModeRecord.h"

extern const IID IID_IXDisplayListener;

class IXDisplayListener : public IXUnknown
{
public:
    virtual void OnDisplayModeChanging(const DisplayModeRecord& pending) = 0;
    virtual void OnDevicesReleased() = 0;
    virtual void OnDisplayModeChanged(const DisplayModeRecord& current) = 0;
};
