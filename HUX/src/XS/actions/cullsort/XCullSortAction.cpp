/*
 * Registers the action's class with its table of handlers, creates and releases the storage an
 * action owns, and frames each walk of a graph. A walk starts from the state PreApply sets: no
 * group, the default light scope and an empty particle batch. During the walk, particle shapes can
 * be held back through AddToParticleBatch, and PostApply then files them together by key. The
 * default scope and the pools outlive a single walk, so PreApply only creates or restores what is
 * lacking.
 */
#include "XS/actions/cullsort/XCullSortAction.h"

#include <cstdlib>
#include <mutex>

#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XCtr/XContainerClass.h"
#include "XS/actions/camera/IXCamera.h"
#include "XS/actions/cullsort/XCullSortHandlers.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/core/XSModule.h"
#include "XS/exportdata/XPfxEffectBase.h"
#include "XS/exportdata/XPfxEmitterBase.h"
#include "XS/geometry/XGeometry.h"
#include "XS/lights/XLightScope.h"
#include "XS/lights/XPsLight.h"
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
#include "XS/selectors/XDisplayList.h"
#include "XS/selectors/XPlatformSelector.h"
#include "XS/selectors/XSwitch.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/skinning/XBone.h"
#include "XS/skinning/XSkin.h"
#include "XS/transforms/XMatrix.h"

const CLSID CLSID_XCullSortAction = {
    0x98384CCF, 0xEAE6, 0x4003, {0xAB, 0xDB, 0xC5, 0xC4, 0x02, 0xA1, 0xA7, 0xCE}};

namespace
{
constexpr uint32_t kPlain = kXActionMethod_Plain;

// In this order: an entry passes its handler down to the subclasses that have none of their
// own yet, and a later entry replaces what an earlier one passed down.
const XActionMethodEntry kCullSortMethods[] = {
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
    {&CLSID_XPsShape, &XCullSortPsShape, kPlain, 0},
    {&CLSID_XShape, &XCullSortShape, kPlain, 0},
    {&CLSID_XDetail, &XCullSortDetail, kPlain, 0},
    {&CLSID_XBone, &XCullSortBone, kPlain, 0},
    {&CLSID_XSkin, &XCullSortSkin, kPlain, 0},
    {&CLSID_XPsSkinShape, &XCullSortPsSkinShape, kPlain, 0},
    {&CLSID_XPsShaderInstance, &XCullSortShaderFold, kPlain, 0},
    {&CLSID_XBinSelector, &XSTraverseBinSelector, kPlain, 0},
    {&CLSID_XBinModifier, &XSTraverseBinModifier, kPlain, 0},
    {&CLSID_XLightScope, &XCullSortLightScope, kPlain, 0},
    {&CLSID_XPfxEffectBase, &XCullSortParticleEffect, kPlain, 0},
    {&CLSID_XPfxEmitterBase, &XCullSortParticleEmitter, kPlain, 0},
    {&CLSID_XPsLight, &XCullSortLight, kPlain, 0},
    {&CLSID_XPsParticleSet, &XCullSortParticleSet, kPlain, 0},
    {nullptr, nullptr, 0, 0},
};

// Constant initialisation makes the record ready before any dynamic initialiser runs, so the class
// object below can take its address whatever the order between source files.
constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XCullSortAction, "XCullSortAction_Methods", kCullSortMethods);
constexpr HuxClassDescriptor kDescriptor = {
    "XCullSortAction", 0, sizeof(XCullSortAction), &CLSID_XCullSortAction, &g_XSModule, 0, 0, 0, nullptr};
// Must stay above the registrar: objects of one source file are initialised in the order of their
// definition, and the registrar is handed this object's address.
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XCullSortAction>, &g_methods);
HuxClassRegistrar s_registrar(&g_class);

// The pooled matrix entries never join their classes' instance lists, so a re-indexing of the
// container classes reaches them only through here.
void OnContainerClassesReindexed()
{
    // The casts go down one base at a time and check nothing at run time. They hold because this
    // class object's instances are made by the factory for XCullSortAction.
    g_class.ForEachLiveInstance(
        [](HuxObjectBase* part)
        { static_cast<XCullSortAction*>(static_cast<XActionBase*>(part))->RefreshEntryClassIndexes(); });
}

void ConnectReindexReceiver()
{
    // However many actions are constructed, and on whichever threads, the receiver is connected
    // once. It is a free function that looks up the live actions when called, so no action has to
    // disconnect itself on destruction.
    static std::once_flag once;
    std::call_once(once, []
                   { XContainerClass::ContainerClassesReindexed().Connect(&OnContainerClassesReindexed); });
}
} // namespace

XActionClass* XCullSortAction::GetStaticClass()
{
    return &g_class;
}

XCullSortAction::XCullSortAction()
{
    ConnectReindexReceiver();
    // Out of memory leaves fewer bins or pools; filing and sorting then find nothing to use.
    for (uint32_t mode : {kBinSortMode_Key, kBinSortMode_DepthAscending})
        if (Bin* bin = NewBin(kFirstBinRoom))
        {
            // Bin 0 sorts by key and bin 1 by ascending depth, matching the initial targets {0,
            // 1}. That pairing relies on both bins having been made.
            bin->sortMode = mode;
            // A bin that could not be appended has no owner and would leak, so it is deleted at
            // once.
            if (!m_bins.Append(bin))
                DeleteBin(bin);
        }
    m_records.AddChunk();
    m_worldEntries.AddBlock();
    m_projectionEntries.AddBlock();
    m_viewEntries.AddBlock();
    SetDisplayListCount(1);
    m_pRefusedList = NewDisplayList();
}

