/*
 * Builds, rebuilds and tears down the renderer's device objects, and keeps the scene script, layer
 * cameras, display modes and option bytes. Initialise stores the counts, calls CreateDevice, makes
 * the bound, scene and cull-sort actions and then gives the draw action its default states.
 * ChangeWindowMode runs ReleaseDevice and CreateDevice again between calls to the listeners. The
 * pending display mode becomes the current one inside CreateDevice, so it has to be set before
 * that runs. SetSceneScript swaps the script under the frame lock, or parks it while a frame is
 * under way.
 */
#include "XRender/XMetalRenderManager.h"
#include "XRender/effects/TransPfxBatch.h"

#include <atomic>
#include <algorithm>
#include <cstring>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "XRender/XRenderMake.h"
#include "XRender/XRenderModule.h"
#include "XRender/context/XMetalContext.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/resources/XMetalApiResourceManager.h"
#include "XRender/window/XMetalScreen.h"
#include "XRender/debugtext/XRM_DebugText.h"
#include "XRender/draw/threaded/XMetalDrawAction_Threaded.h"
#include "XRender/frame/XFrameSubmissions.h"
#include "XRender/frame/XRM_CullsortTask.h"
#include "XRender/window/XMetalWindow.h"
#include "XS/actions/camera/IXCamera.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/actions/bound/XBoundAction.h"
#include "XS/actions/cullsort/XCullSortAction.h"
#include "XS/actions/scene/XGatherSceneAction.h"
#include "XS/actions/scene/XScene.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XFillMode.h"
#include "XS/attributes/XIgnoreVertexAlpha.h"
#include "XS/attributes/XShadeMode.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XInteriorNode.h"
#include "XS/core/XSNew.h"

const CLSID CLSID_XMetalRenderManager = {
    0x8F2A6C13, 0x3D94, 0x4E0B, {0x96, 0x7C, 0x1B, 0xE5, 0x40, 0xA2, 0xD8, 0x3F}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XMetalRenderManager",
                                            0,
                                            sizeof(XMetalRenderManager),
                                            &CLSID_XMetalRenderManager,
                                            &g_XRenderModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
// Calls GetStaticClass during static initialisation. The record is a function-local static, so
// this call can build it whatever the order of the other initialisers.
HuxClassRegistrar s_registrar(XMetalRenderManager::GetStaticClass());

// Constant-initialised, so it already reads null before any dynamic initialiser runs. It holds no
// reference: the destructor has to take the pointer out again.
constinit std::atomic<XMetalRenderManager*> s_pInstance{nullptr};

} // namespace

HuxClass* XMetalRenderManager::GetStaticClass()
{
    // The record names itself as its second argument; its storage exists by then, so taking the
    // address inside its own initialiser is valid.
    static HuxClass record(&kDescriptor, &record, &XMetalRenderManager::Create);
    return &record;
}

IXUnknown* XMetalRenderManager::Create()
{
    // One per process: a later creation by class id answers the live one.
    if (XMetalRenderManager* live = GetInstance())
        return static_cast<IXTypedObject*>(live);
    // The constructor publishes the new object, which is what sends the next call into the branch
    // above.
    return static_cast<IXTypedObject*>(new XMetalRenderManager);
}

XMetalRenderManager* XMetalRenderManager::GetInstance()
{
    // Pairs with the release store in the constructor: a thread that sees the pointer also sees
    // the members initialised before it was published.
    return s_pInstance.load(std::memory_order_acquire);
}

// The primitive system starts with the default counts; CreateDevice passes it the ones Initialise
// settled on.
XMetalRenderManager::XMetalRenderManager()
    : m_primitives(static_cast<uint32_t>(kDefaultCountA), static_cast<uint32_t>(kDefaultCountB))
{
    HuxClass::AddInstance(GetStaticClass(), this);
    s_pInstance.store(this, std::memory_order_release);
}

XMetalRenderManager::~XMetalRenderManager()
{
    XMetalRenderManager* self = this;
    // Clears the pointer only while it still names this object, so another published instance
    // would stay. The expected value is a local because a failed exchange writes the value it
    // found into it.
    s_pInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    m_pDebugText.reset();
    // The primitives shut down before the device objects go, the same order as in Shutdown and
    // ChangeWindowMode.
    m_primitives.Shutdown();
    XFrameSubmissions::Main().Clear();
    // The pool is idle between frames: its tasks go first, then (as a member) the pool.
    DropTasks();
    m_listeners.clear();
    m_pPendingScript.Reset();
    // Takes the script itself, so it has to run before the Reset below can drop the last
    // reference.
    ReleasePassObjects(m_pSceneScript.Get());
    m_pSceneScript.Reset();
    ReleaseDevice();
    m_pCullSort.Reset();
    m_pGather.Reset();
    m_pModelCullSort.Reset();
    m_pScene.Reset();
    m_pBoundAction.Reset();
    m_pGraphicalResources.Reset();
}

