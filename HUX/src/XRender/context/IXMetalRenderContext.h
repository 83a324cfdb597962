// IXMetalRenderContext: the render context of the Metal back end: the window it renders for,
// the pass descriptions it fills when a pass's target is set, the display it draws to, and the
// registration of Metal-backed nodes, forwarded to the Metal API resource manager.
#pragma once

#include <cstdint>

#include "XRender/context/IXRenderContext.h"

extern const IID IID_IXMetalRenderContext;

class HMetalRes;
class IXMetalWindow;
class ScenePass;
class XContainer;
class XDisplayBase;
class XDisplayManager;

class IXMetalRenderContext : public IXRenderContext
{
public:
    // Called when the current target is left for another.
    typedef void (*RenderTargetCallback)(IXMetalRenderContext* context);

    virtual HRESULT SetWindow(IXMetalWindow* window) = 0;
    // No reference added.
    virtual IXMetalWindow* GetWindow() = 0;
    // Makes the target current and fills the pass's render-target description for it: its
    // colour and depth textures, or (no target, or one without buffers) the display's drawable.
    virtual HRESULT SetRenderTarget(ScenePass* pass, XRenderCanvas* target) = 0;
    // At most five; E_FAIL beyond.
    virtual HRESULT AddRenderTargetCallback(XRenderCanvas* target, RenderTargetCallback callback) = 0;
    // The display of the window's id; null without a window or for an id the manager lacks.
    virtual XDisplayBase* GetDisplayObject() = 0;
    virtual XDisplayManager* GetDisplayManager() = 0;
    // Stored, not referenced.
    virtual void SetDrawAction(void* action) = 0;
    // Forwarded unchanged to the Metal API resource manager.
    virtual HRESULT RegisterApiResource(uint32_t kind, XContainer* node, HMetalRes* object) = 0;
    virtual HRESULT UnregisterApiResource(uint32_t kind, XContainer* node) = 0;
};
