/*
 * Walks a scene and passes each programmable shape to a submit callback together with its world
 * matrix, transform, depth and shader instance. The method table routes node classes to handlers,
 * and both Submit and SubmitProgrammable end in HandOn, which builds the placement. PreApply has
 * to run before each walk, since it copies the bin cameras' matrices and invalidates the matrix
 * cache. That state belongs to one action, whereas a shape's flags may be shared by several walks
 * and are written under striped locks.
 */
#include "XS/actions/cullsort/threaded/XThreadedCullSortAction.h"

#include <atomic>
#include <mutex>

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XMath/XMatrix4.h"
#include "XS/actions/camera/IXCamera.h"
#include "XS/actions/cullsort/XCullSortShapeSteps.h"
#include "XS/actions/cullsort/XCullSortHandlers.h"
#include "XS/actions/cullsort/threaded/XThreadedCullSortHandlers.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSIdentityMatrix.h"
#include "XS/core/XSModule.h"
#include "XS/exportdata/XPfxEffectBase.h"
#include "XS/exportdata/XPfxEmitterBase.h"
#include "XS/geometry/XGeometry.h"
#include "XS/lights/XLightScope.h"
#include "XS/nodes/XCore.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XNode.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsSkinShape.h"
#include "XS/selectors/XBinModifier.h"
#include "XS/selectors/XBinSelector.h"
#include "XS/selectors/XChildSelector.h"
#include "XS/selectors/XDetail.h"
#include "XS/selectors/XDetailSwitch.h"
#include "XS/selectors/XPlatformSelector.h"
#include "XS/selectors/XSwitch.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/skinning/XBone.h"
#include "XS/skinning/XSkin.h"
#include "XS/transforms/XMatrix.h"

const CLSID CLSID_XThreadedCullSortAction = {
    0x6BD6483B, 0x1A9A, 0x41B2, {0x9C, 0xEE, 0x5C, 0x69, 0xBE, 0x4B, 0x5A, 0x35}};

namespace
{
constexpr uint32_t kPlain = kXActionMethod_Plain;

// The cull-sort table with the threaded differences: shapes are handed on, light scopes only
// walk their group, particle effects and emitters are not walked, lights are plain nodes.
const XActionMethodEntry kThreadedMethods[] = {
    {&CLSID_XCore, &XSTraverseCore, kPlain, 0},
    {&CLSID_XChildSelector, &XSTraverseChildSelector, kPlain, 0},
    {&CLSID_XSwitch, &XSTraverseSwitch, kPlain, 0},
    {&CLSID_XNode, &XSTraverseNothing, kPlain, 0},
    {&CLSID_XGeometry, &XSTraverseNothing, kPlain, 0},
    {&CLSID_XPlatformSelector, &XSTraversePlatformSelector, kPlain, 0},
    {&CLSID_XDetailSwitch, &XCullSortDetailSwitch, kPlain, 0},
    {&CLSID_XMatrix, &XCullSortMatrix, kPlain, 0},
    {&CLSID_XInteriorNode, &XSTraverseInteriorNode, kPlain, 0},
    {&CLSID_XGroup, &XCullSortGroup, kPlain, 0},
    {&CLSID_XPsShape, &XThreadedCullSortPsShape, kPlain, 0},
    {&CLSID_XShape, &XThreadedCullSortShape, kPlain, 0},
    {&CLSID_XDetail, &XCullSortDetail, kPlain, 0},
    {&CLSID_XBone, &XCullSortBone, kPlain, 0},
    {&CLSID_XSkin, &XCullSortSkin, kPlain, 0},
    {&CLSID_XPsSkinShape, &XCullSortPsSkinShape, kPlain, 0},
    {&CLSID_XPsShaderInstance, &XCullSortShaderFold, kPlain, 0},
    {&CLSID_XBinSelector, &XSTraverseBinSelector, kPlain, 0},
    {&CLSID_XBinModifier, &XSTraverseBinModifier, kPlain, 0},
    {&CLSID_XLightScope, &XSTraverseCore, kPlain, 0},
    {&CLSID_XPfxEffectBase, &XSTraverseNothing, kPlain, 0},
    {&CLSID_XPfxEmitterBase, &XSTraverseNothing, kPlain, 0},
    {&CLSID_XPsParticleSet, &XCullSortParticleSet, kPlain, 0},
    {nullptr, nullptr, 0, 0},
};

// Constant-initialised, so the record is complete before any dynamic initialiser runs.
constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XThreadedCullSortAction, "XThreadedCullSortAction_Methods", kThreadedMethods);
constexpr HuxClassDescriptor kDescriptor = {"XThreadedCullSortAction",
                                            0,
                                            sizeof(XThreadedCullSortAction),
                                            &CLSID_XThreadedCullSortAction,
                                            &g_XSModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XThreadedCullSortAction>,
                     &g_methods);