// ---- life cycle -----------------------------------------------------------------------------

HRESULT XMetalRenderManager::Initialise(const HuxRenderSettings* settings, const uint8_t* resourceOptions,
                                        const uint8_t* cullOptions)
{
    if (settings != nullptr)
    {
        // A zero count picks its default on its own: CountA 0 with CountB 500 gives 199 and 500.
        // Null settings leave all three fields as they were.
        m_countA = settings->CountA != 0 ? settings->CountA : kDefaultCountA;
        m_countB = settings->CountB != 0 ? settings->CountB : kDefaultCountB;
        m_settingsFlag = settings->Flag;
    }
    if (resourceOptions != nullptr)
    {
        m_resourceOptions[0] = resourceOptions[0];
        m_resourceOptions[1] = resourceOptions[1];
    }
    // Null means 0 here, whereas null resource options above keep the two bytes already stored.
    m_cullOptions = cullOptions != nullptr ? *cullOptions : 0;
    // Has to follow the counts, which it hands to the primitive system, and precede
    // GiveDefaultStates, which needs the draw action made here.
    CreateDevice();
    m_pBoundAction = XRenderMakeByClassId<IXBoundAction>(XBoundAction::GetStaticClass(), &IID_IXBoundAction);
    m_pScene = XRenderMakeByClassId<IXScene>(XScene::GetStaticClass(), &IID_IXScene);
    m_pCullSort =
        XRenderMakeByClassId<IXCullSortAction>(XCullSortAction::GetStaticClass(), &IID_IXCullSortAction);
    if (m_pCullSort)
    {
        // Happens only if SetResourceManagers ran before Initialise; the graphical manager is
        // given the cull-sort action here.
        if (m_pGraphicalResources)
            m_pGraphicalResources->Initialise(m_pCullSort.Get(), m_resourceOptions);
        m_pCullSort->SetCullDegenerate(&m_cullOptions, 512);
    }
    GiveDefaultStates();
    // A failure is logged and no more: initialisation goes on and still answers S_OK.
    if (FAILED(TransPfxBatch::GetInstance()->CreateResources()))
        XRenderLog("render manager: the transparent-effects batch could not make its resources");
    m_initialised = true;
    XRenderLog("render manager: %u x %u, window mode %u, %llu layers, %llu primitives", m_currentMode.Width,
               m_currentMode.Height, m_currentMode.WindowMode, static_cast<unsigned long long>(m_countA),
               static_cast<unsigned long long>(m_countB));
    return S_OK;
}

void XMetalRenderManager::CreateDevice()
{
    // The screen comes first because the window makes its display from it.
    m_pScreen = XRenderMakeByClassId<IXMetalScreen>(XMetalScreen::GetStaticClass(), &IID_IXMetalScreen);
    m_pWindow = XRenderMakeByClassId<IXMetalWindow>(XMetalWindow::GetStaticClass(), &IID_IXMetalWindow);
    if (m_pWindow)
        m_pWindow->CreateDisplay(m_pScreen.Get(), m_pNativeView != nullptr
                                                      ? m_pNativeView
                                                      : HMetalDevice::GetInstance()->GetView());
    XDisplayManager* displays = XDisplayManager::GetInstance();
    if (XDisplayBase* first = displays->FindByName(nullptr); first != nullptr && m_pWindow)
    {
        m_pWindow->SetDisplayId(1);
        // Takes the pending size, not the current one, because m_currentMode is not updated until
        // further down.
        first->AssignSize(static_cast<float>(m_pendingMode.Width), static_cast<float>(m_pendingMode.Height));
    }
    m_pContext = XRenderMakeByClassId<IXMetalRenderContext>(XMetalContext::GetStaticClass(),
                                                            &IID_IXMetalRenderContext);
    if (m_pContext)
        m_pContext->SetWindow(m_pWindow.Get());
    m_pDrawAction = XRenderMakeByClassId<IXMetalDrawAction_Threaded>(
        XMetalDrawAction_Threaded::GetStaticClass(), &IID_IXMetalDrawAction_Threaded);
    // The action and the context are linked both ways, so both must exist. ReleaseDevice undoes
    // the context's side before it drops either.
    if (m_pDrawAction && m_pContext)
    {
        m_pDrawAction->SetRenderContext(m_pContext.Get());
        m_pContext->SetDrawAction(m_pDrawAction.Get());
    }
    // From here GetDisplayMode answers the new mode, and ChangeWindowMode passes it to
    // OnDisplayModeChanged.
    m_currentMode = m_pendingMode;
    if (m_pDrawAction)
        m_pDrawAction->BindDispatchTable();
    m_primitives.Initialise(static_cast<uint32_t>(m_countA), static_cast<uint32_t>(m_countB), m_settingsFlag);
    // The lambda captures this without a reference; the primitive system is a member, so it cannot
    // outlive the manager.
    m_primitives.SetModelSceneDrawer([this](XPrimitiveBatch&, SceneLayer& layer, HMetalRenderEncoder* encoder)
                                     { return DrawModelScene(layer, encoder); });
    // Each device creation points back at the manager's own system, replacing one given through
    // SetPrimitiveSystem.
    m_pPrimitiveSystem = &m_primitives;
}

