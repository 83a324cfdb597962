/*
 * Ties the Metal back end's context to the nodes and services around it. Construction obtains the
 * resource manager and then publishes the object in a static atomic pointer; destruction withdraws
 * that pointer first, then resets node caches and releases the registries last. Setting a render
 * target runs the callbacks of the target being left, stores the new one and describes it to the
 * pass as either a canvas or the display. The reset and invalidate calls don't rebuild anything
 * themselves: they walk the live instances of node classes and clear handles or mark nodes
 * changed.
 */
#include "XRender/context/XMetalContext.h"

#include <atomic>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "XRender/XRenderModule.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/resources/XMetalApiResourceManager.h"
#include "XRender/scenescript/ScenePass.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/progeometry/XPsGeoBatch.h"
#include "XS/progeometry/XPsMultiShape.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsSkinShape.h"
#include "XS/programs/XPsFragProg.h"
#include "XS/programs/XPsVertProg.h"
#include "XS/shaderinstances/XPsProxyTexture.h"

const CLSID CLSID_XMetalContext = {
    0x7CBB49EF, 0x7503, 0x4D90, {0xA4, 0x88, 0x51, 0xB3, 0xB4, 0x5B, 0xDF, 0xC4}};
const IID IID_IXRenderContext = {
    0x3F02BB5F, 0xB7E5, 0x4125, {0x9F, 0xDA, 0x09, 0x99, 0xFE, 0x18, 0x4B, 0x8F}};
const IID IID_IXMetalRenderContext = {
    0x9DE2B9DD, 0x40EC, 0x42BA, {0x9D, 0x8D, 0xD5, 0x37, 0x1F, 0x99, 0x93, 0x7C}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XMetalContext", 0, sizeof(XMetalContext), &CLSID_XMetalContext, &g_XRenderModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(XMetalContext::GetStaticClass());

// Both pointers are constant-initialised, so static initialisers in other translation units can
// already use them, whatever order they run in.
constinit std::atomic<XMetalContext*> s_pCurrent{nullptr};
constinit std::atomic<XMetalContext::StateForgetter> s_forget{nullptr};

// The Metal texture made for the image of a texture map, or null.
HMetalTexture* MetalTextureOf(const IXSerializable* buffer)
{
    // Each cast may fail: a buffer that isn't a texture map, or a map whose texture isn't an
    // image, ends as null here and the caller stores that null as the attachment.
    const XTextureMap* map = XSCast<XTextureMap>(const_cast<IXSerializable*>(buffer));
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    return image != nullptr ? static_cast<HMetalTexture*>(image->m_texture) : nullptr;
}

// Every live instance of T's own class (not its subclasses').
template <class T, class F> void ForEachLive(F&& visit)
{
    T::GetStaticClass()->ForEachLiveInstance(
        [&visit](HuxObjectBase* part)
        {
            if (T* node = XSCast<T>(static_cast<XContainer*>(part)))
                visit(node);
        });
}
} // namespace

HuxClass* XMetalContext::GetStaticClass()
{
    // Built on the first call rather than at load time, so the registrar above and any earlier
    // caller get a finished record.
    static HuxClass record(&kDescriptor, &record, &XMetalContext::Create);
    return &record;
}

IXUnknown* XMetalContext::Create()
{
    return static_cast<IXMetalRenderContext*>(new XMetalContext);
}

XMetalContext* XMetalContext::GetCurrent()
{
    return s_pCurrent.load(std::memory_order_acquire);
}

void XMetalContext::SetStateForgetter(StateForgetter forget)
{
    s_forget.store(forget, std::memory_order_release);
}

void XMetalContext::ForgetState(HuxClass* attributeClass)
{
    // The hook is loaded once into a local, so the pointer tested is the pointer called even if
    // another thread replaces it in between. With no hook set, the call does nothing.
    if (StateForgetter forget = s_forget.load(std::memory_order_acquire))
        forget(attributeClass);
}

XMetalContext::XMetalContext()
{
    HuxClass::AddInstance(GetStaticClass(), this);
    // QueryInterface hands over a reference that the destructor releases. If there is no such
    // singleton the member stays null, and registering API resources then answers E_FAIL.
    if (IXUnknown* manager = Huxmo::GetInstance()->GetSingleton(&CLSID_XMetalApiResourceManager))
        manager->QueryInterface(&IID_IXMetalApiResourceManager, reinterpret_cast<void**>(&m_pResources));
    // Published last, once the resource manager is in place; the release store pairs with the
    // acquire load in GetCurrent, so a thread that sees the pointer also sees those members. A
    // later context simply replaces an earlier one.
    s_pCurrent.store(this, std::memory_order_release);
}

void XMetalContext::OnLastRelease()
{
    if (m_pWindow && m_pResources != nullptr)
        m_pResources->ReleaseApiResources();
}

XMetalContext::~XMetalContext()
{
    XMetalContext* self = this;
    // Clears the pointer only if it still names this context. If A is made, then B, destroying A
    // leaves B current; a plain store of null would lose B.
    s_pCurrent.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    if (m_pResources != nullptr)
        m_pResources->Release();
    m_pResources = nullptr;
    m_pWindow.Reset();
    // No node may keep state that pointed into this context.
    ResetShapeCaches();
    InvalidateProxyTextures();
    // Must come before the registries are released, while the proxies they hold are still alive to
    // be marked.
    InvalidateUniformProxies();
    ReleaseRegistries();
}

HRESULT XMetalContext::SetWindow(IXMetalWindow* window)
{
    m_pWindow = window;
    return S_OK;
}

