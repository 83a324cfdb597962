/*
 * Copies, searches and recolours the node graph of a mesh. The copy hands a decision callback to a
 * clone action; the selector and tint entries each fill a WalkState on their own stack and pass it
 * to Run, which publishes it in t_walk for the handlers that the action calls. The plain actions
 * are cached in g_actions, built on first use and dropped when the user count returns to zero. The
 * tint walk writes into the geometry sets it meets, so it belongs on a graph copied with
 * kTintable.
 */
#include "Xrm/meshes/XMeshGraphWalks.h"

#include "XBase/Huxmo.h"
#include "XCtr/IXAction.h"
#include "XCtr/IXActionDispatchTable.h"
#include "XCtr/XAction.h"
#include "XS/actions/clone/IXConservativeCloneAction.h"
#include "XS/actions/clone/XConservativeCloneAction.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/core/XSClassKind.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/geometry/XInterleavedGeoSet.h"
#include "XS/nodes/XGroup.h"
#include "XS/selectors/XChildSelector.h"
#include "XS/skinning/XSkin.h"
#include "XS/skinning/XSkinShape.h"
#include "XS/textures/XTextureGen.h"
#include "XS/textures/XTextureMap.h"
#include "XS/transforms/XTransform.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "XS/vertexsets/XConstColorSet.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace
{
// Bit 24 of a geometry set's flag word: its colour set is its own.
constexpr uint32_t kOwnColourFlag = 0x01000000u;

// What the handler of the walk running on this thread fills.
struct WalkState
{
    std::vector<HuxPtr<XGroup>>* groups = nullptr;
    XConstColorSet* tint = nullptr;
};
// A handler gets just the action and the node, so its output travels through this pointer, which
// is null outside Run.
thread_local WalkState* t_walk = nullptr;

HRESULT CollectSelectorGroup(XActionBase* action, XContainer* node)
{
    auto* group = static_cast<XGroup*>(node);
    // Names beginning with '$' mark selectors the game drives itself.
    if (XSCast<XChildSelector>(group->m_core.Get()) != nullptr &&
        static_cast<const char*>(group->m_name)[0] != '$')
        t_walk->groups->emplace_back(group);
    // The handler has to go down into the children itself, or selectors nested below this group
    // would be missed. A group is therefore listed before the groups inside it.
    return XSTraverseGroup(action, node);
}

HRESULT TintGeoSet(XActionBase*, XContainer* node)
{
    auto* set = static_cast<XGeoSet*>(node);
    set->m_colorSet = static_cast<IXSerializable*>(t_walk->tint);
    // Just bit 24 is taken away: 0x01000005 becomes 0x00000005.
    set->SetFlags(set->GetFlags() & ~kOwnColourFlag);
    return S_OK;
}

enum Walk
{
    kSelectors,
    kTint,
    kWalkCount
};
HuxPtr<IXAction> g_actions[kWalkCount];
uint32_t g_users = 0;

HuxPtr<IXAction> MakeAction(std::initializer_list<std::pair<HuxClass*, XActionHandler>> handlers)
{
    HuxPtr<IXAction> action;
    if (IXUnknown* made = XAction::GetStaticClass()->CreateInstance())
        action = static_cast<IXAction*>(made);
    for (const auto& [record, handler] : handlers)
    {
        // A refused handler drops the action, and the null test then skips the remaining pairs, so
        // the caller gets an action with all its handlers or none.
        if (action != nullptr && FAILED(action->GetDispatchTable()->AddHandler(record, handler, 0)))
            action.Reset();
    }
    return action;
}

IXAction* ActionOf(Walk walk)
{
    // A failed build leaves null in the slot, so the next walk tries again.
    if (g_actions[walk] != nullptr)
        return g_actions[walk];
    switch (walk)
    {
    case kSelectors:
        g_actions[walk] = MakeAction({{XGroup::GetStaticClass(), &CollectSelectorGroup}});
        break;
    default:
        g_actions[walk] = MakeAction(
            {{XGeoSet::GetStaticClass(), &TintGeoSet}, {XInterleavedGeoSet::GetStaticClass(), &TintGeoSet}});
        break;
    }
    return g_actions[walk];
}

void Run(Walk walk, XContainer* root, WalkState* state)
{
    IXAction* action = root != nullptr ? ActionOf(walk) : nullptr;
    if (action == nullptr)
        return;
    // The previous state is put back afterwards, so a walk started from inside a handler does not
    // lose the state of the outer one.
    WalkState* outer = t_walk;
    t_walk = state;
    action->Apply(root);
    t_walk = outer;
}

bool IsKind(XContainer* object, HuxClass* record)
{
    return XSIsKindOf(object->GetClass(), record);
}
} // namespace

int32_t XMeshCopyDecision(XContainer* object, void* meshFlags)
{
    const uint16_t flags = *static_cast<const uint16_t*>(meshFlags);
    if (IsKind(object, XUniformFloat::GetStaticClass()) ||
        IsKind(object, XUniformVector4f::GetStaticClass()) || IsKind(object, XTransform::GetStaticClass()) ||
        IsKind(object, XSkinShape::GetStaticClass()) || IsKind(object, XSkin::GetStaticClass()))
        return 1;
    // Tinting replaces the colour set pointer inside a geometry set, so the instance needs its own
    // set. With flags 0x008 alone, constant colour sets stay shared; they are copied once 0x040 or
    // 0x080 is on.
    if ((flags & XMeshInstance::kTintable) != 0 && IsKind(object, XGeoSet::GetStaticClass()))
        return 1;
    if ((flags & (XMeshInstance::kAnimatedAlpha | XMeshInstance::kAnimatedColour)) != 0 &&
        IsKind(object, XConstColorSet::GetStaticClass()))
        return 1;
    if ((flags & XMeshInstance::kOwnTextureMaps) != 0 && IsKind(object, XTextureMap::GetStaticClass()))
        return 1;
    if ((flags & XMeshInstance::kAnimatedTextureGen) != 0 && IsKind(object, XTextureGen::GetStaticClass()))
        return 1;
    return 0;
}

HuxPtr<IXSerializable> XMeshCopyGraph(IXSerializable* graph, uint16_t meshFlags)
{
    HuxPtr<IXSerializable> copy;
    if (graph == nullptr)
        return copy;
    HuxPtr<IXConservativeCloneAction> clone;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XConservativeCloneAction, &IID_IXConservativeCloneAction,
                                           clone.ReceiveVoid());
    if (clone == nullptr)
        return copy;
    clone->SetCloneMode(1);
    // The callback reads the flags through the address of this by-value parameter, which stays
    // good because Apply runs before the function returns.
    clone->SetCloneCallback(&XMeshCopyDecision, &meshFlags);
    if (SUCCEEDED(clone->Apply(XContainer::FromSerializable(graph))) && clone->GetCloneResult() != nullptr)
        copy = static_cast<IXSerializable*>(clone->GetCloneResult());
    return copy;
}

void XMeshCollectSelectorGroups(XContainer* root, std::vector<HuxPtr<XGroup>>* groups)
{
    WalkState state;
    state.groups = groups;
    Run(kSelectors, root, &state);
}

void XMeshApplyTint(XContainer* root, XConstColorSet* tint)
{
    WalkState state;
    state.tint = tint;
    Run(kTint, root, &state);
}

void XMeshWalksAddUser()
{
    ++g_users;
}

void XMeshWalksRemoveUser()
{
    // The test for zero keeps a surplus call from wrapping the count round to 0xFFFFFFFF.
    if (g_users > 0 && --g_users == 0)
    {
        for (HuxPtr<IXAction>& action : g_actions)
            action.Reset();
    }
}