XCullSortAction::~XCullSortAction()
{
    // The list holds counted references, and these have to be given up while the pointers are
    // still there; Free comes after the loop. The bins below follow the same order.
    for (XDisplayList* list : m_displayLists)
        list->Release();
    m_displayLists.Free();
    if (m_pRefusedList != nullptr)
        m_pRefusedList->Release();
    // This gives back the reference taken in EnsureDefaultScope. The pointer is null if no walk
    // ever ran or the scope could not be created.
    if (m_pDefaultScope != nullptr)
        m_pDefaultScope->Release();
    for (Bin* bin : m_bins)
        DeleteBin(bin);
    m_bins.Free();
    std::free(m_pEnabled);
    // The matrix and scope lists hold uncounted pointers, so only the arrays go and nothing is
    // released through them.
    m_matrices.Free();
    m_scopes.Free();
}

HRESULT XCullSortAction::Apply(XContainer* node)
{
    // Reset here and not in PreApply: each new Apply starts handing out display lists from the
    // first again.
    m_nextList = 0;
    return ApplyTo(this, node);
}

HRESULT XCullSortAction::PreApply(XContainer*)
{
    ResetWalk();
    SetCurrentGroup(nullptr);
    // Has to come before the current scope is set, since the first walk creates the default scope
    // here. If creation fails, the current scope is null for this walk.
    EnsureDefaultScope();
    m_pCurrentScope = m_pDefaultScope;
    m_entrySerial = 0xFFFFFFFFu;
    // Only the count is cleared. Old entries stay in the array and are overwritten whole,
    // including their placed mark, as new shapes arrive.
    m_particleCount = 0;
    return S_OK;
}

HRESULT XCullSortAction::PostApply(XContainer*)
{
    // Grouped by key in order of first appearance, each group in batch order.
    uint32_t placed = 0;
    // Each entry not yet placed opens a group and collects the later ones with its key. Shapes A,
    // B, C, D with keys 7, 3, 7, 3 come out as A, C, B, D. The inner loop can start at first
    // because everything before it is already placed.
    for (uint32_t first = 0; first < m_particleCount; ++first)
    {
        if (m_particles[first].placed != 0)
            continue;
        for (uint32_t i = first; i < m_particleCount; ++i)
            if (m_particles[i].placed == 0 && m_particles[i].key == m_particles[first].key)
            {
                // The mark lets an entry be placed once only, so the order array, as long as the
                // batch, cannot overflow.
                m_particles[i].placed = 1;
                m_particleOrder[placed++] = m_particles[i].shape;
            }
    }
    // With the state the walk ended in: the root matrix, the default scope, no range.
    const uint32_t bin = m_targets[0];
    // The whole batch goes to the bin that render-bin target 0 names at the end of the walk.
    for (uint32_t i = 0; i < placed; ++i)
        AddShape(bin, m_particleOrder[i]);
    return S_OK;
}

void XCullSortAction::AddToParticleBatch(XPsShape* shape, uint32_t key)
{
    // A full batch keeps the shapes it has and turns the new one away, which protects the fixed
    // array from a write past its end.
    if (m_particleCount == kParticleBatch)
    {
        ++m_droppedParticles;
        return;
    }
    // The placed mark must start at 0, or PostApply would pass over the shape.
    m_particles[m_particleCount++] = {shape, key, 0};
}

// Creates the scope on first need and keeps it for later walks. On failure nothing is changed, so
// the next PreApply tries again.
void XCullSortAction::EnsureDefaultScope()
{
    if (m_pDefaultScope == nullptr)
    {
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XLightScope);
        if (made == nullptr)
            return;
        m_pDefaultScope =
            static_cast<XLightScope*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
        // The action's own reference, held until the destructor releases it.
        m_pDefaultScope->AddRef();
        m_pDefaultScope->SetFlags(m_pDefaultScope->GetFlags() | kDefaultScopeFlag);
    }
    // Checked apart from the creation, because the scope can outlive the contents of the list.
    // Whenever the list is empty, the default scope goes in as entry 0.
    if (m_scopes.IsEmpty())
        m_scopes.Append(m_pDefaultScope);
}

void XCullSortAction::RefreshEntryClassIndexes()
{
    // Each pool gets the index of its own entry class, cut to 16 bits. A further pool would need
    // its line here, or its entries would keep an outdated index after a re-indexing.
    m_worldEntries.SetClassIndex(static_cast<uint16_t>(XMatrixEntry::GetStaticClass()->GetClassIndex()));
    m_projectionEntries.SetClassIndex(
        static_cast<uint16_t>(XProjectionMatrixEntry::GetStaticClass()->GetClassIndex()));
    m_viewEntries.SetClassIndex(static_cast<uint16_t>(XViewMatrixEntry::GetStaticClass()->GetClassIndex()));
}