HRESULT XMetalContext::AddRenderTargetCallback(XRenderCanvas* target, RenderTargetCallback callback)
{
    // Entries are only ever added, so the five places are for the context's whole life. The target
    // is kept as a plain pointer that is compared and takes no reference.
    if (m_callbackCount >= kMaxRenderTargetCallbacks)
    {
        XRenderLogError("Metal render context: no room for a sixth render-target callback");
        return E_FAIL;
    }
    m_callbacks[m_callbackCount++] = Callback{target, callback};
    return S_OK;
}

HRESULT XMetalContext::SetRenderTarget(ScenePass* pass, XRenderCanvas* target)
{
    // Callbacks run before the member changes, so GetRenderTarget still answers the target being
    // left while they execute. They also run when the same target is set again.
    if (XRenderCanvas* current = GetRenderTarget())
    {
        for (uint32_t i = 0; i < m_callbackCount; ++i)
        {
            if (m_callbacks[i].target == current && m_callbacks[i].function != nullptr)
                m_callbacks[i].function(this);
        }
    }
    m_currentTarget = target;
    RenderTargetDesc* desc = pass != nullptr ? pass->GetRenderTargetDesc() : nullptr;
    // One buffer, colour or depth, is enough to count as a canvas; a target with neither takes the
    // display path below. A deferred canvas becomes the current target but leaves the flags and
    // the pass description untouched.
    if (target != nullptr && (target->m_colorBuffer || target->m_depthBuffer))
    {
        // A deferred canvas is laid out by the deferred renderer itself.
        if (target->m_isDefferedCanvas)
            return S_OK;
        m_canvasFlags = kCanvasTarget;
        if (desc != nullptr)
        {
            desc->ColourAttachmentCount = 1;
            // The canvas is drawn into, not the display.
            desc->UseDrawable = 0;
            if (target->m_colorBuffer)
                desc->ColourTextures[0] = MetalTextureOf(target->m_colorBuffer.Get());
            if (target->m_depthBuffer)
            {
                desc->DepthTexture = MetalTextureOf(target->m_depthBuffer.Get());
                desc->DepthStoreAction = 1;
                desc->DepthLoadAction = 2;
            }
            else
            {
                // Reset explicitly, because a description used before could still name the depth
                // texture of an earlier canvas.
                desc->DepthTexture = nullptr;
                desc->DepthStoreAction = 0;
                desc->DepthLoadAction = 0;
            }
        }
        // Done even when no pass description was given, since the applied depth states concern the
        // encoder's later draws and not the description.
        if (!target->m_depthBuffer)
        {
            ForgetState(XZBufferWriteEnable::GetStaticClass());
            ForgetState(XDepthTest::GetStaticClass());
        }
        return S_OK;
    }
    m_canvasFlags = 0;
    // Set on every switch to the display and not cleared by any method of this class.
    m_drewToDisplay = 1;
    if (desc != nullptr)
    {
        desc->ColourAttachmentCount = 1;
        desc->UseDrawable = 1;
        desc->ColourStoreActions[0] = 1;
        desc->DepthStoreAction = 1;
    }
    ForgetState(XZBufferWriteEnable::GetStaticClass());
    return S_OK;
}

XDisplayBase* XMetalContext::GetDisplayObject()
{
    if (!m_pWindow)
        return nullptr;
    return XDisplayManager::GetInstance()->GetDisplay(m_pWindow->GetDisplayId());
}

XDisplayManager* XMetalContext::GetDisplayManager()
{
    return XDisplayManager::GetInstance();
}

HRESULT XMetalContext::RegisterApiResource(uint32_t kind, XContainer* node, HMetalRes* object)
{
    return m_pResources != nullptr ? m_pResources->RegisterApiResource(kind, node, object) : E_FAIL;
}

HRESULT XMetalContext::UnregisterApiResource(uint32_t kind, XContainer* node)
{
    return m_pResources != nullptr ? m_pResources->UnregisterApiResource(kind, node) : E_FAIL;
}

HRESULT XMetalContext::ResetShapeCaches()
{
    // The handles are reset class by class, so a further shape class with cached handles needs its
    // own line here.
    XPsShape::ResetLiveParameterHandles(XPsShape::GetStaticClass());
    XPsShape::ResetLiveParameterHandles(XPsSkinShape::GetStaticClass());
    XPsShape::ResetLiveParameterHandles(XPsMultiShape::GetStaticClass());
    ForEachLive<XPsGeoBatch>([](XPsGeoBatch* batch) { batch->m_apiHandle = 0; });
    return S_OK;
}

HRESULT XMetalContext::InvalidateProxyTextures()
{
    ForEachLive<XPsProxyTexture>([](XPsProxyTexture* texture) { XSMarkChanged(texture); });
    return S_OK;
}

HRESULT XMetalContext::InvalidateUniformProxies()
{
    ForEachLive<XUniformProxy>([](XUniformProxy* proxy) { XSMarkChanged(proxy); });
    return S_OK;
}

HRESULT XMetalContext::InvalidatePrograms()
{
    ForEachLive<XPsVertProg>([](XPsVertProg* program) { XSMarkChanged(program); });
    ForEachLive<XPsFragProg>([](XPsFragProg* program) { XSMarkChanged(program); });
    return S_OK;
}

HRESULT XMetalContext::ClearShapeMarks()
{
    // Shapes carry no draw mark yet: the draw that sets one clears it here.
    return S_OK;
}

HRESULT XMetalContext::InvalidateProxyTexturesAndShapeMarks()
{
    InvalidateProxyTextures();
    return ClearShapeMarks();
}

void XMetalContext::SetWorldSpaceDims(float a, float b, float c, float d)
{
    m_worldSpaceDims[0] = a;
    m_worldSpaceDims[1] = b;
    m_worldSpaceDims[2] = c;
    m_worldSpaceDims[3] = d;
}