// Placed after g_class because dynamic initialisers in one translation unit run in order of
// declaration.
HuxClassRegistrar s_registrar(&g_class);

// The locks of the shapes, one per stripe of shape addresses: walks of layers that share a
// shape would write its flags at once otherwise. A lock is taken only when a shape's flags must
// change (its first walk, or its shader's render bin changed), since every taking fetches a
// line that the other workers' walks wrote; handing a shape on writes nothing of it (the
// owner's submission picks the draw record of each placement itself). Each lock has a cache
// line of its own.
constexpr uint32_t kRecordLockStripes = 256;
struct alignas(64) RecordLockStripe
{
    std::mutex lock;
};
RecordLockStripe g_recordLocks[kRecordLockStripes];

std::mutex& RecordLock(const XPsShape* shape)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(shape);
    // Mixes two ranges of address bits: 0x10040 gives 0x401 ^ 0x4 = 0x405, which is stripe 5.
    // Shapes that land on the same stripe merely wait for each other, as no walk holds two of
    // these locks at once.
    return g_recordLocks[((address >> 6) ^ (address >> 14)) % kRecordLockStripes].lock;
}

void Hold(IXCamera*& slot, IXCamera* camera)
{
    // The new camera is referenced before the old one is released, so storing the camera already
    // in the slot cannot drop its last reference. A null camera just empties the slot.
    if (camera != nullptr)
        camera->AddRef();
    if (slot != nullptr)
        slot->Release();
    slot = camera;
}
} // namespace

XActionClass* XThreadedCullSortAction::GetStaticClass()
{
    return &g_class;
}

XThreadedCullSortAction::XThreadedCullSortAction()
{
    // Bin 0 sorts by shader key and bin 1, which takes the blended shapes, by depth.
    m_bins[0].sortMode = kBinSortMode_Key;
    m_bins[1].sortMode = kBinSortMode_DepthAscending;
    for (Bin& bin : m_bins)
    {
        bin.view = kXSIdentityMatrix4f;
        bin.projection = kXSIdentityMatrix4f;
        bin.viewProjection = kXSIdentityMatrix4f;
    }
}

XThreadedCullSortAction::~XThreadedCullSortAction()
{
    for (Bin& bin : m_bins)
    {
        Hold(bin.camera, nullptr);
        Hold(bin.previousCamera, nullptr);
    }
}

HRESULT XThreadedCullSortAction::PreApply(XContainer*)
{
    m_submitted = 0;
    ResetWalk();
    // A serial left from the previous walk could match one of this walk and bring back stale
    // matrices; this value forces the first shape to compute its own.
    m_matrixCache.serial = 0xFFFFFFFFu;
    SetCurrentGroup(nullptr);
    // Read once per walk: the cameras' matrices are the same for every shape of it.
    for (Bin& bin : m_bins)
    {
        bin.view = bin.camera != nullptr ? *bin.camera->GetViewMatrix() : kXSIdentityMatrix4f;
        bin.projection = bin.camera != nullptr ? *bin.camera->GetProjectionMatrix() : kXSIdentityMatrix4f;
        // View before projection, the same order HandOn uses for world, view and projection.
        XMatrix4::Multiply(bin.viewProjection, bin.view, bin.projection);
    }
    return S_OK;
}

