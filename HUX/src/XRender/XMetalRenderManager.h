// XMetalRenderManager: the root object of the renderer, one per process, made through the
// object registry by the 3D application base. It owns the screen, the window with its physical
// display, the render context, the threaded draw action, the main cull-sort action and the
// Metal primitive system, and holds the scene script whose passes and layers every frame draws:
// threaded (one cull-sort task per pass and layer on its own pool, drawing on the calling
// thread) or single-threaded through display lists. The game reaches it through GetInstance.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XRender/DisplayModeRecord.h"
#include "XRender/XDeferredModeController.h"
#include "XRender/IXDisplayListener.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/draw/threaded/IXMetalDrawAction_Threaded.h"
#include "XRender/frame/XRM_CullsortPool.h"
#include "XRender/helpers/XDrawHelpers.h"
#include "XRender/primitives/metal/XMetalPrimitiveSystem.h"
#include "XRender/resources/XTextureRegistry.h"
#include "XRender/scenescript/SceneScript.h"
#include "XRender/window/IXMetalScreen.h"
#include "XRender/window/IXMetalWindow.h"
#include "XS/actions/IXCullSortAction.h"
#include "XS/actions/bound/IXBoundAction.h"
#include "XS/actions/scene/IXGatherSceneAction.h"
#include "XS/actions/scene/IXScene.h"
#include "XT/XTMutex.h"
#include "Xrm/IXGraphicalResourceManager.h"
#include "Xrm/images/IXResourceManager.h"

class HMetalRenderEncoder;
class HMetalTexture;
class IXCamera;
class XCamera;
class XDisplayBase;
class XImage;
class XPrimitiveSystem;
class XPsShape;
class XRM_CullsortTask;
class XRM_DebugText;
class XRenderCanvas;
class XTextStream;

extern const CLSID CLSID_XMetalRenderManager;

class XMetalRenderManager : public HuxObject<IXTypedObject, HUX::OnHeap>
{
public:
    // The primitive system's layers and capacity unless the initialisation settings say others.
    static constexpr uint64_t kDefaultCountA = 199;
    static constexpr uint64_t kDefaultCountB = 19999;
    // Option bits.
    static constexpr uint8_t kOption_DebugText = 0x1;
    static constexpr uint8_t kOption_B = 0x2;
    // Pool settings of the threaded frame.
    static constexpr const char* kPoolName = "Cullsort ThreadPool";
    static constexpr int32_t kPoolAffinity = -1;
    static constexpr int32_t kPoolPriority = 300;
    // Layer-name pieces of SetLayerCamera are at most this long.
    static constexpr uint32_t kMaxLayerName = 255;

    HUX_BEGIN_INTERFACE_TABLE(XMetalRenderManager)
    HUX_INTERFACE_ENTRY(IXTypedObject)
    HUX_END_INTERFACE_TABLE()
    HuxClass* GetClass() override { return GetStaticClass(); }

    // ---- life cycle ----
    // settings: two counts (0 keeps 199 and 19999) and a flag; the resource options (two bytes)
    // and the cull options (the cull-degenerate byte) may be null.
    virtual HRESULT Initialise(const HuxRenderSettings* settings, const uint8_t* resourceOptions,
                               const uint8_t* cullOptions);
    virtual HRESULT Shutdown();
    virtual HRESULT Reset();
    // Tells the listeners, rebuilds the devices in place and tells them again.
    virtual HRESULT ChangeWindowMode(uint32_t windowMode);
    virtual HRESULT Present();

