// The single 3D listener's interface: its pose (position, forward and up), its velocity and
// the camera that follows it. The audio manager owns the one listener and passes its pose to
// the audio kit after every logic step; the game moves it.
#pragma once

#include "XBase/IXUnknown.h"
#include "XMath/XVector.h"

extern const IID IID_IXListener;

class IXListener : public IXTypedObject
{
public:
    virtual HRESULT SetPosition(const XVector3f& position) = 0;
    virtual HRESULT SetOrientation(const XVector3f& forward, const XVector3f& up) = 0;
    virtual HRESULT SetVelocity(const XVector3f& velocity) = 0;
    virtual HRESULT GetPosition(XVector3f* position) = 0;
    virtual HRESULT GetOrientation(XVector3f* forward, XVector3f* up) = 0;
    virtual HRESULT GetVelocity(XVector3f* velocity) = 0;
    // The camera's own per-frame recomputation.
    virtual HRESULT UpdateCamera() = 0;
    virtual IXListener* GetSelf() = 0;
    // Answers 1.
    virtual HRESULT Reserved0() = 0;
};
