// IXRenderTarget: the render manager's render target for a pass's canvas, as a scene pass
// holds it (one reference). The scene script only names it to the host when the display is
// resized, so that the host drops its resources; the rest of it is the render manager's.
#pragma once

#include "XBase/IXUnknown.h"

extern const IID IID_IXRenderTarget;

class IXRenderTarget : public IXUnknown
{
public:
    // Zero-terminated, valid while the target lives.
    virtual const char* GetName() = 0;
};