    // ---- frames ----
    // The threaded frame; the layer range is not used (callers pass -1, -1).
    virtual HRESULT RenderFrame(int32_t firstLayer, int32_t lastLayer, float step);
    // The application's render task: the single-threaded frame over every layer.
    virtual HRESULT RenderFrameFromJob(int32_t firstLayer, int32_t lastLayer, float step);
    // The single-threaded frame over a layer range (-1: the first, or the last, layer).
    virtual HRESULT RenderLayers(int32_t firstLayer, int32_t lastLayer, float step);
    // Ticks the graphical resources, then RenderLayers over the one layer.
    virtual HRESULT UpdateAndRenderLayer(int32_t layer, float step);
    // Sorts the main cull-sort's enabled bins into a display list, draws it and the draw
    // action's bins; the apply's status.
    virtual HRESULT FlushMainBins();
    virtual HRESULT DrawLayerBins(SceneLayer* layer);
    virtual HRESULT DrawLayerPrimitives(ScenePass* pass, SceneLayer* layer);
    virtual HRESULT NotifyLayerDrawn() { return S_OK; }
    virtual HRESULT PrepareTaskDraw(XRM_CullsortTask* task);
    virtual HRESULT DrawTask(XRM_CullsortTask* task);
    virtual HRESULT DrawTaskPrimitives(XRM_CullsortTask* task);
    // The effects batch's drawing after a layer's bins (through the installed hook); 0.
    virtual HRESULT DrawTransparentEffects(HMetalRenderEncoder* encoder);
    // The primitive system's captured models: the layer (its scratch layer) culled with its
    // camera into the draw action's bins and drawn on the encoder. False without root, camera
    // or draw action.
    bool DrawModelScene(SceneLayer& layer, HMetalRenderEncoder* encoder);

    // ---- passes ----
    // The pass's render target from its canvas, made once (another pass's target of the same
    // canvas is shared).
    virtual HRESULT CreatePassCanvas(ScenePass* pass);
    virtual HRESULT PrepareCanvas(ScenePass* pass) { return CreatePassCanvas(pass); }
    virtual HRESULT OnCanvasCreated(XRenderCanvas*) { return S_OK; }
    // The pass's Metal render pass, command buffer and encoder for this frame; E_FAIL, with
    // nothing to draw into, when the device gives none.
    virtual HRESULT BeginPass(uint8_t enqueue, ScenePass* pass);
    virtual HRESULT EndPass(ScenePass* pass);
    // Null outside a frame's pass sweep.
    virtual ScenePass* GetCurrentPass() { return m_pCurrentPass; }

    // ---- display mode ----
    // Copied whole before Initialise.
    virtual HRESULT SetPendingDisplayMode(const DisplayModeRecord& mode);
    // Copied whole into the current mode; nothing is rebuilt.
    virtual HRESULT SetDisplayMode(const DisplayModeRecord& mode);
    virtual HRESULT GetDisplayMode(DisplayModeRecord* mode);
    // Referenced once however often it is added.
    virtual HRESULT AddDisplayListener(IXDisplayListener* listener);
    // 0, or 1 when the listener was not in the list.
    virtual HRESULT RemoveDisplayListener(IXDisplayListener* listener);

    // ---- scene script, layers and cameras ----
    // The frame's scene script, referenced (the old one released), also handed to the
    // graphical resource manager. A new script drops the tasks made for the old one, and the
    // device lets go of the old passes' Metal objects. Handed over during a frame (by a layer
    // function), it takes over when the frame ends.
    virtual void SetSceneScript(SceneScript* script);
    virtual SceneScript* GetSceneScript() { return m_pSceneScript.Get(); }
    // Comma-separated layer names ("Pass:Layer"); E_FAIL without a script or at the first name
    // no layer has (the names before it keep the camera).
    virtual HRESULT SetLayerCamera(const char* names, XCamera* camera);
    // A name no layer has changes nothing and answers 0; E_FAIL without a script.
    virtual HRESULT SetLayerSortModes(const char* name, uint32_t mode0, uint32_t mode1);
    virtual XCamera* GetLayerCamera(const char* name);
    // Gathers the cameras, lights and proxies of the resource manager's root and of every
    // layer's group into the scene (made, or emptied, first); 0.
    virtual HRESULT UpdateScene();
    virtual IXScene* GetScene() { return m_pScene.Get(); }
    // The graphical root the application keeps; null until the scene exists.
    virtual IXUnknown* GetRootObject();
    // The object's camera for each comma-separated layer name, as SetLayerCamera.
    virtual HRESULT BindRenderPasses(const char* names, IXUnknown* object);