void XMetalRenderManager::GiveDefaultStates()
{
    if (!m_pDrawAction)
        return;
    HuxPtr<XCullFace> cull = XSMakeByRecord<XCullFace>();
    HuxPtr<XShadeMode> shade = XSMakeByRecord<XShadeMode>();
    HuxPtr<XFillMode> fill = XSMakeByRecord<XFillMode>();
    HuxPtr<XIgnoreVertexAlpha> vertexAlpha = XSMakeByRecord<XIgnoreVertexAlpha>();
    // All or nothing: if one attribute cannot be made, the draw action gets none of the four.
    if (!cull || !shade || !fill || !vertexAlpha)
        return;
    // Each setter marks its attribute changed.
    cull->SetCullMode(2);
    shade->SetShadeMode(2);
    fill->SetFillMode(3);
    vertexAlpha->SetEnable(false);
    for (XAttribute* state :
         {static_cast<XAttribute*>(cull.Get()), static_cast<XAttribute*>(shade.Get()),
          static_cast<XAttribute*>(fill.Get()), static_cast<XAttribute*>(vertexAlpha.Get())})
        m_pDrawAction->AddStateAttribute(state);
    // With no image manager to share through, the four private attributes added above stay in use.
    if (m_pImageResources == nullptr)
        return;
    // Copied first: giving the shared instances replaces the list's entries.
    uint32_t count = 0;
    XAttribute* const* held = m_pDrawAction->GetStateAttributes(&count);
    // The copies hold references, so a state replaced in the draw action's list stays alive until
    // the loop is done with it.
    std::vector<HuxPtr<XAttribute>> defaults(held, held + count);
    for (const HuxPtr<XAttribute>& state : defaults)
    {
        // Marked before Share, so the attribute handed over already carries the mark. When Share
        // answers null, the list keeps the private one.
        state->SetDefaultMark(true);
        if (XAttribute* shared = m_pImageResources->Share(state.Get()))
            m_pDrawAction->AddStateAttribute(shared);
    }
}

HRESULT XMetalRenderManager::UpdateScene()
{
    // An existing scene is emptied in place, not remade, because the gather action is given its
    // scene just once, when it is made below.
    if (!m_pScene)
        m_pScene = XRenderMakeByClassId<IXScene>(XScene::GetStaticClass(), &IID_IXScene);
    else
        m_pScene->Clear();
    if (!m_pGather)
    {
        m_pGather = XRenderMakeByClassId<IXGatherSceneAction>(XGatherSceneAction::GetStaticClass(),
                                                              &IID_IXGatherSceneAction);
        if (m_pGather)
            m_pGather->SetScene(m_pScene.Get());
    }
    if (!m_pGather)
        return S_OK;
    // The root is optional: without a graphical manager or a root node, only the script's layer
    // groups are gathered.
    if (XInteriorNode* root = m_pGraphicalResources ? m_pGraphicalResources->GetRootNode() : nullptr)
        m_pGather->Apply(root);
    if (m_pSceneScript)
    {
        for (uint32_t i = 0; i < m_pSceneScript->GetLayerCount(); ++i)
        {
            if (XGroup* group = m_pSceneScript->GetLayer(i)->GetGroup())
                m_pGather->Apply(group);
        }
    }
    return S_OK;
}

