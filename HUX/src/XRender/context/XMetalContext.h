// XMetalContext: the Metal render context, one per render manager, made by class id and the
// current context while it lives. Besides the registries of XContextImpl it holds the window it
// renders for and the Metal API resource manager, fills a pass's render-target description when
// the pass's target is set, and resets what nodes cached of the renderer when it goes.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XRender/context/MetalContextImpl.h"
#include "XRender/context/XContextImpl.h"
#include "XRender/window/IXMetalWindow.h"

extern const CLSID CLSID_XMetalContext;

class HuxClass;
class IXMetalApiResourceManager;

class XMetalContext final : public XContextImpl<MetalContextImpl>
{
public:
    static constexpr uint32_t kMaxRenderTargetCallbacks = 5;
    // The canvas-target flags while the current target is a plain canvas.
    static constexpr uint16_t kCanvasTarget = 0x100;

    // The render-state manager's side: forget the applied attribute of the class so that the
    // next one is sent again. Set by whoever keeps the applied render states; none by default.
    typedef void (*StateForgetter)(HuxClass* attributeClass);
    static void SetStateForgetter(StateForgetter forget);

    HUX_BEGIN_INTERFACE_TABLE(XMetalContext)
    HUX_INTERFACE_ENTRY(IXMetalRenderContext)
    HUX_INTERFACE_ENTRY_AS(IID_IXRenderContext, IXMetalRenderContext)
    HUX_END_INTERFACE_TABLE()

    // The context made last and still alive, or null.
    static XMetalContext* GetCurrent();
    static HuxClass* GetStaticClass();
    static IXUnknown* Create();

    HRESULT SetWindow(IXMetalWindow* window) override;
    IXMetalWindow* GetWindow() override { return m_pWindow.Get(); }
    HRESULT SetRenderTarget(ScenePass* pass, XRenderCanvas* target) override;
    HRESULT AddRenderTargetCallback(XRenderCanvas* target, RenderTargetCallback callback) override;
    XDisplayBase* GetDisplayObject() override;
    XDisplayManager* GetDisplayManager() override;
    void SetDrawAction(void* action) override { m_pDrawAction = action; }
    HRESULT RegisterApiResource(uint32_t kind, XContainer* node, HMetalRes* object) override;
    HRESULT UnregisterApiResource(uint32_t kind, XContainer* node) override;

    HRESULT ResetShapeCaches() override;
    HRESULT InvalidateProxyTextures() override;
    HRESULT InvalidateUniformProxies() override;
    HRESULT InvalidatePrograms() override;
    HRESULT ClearShapeMarks() override;
    HRESULT InvalidateProxyTexturesAndShapeMarks() override;

    uint8_t GetFlagA() override { return m_flagA; }
    void SetFlagA(uint8_t value) override { m_flagA = value; }
    uint8_t GetLightScopeFlag() override { return m_lightScopeFlag; }
    void SetLightScopeFlag(uint8_t value) override { m_lightScopeFlag = value; }
    float* GetWorldSpaceDims() override { return m_worldSpaceDims; }
    void SetWorldSpaceDims(float a, float b, float c, float d) override;
    void ClearCanvasFlags() override { m_canvasFlags = 0; }
    HuxClass* GetClass() override { return GetStaticClass(); }
    // The Metal draw actions keep the projection and the shader mode themselves.
    HRESULT SetProjectionMatrix(const XMatrix4f&) override { return S_OK; }
    HRESULT NotifyShaderMode(uint8_t, uint8_t) override { return S_OK; }

    uint16_t GetCanvasFlags() const { return m_canvasFlags; }
    uint32_t GetDrewToDisplay() const { return m_drewToDisplay; }
    void* GetDrawAction() const { return m_pDrawAction; }

protected:
    // With a window, the resource manager's release hook runs before the context goes.
    void OnLastRelease() override;

private:
    XMetalContext();
    ~XMetalContext() override;

    static void ForgetState(HuxClass* attributeClass);

    struct Callback
    {
        XRenderCanvas* target;
        RenderTargetCallback function;
    };

    uint32_t m_callbackCount = 0;
    Callback m_callbacks[kMaxRenderTargetCallbacks] = {};
    HuxPtr<IXMetalWindow> m_pWindow;
    IXMetalApiResourceManager* m_pResources = nullptr;
    uint32_t m_drewToDisplay = 0;
    uint8_t m_flagA = 1;
    uint8_t m_lightScopeFlag = 1;
    float m_worldSpaceDims[4] = {0.0f, 0.0f, 100.0f, 100.0f};
    void* m_pDrawAction = nullptr;
    uint16_t m_canvasFlags = 0;
};