    // ---- resources ----
    // The graphical resource manager (held) and the image resource manager (not held) the
    // renderer reaches through their interfaces; the application hands them over when it makes
    // the render manager. Either may be null.
    void SetResourceManagers(IXGraphicalResourceManager* graphical, IXResourceManager* images);
    IXGraphicalResourceManager* GetGraphicalResourceManager() { return m_pGraphicalResources.Get(); }
    // The named textures every scene may sample ("AmbientMap"); lives as long as the manager.
    XTextureRegistry* GetTextureRegistry() { return &m_textureRegistry; }

    // ---- actions, primitives, debug text ----
    // The object's threaded draw-action interface (none when it has none).
    virtual HRESULT SetDrawAction(IXUnknown* action);
    virtual IXMetalDrawAction_Threaded* GetDrawAction() { return m_pDrawAction.Get(); }
    virtual HRESULT SetCullSortAction(IXCullSortAction* action);
    virtual IXCullSortAction* GetCullSortAction() { return m_pCullSort.Get(); }
    // Kept without a reference.
    virtual void SetPrimitiveSystem(XPrimitiveSystem* system) { m_pPrimitiveSystem = system; }
    virtual XPrimitiveSystem* GetPrimitiveSystem() { return m_pPrimitiveSystem; }
    // The overlay with its font loaded by image name; also enables it. Answers its writer.
    virtual XTextStream* CreateDebugText(const char* fontImageName);
    virtual HRESULT EnableDebugText(uint8_t flag);
    virtual XRM_DebugText* GetDebugText() { return m_pDebugText.get(); }
    virtual IXMetalRenderContext* GetRenderContext() { return m_pContext.Get(); }

    // ---- lighting mode and depth context ----
    XDeferredModeController* GetDeferredController() { return &m_deferredMode; }
    // A clear of the depth target asked for by a layer function (mode 2: depth only): once the
    // layer's functions have run, the pass's later layers draw over a cleared depth, its colour
    // kept as drawn.
    void RequestDepthClear(uint32_t mode)
    {
        m_depthClearMode = mode;
        ++m_depthClears;
    }
    uint32_t GetDepthClearCount() const { return m_depthClears; }
    uint32_t GetDepthClearMode() const { return m_depthClearMode; }

    // ---- drawing helpers (helpers/XMetalRenderManagerHelpers.cpp) ----
    // Immediate primitives added to a primitive layer for this frame, as XDrawHelpers writes
    // them (colours: null for magenta, one RGBA, or four with kPrimitiveFlag_CornerColours; uv:
    // u left, v top, u right, v bottom); nothing before the primitive system exists or when the
    // layer is full.
    virtual void DrawRect(uint32_t layer, float x, float y, float width, float height, int32_t key, float degrees,
                          const float* colours, uint32_t flags);
    virtual void DrawRectAtDepth(uint32_t layer, float x, float y, float depth, float width, float height,
                                 float degrees, const float* colours, uint32_t flags);
    virtual void DrawTexturedRect(uint32_t layer, HMetalTexture* texture, float x, float y, float width,
                                  float height, int32_t key, float degrees, const float* colours, uint32_t flags);
    virtual void DrawTexturedRectAtDepth(uint32_t layer, HMetalTexture* texture, float x, float y, float depth,
                                         float width, float height, float degrees, const float* colours,
                                         uint32_t flags);
    virtual void DrawTexturedRectUV(uint32_t layer, HMetalTexture* texture, const float* uv, float x, float y,
                                    float width, float height, int32_t key, float degrees, const float* colours,
                                    uint32_t flags);
    virtual void DrawGlyph(uint32_t layer, HMetalTexture* texture, const float* uv, float x, float y, float width,
                           float height, int32_t key, float degrees, const float* colours, uint32_t flags,
                           const float* scissor);
    virtual void DrawLine(uint32_t layer, const float* from, const float* to, float width, int32_t key,
                          const float* colours, uint32_t flags);
    virtual void DrawCircle(uint32_t layer, const float* centre, uint32_t segments, float radius,
                            const float* colours, uint32_t flags);
    // A line for this frame on the script's layer of that name (colour RGBA; from and to: x, y,
    // z); nothing without a script, for a name it does not hold or before the primitive system.
    virtual void DrawDebugLine(const char* layerName, const float* from, const float* to, const float* colour,
                               float width);
    virtual void DrawSilhouette(uint32_t layer, HMetalTexture* texture, const float* effect, float x, float y,
                                float width, float height, int32_t key, float degrees, uint32_t flags,
                                const float* uv);
    virtual void DrawEffectQuad(uint32_t layer, HMetalTexture* texture, const float* uv, const float* colourA,
                                const float* colourB, int32_t key, const float* colours, uint32_t flags, float x,
                                float y, float width, float height, float degrees, float scalar0, float scalar1);
    // The screen camera of a width x height overlay layer; nothing without a camera or before
    // the primitive system exists.
    virtual void SetUpOrthographicCamera(IXCamera* camera, float width, float height);
    // A new "Full-screen quad" shape of the two programs found by name, sharing the manager's
    // three quad states; the pointer holds the caller's first reference.
    virtual HuxPtr<XPsShape> CreateFullScreenQuad(const char* vertexProgram, const char* fragmentProgram);
    // The window's pixels as a new image with one reference for the caller; null when the
    // window cannot say its size or read its pixels (the Metal window does neither).
    virtual XImage* CaptureScreen();