void XMetalRenderManager::ReleaseDevice()
{
    // Cuts the context's link while both objects are alive, then releases in the reverse of
    // CreateDevice's order. A second call finds the pointers empty and does nothing, as when the
    // destructor follows Shutdown.
    if (m_pContext)
        m_pContext->SetDrawAction(nullptr);
    m_pDrawAction.Reset();
    m_pContext.Reset();
    m_pWindow.Reset();
    m_pScreen.Reset();
}

// Drops the device objects and the root but keeps the script, listeners, scene and cull-sort
// action, which the destructor releases.
HRESULT XMetalRenderManager::Shutdown()
{
    m_primitives.Shutdown();
    XFrameSubmissions::Main().Clear();
    ReleaseDevice();
    m_initialised = false;
    m_begun = false;
    m_pRoot.Reset();
    return S_OK;
}

HRESULT XMetalRenderManager::Reset()
{
    return S_OK;
}

HRESULT XMetalRenderManager::ChangeWindowMode(uint32_t windowMode)
{
    // Only the window mode changes; the pending width and height stay. Listeners hear three calls:
    // the pending mode before anything is released, the release, then the current mode after the
    // rebuild. The loops walk m_listeners directly, so a listener must not add or remove listeners
    // from inside these calls.
    m_pendingMode.WindowMode = windowMode;
    for (const HuxPtr<IXDisplayListener>& listener : m_listeners)
        listener->OnDisplayModeChanging(m_pendingMode);
    m_primitives.Shutdown();
    ReleaseDevice();
    for (const HuxPtr<IXDisplayListener>& listener : m_listeners)
        listener->OnDevicesReleased();
    CreateDevice();
    for (const HuxPtr<IXDisplayListener>& listener : m_listeners)
        listener->OnDisplayModeChanged(m_currentMode);
    return S_OK;
}

HRESULT XMetalRenderManager::Present()
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    // Only the count depends on the device and its view; the window is asked to present either
    // way. Relaxed order is enough because the counter publishes no other data.
    if (device->IsInitialised() && device->GetView() != nullptr)
        m_presentedFrames.fetch_add(1, std::memory_order_relaxed);
    return m_pWindow ? m_pWindow->Present() : S_OK;
}

// ---- display mode -----------------------------------------------------------------------------

HRESULT XMetalRenderManager::SetPendingDisplayMode(const DisplayModeRecord& mode)
{
    // Stored only; it takes effect at the next CreateDevice.
    m_pendingMode = mode;
    return S_OK;
}

HRESULT XMetalRenderManager::SetDisplayMode(const DisplayModeRecord& mode)
{
    // Lasts until the next CreateDevice, which overwrites it with the pending mode.
    m_currentMode = mode;
    return S_OK;
}

HRESULT XMetalRenderManager::GetDisplayMode(DisplayModeRecord* mode)
{
    if (mode == nullptr)
        return E_POINTER;
    *mode = m_currentMode;
    return S_OK;
}

HRESULT XMetalRenderManager::AddDisplayListener(IXDisplayListener* listener)
{
    if (listener == nullptr)
        return E_INVALIDARG;
    // Keeping one entry per listener means a single RemoveDisplayListener undoes any number of
    // adds.
    for (const HuxPtr<IXDisplayListener>& held : m_listeners)
    {
        if (held.Get() == listener)
            return S_OK;
    }
    m_listeners.emplace_back(listener);
    return S_OK;
}

HRESULT XMetalRenderManager::RemoveDisplayListener(IXDisplayListener* listener)
{
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
    {
        if (it->Get() == listener)
        {
            m_listeners.erase(it);
            return S_OK;
        }
    }
    // A positive HRESULT passes SUCCEEDED, so a caller who needs to know that the listener was
    // absent has to compare the value.
    return 1;
}

// ---- scene script, layers and cameras ---------------------------------------------------------

void XMetalRenderManager::SetSceneScript(SceneScript* script)
{
    // A frame on another thread (the render task's) ends first; on this one (a layer function)
    // the recursive lock is taken again.
    m_frameLock.Lock();
    // The frame under way walks the tasks and passes of the script it began with.
    if (m_inFrame)
    {
        // A later script handed over in the same frame replaces this one. The separate flag is
        // needed because null is a valid script to hand over and would otherwise look like nothing
        // pending.
        m_pPendingScript = script;
        m_scriptPending = true;
    }
    else
    {
        TakeSceneScript(script);
    }
    m_frameLock.Unlock();
}