HRESULT XThreadedCullSortAction::SetBinCamera(uint32_t bin, IXCamera* camera)
{
    if (bin >= kBins)
        return E_FAIL;
    // The bin keeps its own reference. Its matrices are copied in PreApply, so a camera set during
    // a walk counts from the next one.
    Hold(m_bins[bin].camera, camera);
    return S_OK;
}

HRESULT XThreadedCullSortAction::SetBinPairCamera(uint32_t binA, uint32_t binB, IXCamera* camera)
{
    // Both bins are tried whatever the first returns: with binA valid and binB out of range, binA
    // keeps the new camera and the call still returns E_FAIL.
    const HRESULT a = SetBinCamera(binA, camera);
    const HRESULT b = SetBinCamera(binB, camera);
    return FAILED(a) || FAILED(b) ? E_FAIL : S_OK;
}

IXCamera* XThreadedCullSortAction::GetBinCamera(uint32_t bin)
{
    // The pointer is borrowed; no reference is added for the caller.
    return bin < kBins ? m_bins[bin].camera : nullptr;
}

HRESULT XThreadedCullSortAction::ResetBins()
{
    // Only the previous cameras are released; current cameras, sort modes and enabled flags stay.
    for (Bin& bin : m_bins)
        Hold(bin.previousCamera, nullptr);
    return S_OK;
}

HRESULT XThreadedCullSortAction::SetBinSortMode(uint32_t bin, uint32_t mode)
{
    if (bin >= kBins)
        return E_INVALIDARG;
    // The mode is stored unchecked. kBinSortMode_Closed makes HandOn drop whatever is sent to the
    // bin.
    m_bins[bin].sortMode = mode;
    return S_OK;
}

uint32_t XThreadedCullSortAction::GetBinSortMode(uint32_t bin)
{
    return bin < kBins ? m_bins[bin].sortMode : 0;
}

HRESULT XThreadedCullSortAction::DisableAllBins()
{
    for (Bin& bin : m_bins)
        bin.enabled = 0;
    return S_OK;
}

HRESULT XThreadedCullSortAction::EnableBin(uint32_t bin, uint8_t on)
{
    if (bin >= kBins)
        return E_INVALIDARG;
    m_bins[bin].enabled = on;
    return S_OK;
}

HRESULT XThreadedCullSortAction::EnableBinPair(uint32_t binA, uint32_t binB, uint8_t on)
{
    // Both indices are checked before either bin is written, so a failing call changes nothing.
    if (binA >= kBins || binB >= kBins)
        return E_INVALIDARG;
    m_bins[binA].enabled = on;
    m_bins[binB].enabled = on;
    return S_OK;
}

HRESULT XThreadedCullSortAction::SetName(const XString& name)
{
    m_name = name;
    return S_OK;
}

// A one-entry cache: a run of objects of one class costs a pointer comparison each. The ancestor
// is not part of the key, so each cache must be used with a single ancestor, which is why shader
// instances and skinned shapes have separate ones.
bool XThreadedCullSortAction::IsKind(KindCache& cache, const HuxClass* record, const HuxClass* ancestor)
{
    if (record != cache.record)
    {
        cache.record = record;
        cache.is = XSIsKindOf(record, ancestor);
    }
    return cache.is;
}

void XThreadedCullSortAction::PrepareMatrixCache()
{
    // The serial changes with every push and pop, so it names the current matrix within a walk.
    if (m_matrixCache.serial == GetMatrixSerial())
        return;
    m_matrixCache.serial = GetMatrixSerial();
    // The degenerate test runs once per matrix, and only when that culling is on. Clearing the
    // ready flags below leaves each bin's products to be computed when a shape first needs them.
    m_matrixCache.degenerate = CullsDegenerate() && IsDegenerate(GetCurrentMatrix()) ? 1 : 0;
    m_matrixCache.ready[0] = 0;
    m_matrixCache.ready[1] = 0;
}