    // ---- options ----
    virtual HRESULT SetRenderingPaused(uint8_t flag);
    virtual uint8_t IsRenderingPaused() { return m_paused; }
    virtual HRESULT SetOptionB(uint8_t flag, uint32_t value);
    virtual bool GetOptionB() { return (m_options & kOption_B) != 0; }
    virtual void SetOptionC(uint8_t value) { m_optionC = value; }
    virtual uint8_t GetOptionC() { return m_optionC; }
    virtual uint8_t GetOptionD() { return 0; }
    virtual void SetOptionE(int32_t value) { m_optionE = value; }
    virtual int32_t GetOptionE() { return m_optionE; }
    virtual void ResetTime() { m_renderTime = 0.0f; }
    virtual float GetTime() { return m_renderTime; }
    // Sets bit 0 of the primitive option byte.
    virtual HRESULT SetOptionBit(uint8_t flag);
    // Bits 0 to 2 and 4 of the primitive option byte.
    virtual void SetPrimitiveOption(uint32_t bit, uint8_t flag);
    virtual bool GetPrimitiveOption(uint32_t bit) { return (m_primitiveOptions >> bit & 1u) != 0; }
    // The two bins of the layer go to the main cull-sort action's bin hooks.
    virtual HRESULT CullSortHookA(uint32_t layer);
    virtual HRESULT CullSortHookB(uint32_t layer);
    // The Metal API resource manager's release hook.
    virtual HRESULT ReleaseApiResources();
    // Handed to the next window device creation makes (the device's view when none).
    virtual HRESULT SetNativeView(void* view);
    // The application's run begins.
    virtual HRESULT BeginRun();

    // The layer-parameter value the scene's layers read: 1.0 in the front end, 0.0 in a match.
    void SetLayerParameter(float value) { m_layerParameter = value; }
    float GetLayerParameter() const { return m_layerParameter; }
    bool IsInitialised() const { return m_initialised; }
    uint64_t GetCountA() const { return m_countA; }
    uint64_t GetCountB() const { return m_countB; }
    uint8_t GetPrimitiveOptions() const { return m_primitiveOptions; }
    uint8_t GetOptions() const { return m_options; }
    uint32_t GetFrameCounter() const { return m_frameCounter; }
    // Frames handed to the window's present while the Metal device could show them.
    uint32_t GetPresentedFrames() const { return m_presentedFrames.load(std::memory_order_relaxed); }
    IXMetalWindow* GetWindow() const { return m_pWindow.Get(); }
    float GetRenderTime() const { return m_renderTime; }
    const DisplayModeRecord& GetPendingDisplayMode() const { return m_pendingMode; }
    XRM_CullsortPool& GetCullsortPool() { return m_pool; }
    uint32_t GetTaskCount() const { return static_cast<uint32_t>(m_tasks.size()); }
    XRM_CullsortTask* GetTask(uint32_t i) const { return m_tasks[i].get(); }
    uint32_t GetListenerCount() const { return static_cast<uint32_t>(m_listeners.size()); }
    XMetalPrimitiveSystem& GetOwnPrimitiveSystem() { return m_primitives; }

