// XMetalRenderManager: the root object of the renderer, one per process, made through the
// object registry by the 3D application base. It takes the display mode, initialises (making the
// screen, the window with its physical display and the render context) and shuts down, ends one
// frame per application frame through the window's present, binds render passes by name and
// carries the option bits. The scene, passes and layers it will draw are added as the renderer
// grows.
#pragma once

#include <atomic>
#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XRender/DisplayModeRecord.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/window/IXMetalScreen.h"
#include "XRender/window/IXMetalWindow.h"
#include "XRender/scenescript/SceneScript.h"

class XPrimitiveSystem;

extern const CLSID CLSID_XMetalRenderManager;

class XMetalRenderManager : public HuxObject<IXTypedObject, HUX::OnHeap>
{
public:
    // The default counts a 0 in the initialisation settings keeps.
    static constexpr uint64_t kDefaultCountA = 199;
    static constexpr uint64_t kDefaultCountB = 19999;

    HUX_BEGIN_INTERFACE_TABLE(XMetalRenderManager)
    HUX_INTERFACE_ENTRY(IXTypedObject)
    HUX_END_INTERFACE_TABLE()
    HuxClass* GetClass() override { return GetStaticClass(); }

    // settings: two counts (0 keeps 199 and 19999) and a flag; flagA and flagB may be null.
    virtual HRESULT Initialise(const HuxRenderSettings* settings, const uint8_t* flagA, const uint8_t* flagB);
    virtual HRESULT Shutdown();
    virtual HRESULT Reset();
    virtual HRESULT ChangeWindowMode(uint32_t windowMode);
    // The first layer, the last layer (both -1: every layer) and the frame step in seconds.
    virtual HRESULT RenderFrame(int32_t firstLayer, int32_t lastLayer, float step);
    // The same frame, run from a job of a pool.
    virtual HRESULT RenderFrameFromJob(int32_t firstLayer, int32_t lastLayer, float step);
    // Copied whole before Initialise.
    virtual HRESULT SetPendingDisplayMode(const DisplayModeRecord& mode);
    // Copied whole into the current mode; nothing is rebuilt.
    virtual HRESULT SetDisplayMode(const DisplayModeRecord& mode);
    virtual HRESULT GetDisplayMode(DisplayModeRecord* mode);
    // The graphical root the application keeps; null until the scene exists.
    virtual IXUnknown* GetRootObject();
    // Each comma-separated name in turn; E_FAIL at the first name no pass has.
    virtual HRESULT BindRenderPasses(const char* names, IXUnknown* object);
    // Sets bit 0 of the primitive option byte.
    virtual HRESULT SetOptionBit(uint8_t flag);
    // The application's run begins.
    virtual HRESULT BeginRun();
    // The primitive system the HUD and UI draw through; kept without a reference.
    virtual void SetPrimitiveSystem(XPrimitiveSystem* system) { m_pPrimitiveSystem = system; }
    virtual XPrimitiveSystem* GetPrimitiveSystem() { return m_pPrimitiveSystem; }
    // The frame's scene script, referenced; the old one is released.
    virtual void SetSceneScript(SceneScript* script) { m_pSceneScript = script; }
    virtual SceneScript* GetSceneScript() { return m_pSceneScript.Get(); }

    bool IsInitialised() const { return m_initialised; }
    uint64_t GetCountA() const { return m_countA; }
    uint64_t GetCountB() const { return m_countB; }
    uint8_t GetPrimitiveOptions() const { return m_primitiveOptions; }
    uint32_t GetFrameCounter() const { return m_frameCounter; }
    // Frames handed to the window's present while the Metal device could show them.
    uint32_t GetPresentedFrames() const { return m_presentedFrames.load(std::memory_order_relaxed); }
    IXMetalWindow* GetWindow() const { return m_pWindow.Get(); }
    IXMetalRenderContext* GetRenderContext() const { return m_pContext.Get(); }
    float GetRenderTime() const { return m_renderTime; }
    const DisplayModeRecord& GetPendingDisplayMode() const { return m_pendingMode; }

    // The published render manager, no reference added; null when none exists.
    static XMetalRenderManager* GetInstance();
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    XMetalRenderManager();
    ~XMetalRenderManager() override;

private:
    // The screen, the window with its display (pointed at display 1, given the pending size)
    // and the render context given the window.
    void CreateDevice();
    void ReleaseDevice();

    bool m_initialised = false;
    bool m_begun = false;
    uint64_t m_countA = kDefaultCountA;
    uint64_t m_countB = kDefaultCountB;
    uint8_t m_settingsFlag = 0;
    uint8_t m_flagA = 0;
    uint8_t m_flagB = 0;
    uint8_t m_primitiveOptions = 0;
    DisplayModeRecord m_pendingMode;
    DisplayModeRecord m_currentMode;
    uint32_t m_frameCounter = 0;
    std::atomic<uint32_t> m_presentedFrames{0};
    float m_renderTime = 0.0f;
    HuxPtr<IXUnknown> m_pRoot;
    HuxPtr<IXMetalScreen> m_pScreen;
    HuxPtr<IXMetalWindow> m_pWindow;
    HuxPtr<IXMetalRenderContext> m_pContext;
    XPrimitiveSystem* m_pPrimitiveSystem = nullptr;
    HuxPtr<SceneScript> m_pSceneScript;
};
