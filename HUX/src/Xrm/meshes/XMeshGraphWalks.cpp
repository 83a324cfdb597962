#include "Xrm/meshes/XMeshGraphWalks.h"

#include <cstring>

#include "XCtr/IXAction.h"
#include "XCtr/IXActionDispatchTable.h"
#include "XCtr/XAction.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/core/XSClassKind.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/geometry/XInterleavedGeoSet.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/selectors/XChildSelector.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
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
    const char* name = nullptr;
    XPsShaderInstance* shader = nullptr;
    std::vector<XPsShape*>* shapes = nullptr;
};
thread_local WalkState* t_walk = nullptr;

HRESULT CollectSelectorGroup(XActionBase* action, XContainer* node)
{
    auto* group = static_cast<XGroup*>(node);
    // Names beginning with '$' mark selectors the game drives itself.
    if (XSCast<XChildSelector>(group->m_core.Get()) != nullptr &&
        static_cast<const char*>(group->m_name)[0] != '$')
        t_walk->groups->emplace_back(group);
    return XSTraverseGroup(action, node);
}

HRESULT TintGeoSet(XActionBase*, XContainer* node)
{
    auto* set = static_cast<XGeoSet*>(node);
    set->m_colorSet = static_cast<IXSerializable*>(t_walk->tint);
    set->SetFlags(set->GetFlags() & ~kOwnColourFlag);
    return S_OK;
}

HRESULT MatchShaderInstance(XActionBase* action, XContainer* node)
{
    auto* shader = static_cast<XPsShaderInstance*>(node);
    if (t_walk->shader == nullptr && std::strcmp(shader->m_name, t_walk->name) == 0)
        t_walk->shader = shader;
    return XSTraversePsShaderInstance(action, node);
}

HRESULT CollectPsShape(XActionBase* action, XContainer* node)
{
    t_walk->shapes->push_back(static_cast<XPsShape*>(node));
    return XSTraversePsShape(action, node);
}

enum Walk
{
    kSelectors,
    kTint,
    kShader,
    kShapes,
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
        if (action != nullptr && FAILED(action->GetDispatchTable()->AddHandler(record, handler, 0)))
            action.Reset();
    }
    return action;
}

IXAction* ActionOf(Walk walk)
{
    if (g_actions[walk] != nullptr)
        return g_actions[walk];
    switch (walk)
    {
    case kSelectors:
        g_actions[walk] = MakeAction({{XGroup::GetStaticClass(), &CollectSelectorGroup}});
        break;
    case kTint:
        g_actions[walk] = MakeAction(
            {{XGeoSet::GetStaticClass(), &TintGeoSet}, {XInterleavedGeoSet::GetStaticClass(), &TintGeoSet}});
        break;
    case kShader:
        g_actions[walk] = MakeAction({{XPsShaderInstance::GetStaticClass(), &MatchShaderInstance}});
        break;
    default:
        g_actions[walk] = MakeAction({{XPsShape::GetStaticClass(), &CollectPsShape}});
        break;
    }
    return g_actions[walk];
}

void Run(Walk walk, XContainer* root, WalkState* state)
{
    IXAction* action = root != nullptr ? ActionOf(walk) : nullptr;
    if (action == nullptr)
        return;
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

uint32_t XMeshCopyDecision(XContainer* object, void* meshFlags)
{
    const uint16_t flags = *static_cast<const uint16_t*>(meshFlags);
    if (IsKind(object, XUniformFloat::GetStaticClass()) ||
        IsKind(object, XUniformVector4f::GetStaticClass()) || IsKind(object, XTransform::GetStaticClass()) ||
        IsKind(object, XSkinShape::GetStaticClass()) || IsKind(object, XSkin::GetStaticClass()))
        return 1;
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

XPsShaderInstance* XMeshFindShaderInstance(XContainer* root, const char* name)
{
    WalkState state;
    state.name = name;
    Run(kShader, root, &state);
    return state.shader;
}

void XMeshCollectPsShapes(XContainer* root, std::vector<XPsShape*>* shapes)
{
    WalkState state;
    state.shapes = shapes;
    Run(kShapes, root, &state);
}

void XMeshWalksAddUser()
{
    ++g_users;
}

void XMeshWalksRemoveUser()
{
    if (g_users > 0 && --g_users == 0)
    {
        for (HuxPtr<IXAction>& action : g_actions)
            action.Reset();
    }
}
