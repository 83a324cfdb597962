// DeferredRenderer: the deferred lighting renderer of the world. The application lets it
// follow a display resize while it is active; the exit shuts it down.
#pragma once

#include "Skurls/Render/BaseRenderer.h"

class DeferredRenderer : public BaseRenderer
{
public:
    // The renderer, or null while none exists.
    static DeferredRenderer* GetInstance();
};