void XMetalRenderManager::TakeSceneScript(SceneScript* script)
{
    if (script != m_pSceneScript.Get())
    {
        // The tasks point into the old script's passes and layers.
        DropTasks();
        // This reference keeps the old passes alive after the assignment below, until
        // ReleasePassObjects has been through them.
        const HuxPtr<SceneScript> old = m_pSceneScript;
        m_pSceneScript = script;
        ReleasePassObjects(old.Get());
        // The capture atlas is a pass of the old script: a capture made before the next frame
        // must already use the new one.
        if (m_pPrimitiveSystem != nullptr)
            m_pPrimitiveSystem->FollowSceneScript();
    }
    // Outside the comparison on purpose of reach: handing over the same script again still passes
    // it to a graphical manager set since.
    if (m_pGraphicalResources)
        m_pGraphicalResources->SetSceneScript(script);
}

HRESULT XMetalRenderManager::SetLayerCamera(const char* names, XCamera* camera)
{
    if (!m_pSceneScript || names == nullptr)
        return E_FAIL;
    const char* piece = names;
    // For "A:B,C:D" the loop copies "A:B" and calls itself; that copy has no comma, so the
    // recursion is one level deep. Then piece points at "C:D", no comma is left, and the lookup
    // after the loop handles it.
    for (const char* comma = std::strchr(piece, ','); comma != nullptr; comma = std::strchr(piece, ','))
    {
        // A piece longer than a layer name can be names no layer.
        const size_t length = static_cast<size_t>(comma - piece);
        if (length > kMaxLayerName)
            return E_FAIL;
        // A piece of 255 characters just fits with its terminator; one of 256 was refused above.
        char buffer[kMaxLayerName + 1];
        std::memcpy(buffer, piece, length);
        buffer[length] = '\0';
        const HRESULT hr = SetLayerCamera(buffer, camera);
        if (FAILED(hr))
            return hr;
        piece = comma + 1;
    }
    SceneLayer* layer = m_pSceneScript->FindLayer(piece);
    if (layer == nullptr)
        return E_FAIL;
    layer->SetCamera(camera);
    return S_OK;
}

HRESULT XMetalRenderManager::SetLayerSortModes(const char* name, uint32_t mode0, uint32_t mode1)
{
    if (!m_pSceneScript)
        return E_FAIL;
    SceneLayer* layer = name != nullptr ? m_pSceneScript->FindLayer(name) : nullptr;
    if (layer == nullptr || !m_pCullSort)
        return S_OK;
    // Each layer owns two neighbouring bins: layer index 3 sets bin 6 to mode0 and bin 7 to mode1.
    m_pCullSort->SetBinSortMode(2 * layer->GetIndex(), mode0);
    m_pCullSort->SetBinSortMode(2 * layer->GetIndex() + 1, mode1);
    return S_OK;
}

XCamera* XMetalRenderManager::GetLayerCamera(const char* name)
{
    SceneLayer* layer = m_pSceneScript && name != nullptr ? m_pSceneScript->FindLayer(name) : nullptr;
    return layer != nullptr ? layer->GetCamera() : nullptr;
}

IXUnknown* XMetalRenderManager::GetRootObject()
{
    return m_pRoot;
}

HRESULT XMetalRenderManager::BindRenderPasses(const char* names, IXUnknown* object)
{
    if (names == nullptr)
        return S_OK;
    IXCamera* camera = nullptr;
    if (object != nullptr &&
        SUCCEEDED(object->QueryInterface(&IID_IXCamera, reinterpret_cast<void**>(&camera))) &&
        camera != nullptr)
    {
        // The cast is unchecked, so the object behind IXCamera has to be an XCamera.
        // QueryInterface added a reference, which is released once the layers have been given the
        // camera.
        const HRESULT hr = SetLayerCamera(names, static_cast<XCamera*>(camera));
        camera->Release();
        return hr;
    }
    // Reached for a null object or one without a camera interface: the named layers are given a
    // null camera.
    return SetLayerCamera(names, nullptr);
}

// ---- resources -------------------------------------------------------------------------------

void XMetalRenderManager::SetResourceManagers(IXGraphicalResourceManager* graphical,
                                              IXResourceManager* images)
{
    m_pGraphicalResources = graphical;
    m_pImageResources = images;
}