    // The published render manager, no reference added; null when none exists.
    static XMetalRenderManager* GetInstance();
    // The live render manager when one exists, else a new one (no reference added).
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    XMetalRenderManager();
    ~XMetalRenderManager() override;

private:
    // What a frame knows of its display.
    struct FrameDisplay
    {
        XDisplayBase* display = nullptr;
        int32_t id = 0;
        bool physical = true; // missing or not logical
    };
    // Passes begun this frame and not yet ended; one entry per pass of the script, reused.
    struct PassSweep
    {
        std::vector<uint8_t> open;
        // Per pass: its layers have something to draw this frame.
        std::vector<uint8_t> work;
        // Per target (the display, then each canvas by index): a pass drew into the canvas
        // since it was last cleared; kept from frame to frame.
        std::vector<uint8_t> drawn;
        // Per target, while the frame's passes are chosen: its first skipped clearing pass, and
        // whether its first begun pass was found.
        std::vector<int32_t> clearing;
        std::vector<uint8_t> decided;
        // The last begun pass drawing to the display: the debug text goes into it.
        int32_t overlayPass = -1;
    };

    // ---- devices (XMetalRenderManager.cpp) ----
    // The screen, the window with its display (display 1 given the pending size), the render
    // context, the threaded draw action and the primitive system.
    void CreateDevice();
    void ReleaseDevice();
    // The draw action's default culling, shading, fill and vertex-alpha states, exchanged for
    // the resource manager's shared instances of equal ones.
    void GiveDefaultStates();

    // ---- frames (frame/) ----
    FrameDisplay TakeFrameDisplay() const;
    // Before a frame rewrites anything: the work every earlier frame gave the GPU has completed.
    void WaitForEarlierFrames();
    static bool ShowsOn(const ScenePass* pass, const FrameDisplay& display);
    bool HasPendingPrimitives(const SceneLayer* layer);
    // Binds the pass's render target in the context; its status.
    HRESULT BindPassTarget(ScenePass* pass);
    void CallLayerFunctions(SceneLayer* layer);
    // The layer's pending primitives on the encoder, seen through the layer's camera, else the
    // pass's.
    void FlushLayerPrimitives(const ScenePass* pass, const SceneLayer* layer, HMetalRenderEncoder* encoder);
    void MakeTasks();
    // The tasks of the script go (the pool is idle): the next frame makes them again.
    void DropTasks();
    // SetSceneScript's work outside a frame.
    void TakeSceneScript(SceneScript* script);
    // The device lets go of the script's passes' Metal objects (the passes do not own them).
    static void ReleasePassObjects(SceneScript* script);
    // The frame's end: a script handed over during it takes over, and the draw actions' storage
    // for further placements grows where a frame wanted more.
    void EndFrame();
    void CullTasks(const FrameDisplay& display);
    void BeginPasses(const FrameDisplay& display);
    // A target's first skipped clearing pass is begun too when a later pass loads the target,
    // when no pass on the physical display is begun, or when nothing draws into a canvas that
    // was drawn into since its last clear.
    void ClearTargetsFirst(const FrameDisplay& display);
    // After the begin: which canvases hold more than their clear colour.
    void NoteTargetsDrawn();
    // The pass's slot in the sweep's per-target tables: 0 for the display, 1 + its canvas
    // index, -1 for a canvas index the script does not have.
    int32_t TargetSlot(const ScenePass* pass) const;
    void DrawTasks(const FrameDisplay& display);
    // Ends the pass if it is open this frame; the debug text's pass is left open for it.
    void EndOpenPass(int32_t passIndex, bool forOverlay = false);
    // The debug text can be drawn (its font loaded).
    bool HasOverlay() const;
    // The last enabled pass on the display that draws to the drawable; -1 for none.
    int32_t FindOverlayPass(const FrameDisplay& display) const;
    // The overlay into its pass (then ended), and the present.
    void FinishPhysicalFrame();
    void DrawOverlay(HMetalRenderEncoder* encoder);
    void DrawLayersSingle(ScenePass* pass, uint32_t lowest, uint32_t highest);
    // Shapes the main cull-sort filed in the bin this frame (0 for an action of another kind).
    uint32_t MainBinShapes(uint32_t bin);

