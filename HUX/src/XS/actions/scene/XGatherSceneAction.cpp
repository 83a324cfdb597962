/*
 * Collects cameras, lights and proxies with the transforms above them. PreApply sets the root and
 * empties the stack; GatherMatrix then pushes its core, dispatches the children and pops. The leaf
 * handlers go through Record, which passes the stack as it stands at that moment to the scene. The
 * stack is therefore the path from the root, outermost core first.
 */
#include "XS/actions/scene/XGatherSceneAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSModule.h"
#include "XS/effects/XSceneCamera.h"
#include "XS/lights/XLight.h"
#include "XS/nodes/XShape.h"
#include "XS/selectors/XProxy.h"
#include "XS/transforms/XMatrix.h"

const IID IID_IXGatherSceneAction = {
    0x03C0F649, 0x5F1A, 0x49C3, {0x97, 0xB6, 0x69, 0x0F, 0xEC, 0x80, 0xD9, 0xFC}};
const CLSID CLSID_XGatherSceneAction = {
    0x53C15C84, 0x9EA5, 0x4483, {0xB0, 0xFC, 0x94, 0x28, 0x12, 0xAC, 0x79, 0xCC}};

namespace
{
// A pointer to member lets one Record serve the three families; the call through it is still
// virtual.
typedef HRESULT (IXScene::*AddFunc)(XContainer*, XContainer*, XMatrix* const*, uint32_t);

// Records the node with the cores above it; without a scene there is nowhere to record.
void Record(XActionBase* base, XContainer* node, AddFunc add)
{
    XGatherSceneAction* action = XGatherSceneAction::Of(base);
    IXScene* scene = action->GetScene();
    if (scene == nullptr)
        return;
    // An empty stack is passed as null with count 0, which IXScene allows. The pointer refers to
    // the live stack, so the scene has to copy the path during the call, as XScene does.
    std::vector<XMatrix*>& stack = action->GetStack();
    (scene->*add)(node, action->GetRoot(), stack.empty() ? nullptr : stack.data(),
                  static_cast<uint32_t>(stack.size()));
}

// For a light under matrix B under matrix A, the stack is A, B when GatherLight runs. B is popped
// before A's next child is dispatched, so that child sees A alone.
HRESULT GatherMatrix(XActionBase* base, XContainer* node)
{
    std::vector<XMatrix*>& stack = XGatherSceneAction::Of(base)->GetStack();
    stack.push_back(static_cast<XMatrix*>(node));
    HRESULT last = S_OK;
    if (const XInteriorNode* group = XSCurrentGroup(base))
    {
        const XSHeldArray children(group->m_children);
        // A failing child ends the loop, so its later siblings are not visited and the failure
        // goes up to the caller.
        for (uint32_t i = 0; i < children.GetCount() && SUCCEEDED(last); ++i)
        {
            if (children.Get(i) != nullptr)
                last = base->Dispatch(XContainer::FromSerializable(children.Get(i)));
        }
    }
    // Reached on failure and without a group too, so each push has its pop. An early return above
    // would leave this core on the paths of nodes visited later.
    stack.pop_back();
    return last;
}

// Unlike a proxy, a camera is recorded even with no core above it; its path is then empty and its
// world matrix the identity.
HRESULT GatherCamera(XActionBase* base, XContainer* node)
{
    Record(base, node, &IXScene::AddCamera);
    return S_OK;
}

HRESULT GatherLight(XActionBase* base, XContainer* node)
{
    Record(base, node, &IXScene::AddLight);
    return S_OK;
}

HRESULT GatherProxy(XActionBase* base, XContainer* node)
{
    // A proxy stands for a placement: one with no core above it is not recorded.
    if (!XGatherSceneAction::Of(base)->GetStack().empty())
        Record(base, node, &IXScene::AddProxy);
    return S_OK;
}

// Answers success without dispatching anything, which is what keeps the walk out of the shape's
// contents.
HRESULT SkipShape(XActionBase*, XContainer*)
{
    return S_OK;
}

const XActionMethodEntry kGatherMethods[] = {
    {&CLSID_XMatrix, &GatherMatrix, kXActionMethod_Plain, 0},
    {&CLSID_XSceneCamera, &GatherCamera, kXActionMethod_Plain, 0},
    {&CLSID_XProxy, &GatherProxy, kXActionMethod_Plain, 0},
    {&CLSID_XShape, &SkipShape, kXActionMethod_Plain, 0},
    {&CLSID_XLight, &GatherLight, kXActionMethod_Plain, 0},
    {nullptr, nullptr, 0, 0},
};

constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XGatherSceneAction, "XGatherSceneAction_Methods", kGatherMethods);
constexpr HuxClassDescriptor kDescriptor = {"XGatherSceneAction",
                                            0,
                                            sizeof(XGatherSceneAction),
                                            &CLSID_XGatherSceneAction,
                                            &g_XSModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XGatherSceneAction>,
                     &g_methods);
HuxClassRegistrar s_registrar(&g_class);
} // namespace

XActionClass* XGatherSceneAction::GetStaticClass()
{
    return &g_class;
}

HRESULT XGatherSceneAction::PreApply(XContainer* node)
{
    m_stack.clear();
    // This address becomes part of the scene's keys, so later queries must pass the same root
    // pointer.
    m_pRoot = node;
    return S_OK;
}

// Null is accepted: the walk still runs, but Record returns early.
HRESULT XGatherSceneAction::SetScene(IXScene* scene)
{
    m_scene = scene;
    return S_OK;
}
