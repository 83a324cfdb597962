/*
 * Sets up a layer's draw action and supplies the values its draw-time uniforms read. The
 * constructor makes the companion and the first placement records, and the first PreApply ties the
 * bin set to this action and its context. SetBinCamera stores the camera in the bins, and
 * GetDrawValues combines it with the current record's matrices. The camera must be set after
 * ResetBins, which puts it back to the identity.
 */
#include "XRender/draw/threaded/XMetalDrawAction_Threaded.h"

#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "XCtr/XAction.h"
#include "XMath/XMatrix4.h"
#include "XRender/XRenderModule.h"
#include "XRender/draw/XMetalDrawAction.h"
#include "XRender/draw/threaded/handlers/XThreadedHandlers.h"
#include "XS/actions/states/XStateManager.h"
#include "XS/core/XSClassKind.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsSkinShape.h"

const IID IID_IXMetalDrawAction_Threaded = {
    0x3E1B7A52, 0x86C4, 0x4F0D, {0x9A, 0x2E, 0x51, 0xC7, 0x0B, 0xD3, 0x64, 0x18}};
const CLSID CLSID_XMetalDrawAction_Threaded = {
    0xB4C2590E, 0x1F7A, 0x4C63, {0x8E, 0x05, 0x7D, 0x9B, 0x21, 0xA6, 0x3C, 0xF0}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XMetalDrawAction_Threaded",
                                            0,
                                            sizeof(XMetalDrawAction_Threaded),
                                            &CLSID_XMetalDrawAction_Threaded,
                                            &g_XRenderModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XMetalDrawAction_Threaded>,
                     XThreadedDrawActionMethods());
// Declared after g_class because objects in one source file are constructed in order, and the
// registrar is given the class's address.
HuxClassRegistrar s_registrar(&g_class);
} // namespace

XActionClass* XMetalDrawAction_Threaded::GetStaticClass()
{
    return &g_class;
}

XMetalDrawAction_Threaded::XMetalDrawAction_Threaded() : m_projection(kXSIdentityMatrix4f)
{
    // Held, not attached: the companion, made next, is the action the state manager sends
    // through.
    m_stateManager = XStateManager::GetInstance();
    // By class id once the classes are registered, else straight from its record.
    Huxmo* registry = Huxmo::GetInstance();
    IXUnknown* made = registry->FindCreatableClass(&CLSID_XMetalDrawAction) != nullptr
                          ? registry->CreateInstance(&CLSID_XMetalDrawAction)
                          : XMetalDrawAction::GetStaticClass()->CreateInstance();
    // The interface query takes the one reference kept.
    IXMetalDrawAction* companion = nullptr;
    if (made != nullptr &&
        SUCCEEDED(made->QueryInterface(&IID_IXMetalDrawAction, reinterpret_cast<void**>(&companion))))
        m_companion.Attach(companion);
    // The companion stays null when creation or the query fails, so later uses test it too.
    if (m_companion)
        m_companion->BindDispatchTable();
    // Made once: the further placements of a frame take their records from here.
    XDrawReservePlacements(&m_bins, XDrawBinSet::kInitialPlacements);
}

XMetalDrawAction_Threaded::~XMetalDrawAction_Threaded()
{
    m_pEncoder = nullptr;
    m_companion.Reset();
}

// Only the first call does anything, because ResetBins leaves the initialised flag set. That call
// empties the lists, so shapes queued before it would be lost.
HRESULT XMetalDrawAction_Threaded::PreApply(XContainer*)
{
    if (m_bins.initialised != 0)
        return S_OK;
    m_bins.action = this;
    m_bins.context = m_context.Get();
    m_bins.incomingCounts[0] = m_bins.incomingCounts[1] = 0;
    m_bins.drawCounts[0] = m_bins.drawCounts[1] = 0;
    XDrawSetSortModes(&m_bins, 0, 1);
    m_bins.initialised = 1;
    return S_OK;
}

HRESULT XMetalDrawAction_Threaded::SetRenderContext(IXUnknown* context)
{
    const HRESULT hr = IXDrawActionImpl::SetRenderContext(context);
    // The bins hold a plain pointer that must follow a change of context; before the first
    // PreApply there is no need, as that call copies it.
    if (m_bins.initialised != 0)
        m_bins.context = m_context.Get();
    if (m_companion)
        m_companion->SetRenderContext(context);
    return hr;
}

HRESULT XMetalDrawAction_Threaded::ResetBins()
{
    // Clears the bin set's own encoder field but leaves m_pEncoder as it was.
    XDrawResetBinSet(&m_bins);
    return S_OK;
}

HRESULT XMetalDrawAction_Threaded::SetRenderEncoder(HMetalRenderEncoder* encoder)
{
    m_pEncoder = encoder;
    return S_OK;
}

HRESULT XMetalDrawAction_Threaded::SetBinCamera(const XMatrix4f& view, const XMatrix4f& projection)
{
    m_bins.view = view;
    XMatrix4::Invert(m_bins.viewInverse, view);
    m_bins.projection = projection;
    return S_OK;
}

const XUniformDrawValues* XMetalDrawAction_Threaded::GetDrawValues()
{
    const XDrawRecord* record = m_bins.current;
    // Tested before the cache, so no current record means null even while older values are still
    // marked valid.
    if (record == nullptr)
        return nullptr;
    // Several uniforms of one record share a single computation. The flag must be cleared whenever
    // the current record changes, or the next record would get the previous one's matrices.
    if (m_drawValuesValid)
        return &m_drawValues;
    XUniformDrawValues& values = m_drawValues;
    XMatrix4::Multiply(values.worldView, record->world, m_bins.view);
    // Already combined when the shape was queued, so m_bins.projection is not read here.
    values.worldViewProjection = record->transform;
    values.view = m_bins.view;
    values.viewInverse = m_bins.viewInverse;
    values.time = m_time;
    const float* dims = m_context != nullptr ? m_context->GetWorldSpaceDims() : nullptr;
    values.worldSpaceDims = dims != nullptr ? XVector4f{dims[0], dims[1], dims[2], dims[3]} : XVector4f{};
    const XPsSkinShape* skin = XSCast<XPsSkinShape>(record->shape);
    // Only a pointer is kept, so the skin's array must outlive the use of these values.
    values.boneTransforms = skin != nullptr ? skin->m_boneTransforms.GetElementsAs<uint8_t>() : nullptr;
    values.boneTransformBytes = skin != nullptr ? skin->m_boneTransforms.GetCount() : 0;
    m_drawValuesValid = true;
    return &values;
}