    bool m_initialised = false;
    bool m_begun = false;
    uint64_t m_countA = kDefaultCountA;
    uint64_t m_countB = kDefaultCountB;
    uint8_t m_settingsFlag = 0;
    uint8_t m_resourceOptions[2] = {0, 0};
    uint8_t m_cullOptions = 0;
    uint8_t m_primitiveOptions = 0;
    uint8_t m_options = kOption_B;
    uint8_t m_paused = 0;
    uint8_t m_optionC = 1;
    int32_t m_optionE = 0;
    DisplayModeRecord m_pendingMode;
    DisplayModeRecord m_currentMode;
    uint32_t m_frameCounter = 0;
    std::atomic<uint32_t> m_presentedFrames{0};
    float m_renderTime = 0.0f;
    float m_layerParameter = 1.0f;
    HuxPtr<IXUnknown> m_pRoot;
    HuxPtr<IXGraphicalResourceManager> m_pGraphicalResources;
    IXResourceManager* m_pImageResources = nullptr;
    HuxPtr<IXMetalScreen> m_pScreen;
    HuxPtr<IXMetalWindow> m_pWindow;
    HuxPtr<IXMetalRenderContext> m_pContext;
    HuxPtr<IXMetalDrawAction_Threaded> m_pDrawAction;
    HuxPtr<IXCullSortAction> m_pCullSort;
    HuxPtr<IXBoundAction> m_pBoundAction;
    HuxPtr<IXScene> m_pScene;
    HuxPtr<IXGatherSceneAction> m_pGather;
    // Culls the primitive system's model scenes.
    HuxPtr<IXCullSortAction> m_pModelCullSort;
    XPrimitiveSystem* m_pPrimitiveSystem = nullptr;
    HuxPtr<SceneScript> m_pSceneScript;
    ScenePass* m_pCurrentPass = nullptr;
    std::unique_ptr<XRM_DebugText> m_pDebugText;
    // The states every full-screen quad the manager builds shares, made with the first.
    XDrawHelpers::XFullScreenQuadStates m_quadStates;
    std::vector<HuxPtr<IXDisplayListener>> m_listeners;
    XTMutex m_frameLock;
    XTMutex m_updateLock;
    XRM_CullsortPool m_pool;
    std::vector<std::unique_ptr<XRM_CullsortTask>> m_tasks;
    // The tasks exist for the current script (none may be left when it has no layers).
    bool m_tasksMade = false;
    // Set while a frame runs; a script handed over meanwhile waits in the pending one.
    bool m_inFrame = false;
    bool m_scriptPending = false;
    HuxPtr<SceneScript> m_pPendingScript;
    // Per task: the index of its pass in the script.
    std::vector<int32_t> m_taskPass;
    PassSweep m_sweep;
    // Shapes in the main cull-sort's bins enabled since the last flush.
    uint32_t m_pendingShapes = 0;
    XMetalPrimitiveSystem m_primitives;
    void* m_pNativeView = nullptr;
    XTextureRegistry m_textureRegistry;
    XDeferredModeController m_deferredMode;
    uint32_t m_depthClears = 0;
    uint32_t m_depthClearMode = 0;
};