void XThreadedCullSortAction::Submit(uint32_t bin, XContainer* node)
{
    XPsShape* shape = node != nullptr ? XSCast<XPsShape>(node) : nullptr;
    // Null nodes and shapes that are not programmable are ignored without an error.
    if (shape == nullptr)
        return;
    HandOn(bin, shape);
}

void XThreadedCullSortAction::SubmitProgrammable(XPsShape* shape)
{
    // Other walks may access the same flags at this moment, so each access here is atomic. Relaxed
    // order is enough because no other data is published through them.
    std::atomic_ref<uint32_t> flags(shape->m_flags);
    uint32_t now = flags.load(std::memory_order_relaxed);
    // The masked XOR is nonzero only if the render-bin bits of shape and shader differ, so a shape
    // already in step never takes the lock.
    if (const XShader* shader = XSCast<XShader>(shape->m_shader.Get());
        shader != nullptr && ((now ^ shader->m_flags) & kXCullSortRenderBinBits) != 0)
    {
        std::lock_guard<std::mutex> guard(RecordLock(shape));
        // The flags are loaded again under the lock; building on the first load could write back
        // bits that another walk has changed since.
        now = (flags.load(std::memory_order_relaxed) & ~kXCullSortRenderBinBits) |
              (shader->m_flags & kXCullSortRenderBinBits);
        flags.store(now, std::memory_order_relaxed);
    }
    // Render-bin value 1 goes to bin 1; values 0, 2 and 3 go to bin 0. The local copy is used, so
    // the choice matches the flags this walk saw or wrote.
    HandOn(XCullSortRenderBin(now) == 1 ? 1u : 0u, shape);
}

void XThreadedCullSortAction::HandOn(uint32_t binIndex, XPsShape* shape)
{
    // Keeps the index within the two cache entries: 2 becomes 0 and 3 becomes 1.
    const uint32_t b = binIndex & 1;
    const Bin& bin = m_bins[b];
    if (bin.sortMode == kBinSortMode_Closed || m_pSubmit == nullptr || m_pUserData == nullptr)
        return;
    // The placement is this walk's own: the owner decides which draw record takes it.
    XDrawPlacement placement;
    placement.world = GetCurrentMatrix();
    PrepareMatrixCache();
    if (m_matrixCache.degenerate != 0)
        return;
    IXSerializable* shader = shape->m_shader.Get();
    // The kind check guards the static_cast; a shape without a shader, or with another kind of
    // shader, is handed on with a null instance.
    placement.shaderInstance =
        shader != nullptr && IsKind(m_instanceKind, shader->GetClass(), XPsShaderInstance::GetStaticClass())
            ? static_cast<XPsShaderInstance*>(XContainer::FromSerializable(shader))
            : nullptr;
    if (IsKind(m_skinKind, shape->GetClass(), XPsSkinShape::GetStaticClass()))
    {
        // The bones already carry world matrices.
        placement.transform = bin.viewProjection;
        // The current matrix is left out of the depth as well, so the bounds are measured through
        // the view alone.
        placement.depth = DepthOf(bin.view, shape->m_bounds);
    }
    else
    {
        // Filled once per matrix and bin: ten unskinned shapes under one matrix in bin 0 share two
        // multiplications. World-view is kept apart from the full product because the depth is
        // taken before projection.
        if (m_matrixCache.ready[b] == 0)
        {
            XMatrix4::Multiply(m_matrixCache.worldView[b], placement.world, bin.view);
            XMatrix4::Multiply(m_matrixCache.transform[b], m_matrixCache.worldView[b], bin.projection);
            m_matrixCache.ready[b] = 1;
        }
        placement.depth = DepthOf(m_matrixCache.worldView[b], shape->m_bounds);
        placement.transform = m_matrixCache.transform[b];
    }
    // Set only when the callback returns nonzero, and then kept until the next PreApply.
    if (m_pSubmit(m_pUserData, shape, placement) != 0)
        m_submitted = 1;
}