// ---- actions, primitives, debug text ---------------------------------------------------------

HRESULT XMetalRenderManager::SetDrawAction(IXUnknown* action)
{
    // Emptied first, so an object without the interface leaves no draw action, still with S_OK.
    // Attach takes over the reference QueryInterface added instead of adding another.
    m_pDrawAction.Reset();
    IXMetalDrawAction_Threaded* threaded = nullptr;
    if (action != nullptr && SUCCEEDED(action->QueryInterface(&IID_IXMetalDrawAction_Threaded,
                                                              reinterpret_cast<void**>(&threaded))))
        m_pDrawAction.Attach(threaded);
    return S_OK;
}

HRESULT XMetalRenderManager::SetCullSortAction(IXCullSortAction* action)
{
    m_pCullSort = action;
    return S_OK;
}

XTextStream* XMetalRenderManager::CreateDebugText(const char* fontImageName)
{
    // The lambda captures this local pointer, not the manager, so a later SetResourceManagers does
    // not change where this loader looks.
    IXResourceManager* images = m_pImageResources;
    m_pDebugText =
        XRM_DebugText::Create(fontImageName,
                              [images](const char* name, XImage** out)
                              {
                                  *out = nullptr;
                                  return images != nullptr ? images->GetResource(name, out) : E_FAIL;
                              });
    // The option goes on even if no overlay was made; the null answer is what tells the caller.
    EnableDebugText(1);
    return m_pDebugText ? &m_pDebugText->GetWriter() : nullptr;
}

HRESULT XMetalRenderManager::EnableDebugText(uint8_t flag)
{
    // Clears the bit, then sets it if asked, leaving the others alone: from the initial 0x2, a
    // nonzero flag gives 0x3 and zero gives 0x2 again.
    m_options = static_cast<uint8_t>((m_options & ~kOption_DebugText) | (flag != 0 ? kOption_DebugText : 0));
    return S_OK;
}

// ---- options ----------------------------------------------------------------------------------

HRESULT XMetalRenderManager::SetRenderingPaused(uint8_t flag)
{
    m_paused = flag != 0 ? 1 : 0;
    return S_OK;
}

HRESULT XMetalRenderManager::SetOptionB(uint8_t flag, uint32_t)
{
    m_options = static_cast<uint8_t>((m_options & ~kOption_B) | (flag != 0 ? kOption_B : 0));
    return S_OK;
}

HRESULT XMetalRenderManager::SetOptionBit(uint8_t flag)
{
    // The same bit that SetPrimitiveOption changes for bit 0.
    m_primitiveOptions = static_cast<uint8_t>((m_primitiveOptions & ~1u) | (flag != 0 ? 1u : 0u));
    return S_OK;
}

void XMetalRenderManager::SetPrimitiveOption(uint32_t bit, uint8_t flag)
{
    // Bit 3 and bits above 4 are ignored without an error.
    if (bit > 4 || bit == 3)
        return;
    // Bit 4 gives mask 0x10, so options of 0x05 become 0x15 when it is switched on.
    const uint8_t mask = static_cast<uint8_t>(1u << bit);
    m_primitiveOptions = static_cast<uint8_t>((m_primitiveOptions & ~mask) | (flag != 0 ? mask : 0));
}

HRESULT XMetalRenderManager::CullSortHookA(uint32_t layer)
{
    // Passes the first bin of the layer's pair: layer 3 gives 6. CullSortHookB passes the same
    // number to the other hook.
    return m_pCullSort ? m_pCullSort->BinHook1(2 * layer) : S_OK;
}

HRESULT XMetalRenderManager::CullSortHookB(uint32_t layer)
{
    return m_pCullSort ? m_pCullSort->BinHook2(2 * layer) : S_OK;
}

HRESULT XMetalRenderManager::ReleaseApiResources()
{
    XMetalApiResourceManager* resources = XMetalApiResourceManager::PeekInstance();
    return resources != nullptr ? resources->ReleaseApiResources() : S_OK;
}

HRESULT XMetalRenderManager::SetNativeView(void* view)
{
    // Only CreateDevice reads it, so a window already made keeps its view until ChangeWindowMode
    // rebuilds it.
    m_pNativeView = view;
    return S_OK;
}

HRESULT XMetalRenderManager::BeginRun()
{
    m_begun = true;
    return S_OK;
}
