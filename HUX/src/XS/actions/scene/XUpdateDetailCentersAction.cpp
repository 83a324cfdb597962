/*
 * Gives each detail switch a centre taken from the shapes under it, in one walk that carries a
 * transform down and a shape centre back up. The hook before the walk refreshes the bounds and
 * sets the starting transform. The matrix handler swaps in its own product while its children run,
 * the shape handler overwrites the one remembered centre, and the switch handler reads that centre
 * after its children. All of this passes through the action object, so the result depends on the
 * visiting order.
 */
#include "XS/actions/scene/XUpdateDetailCentersAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XMath/XMatrix4.h"
#include "XS/actions/bound/XBoundAction.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSIdentityMatrix.h"
#include "XS/core/XSModule.h"
#include "XS/nodes/XShape.h"
#include "XS/selectors/XDetailSwitch.h"
#include "XS/transforms/XMatrix.h"

const IID IID_IXUpdateDetailCenters = {
    0x1F748CE4, 0xCF84, 0x4D81, {0x88, 0x1E, 0xB3, 0x28, 0x16, 0xF3, 0x41, 0x48}};
const CLSID CLSID_XUpdateDetailCentersAction = {
    0xFABB0069, 0xCB06, 0x4EC3, {0x9F, 0x67, 0x6B, 0xFA, 0x79, 0x17, 0xFD, 0xAC}};

namespace
{
// The children of the current group, stopping at the first failure, whose status is dropped:
// these handlers answer 0 whatever their children answer.
void VisitGroupChildren(XActionBase* base)
{
    XSVisitGroupChildren(base);
}

// The product lives in this call's stack frame and the action only points at it, so the pointer
// must be put back before returning. The core's matrix is the first operand and the outer one the
// second, matching the row vectors used for shape centres.
HRESULT DetailMatrix(XActionBase* base, XContainer* node)
{
    XUpdateDetailCentersAction* action = XUpdateDetailCentersAction::Of(base);
    const XMatrix4f* saved = action->GetCurrentMatrix();
    // Outside a walk's hooks there is no transform yet: the core starts from the identity.
    const XMatrix4f& outer = saved != nullptr ? *saved : kXSIdentityMatrix4f;
    XMatrix4f local;
    XMatrix4::Multiply43(local, static_cast<XMatrix*>(node)->m_matrix, outer);
    action->SetCurrentMatrix(&local);
    VisitGroupChildren(base);
    // Restored, null included, so that siblings visited next see the outer transform. A failing
    // child cannot skip this, because the visit returns no status.
    action->SetCurrentMatrix(saved);
    return S_OK;
}

HRESULT ShapeCentre(XActionBase* base, XContainer* node)
{
    XUpdateDetailCentersAction* action = XUpdateDetailCentersAction::Of(base);
    const XMatrix4f& m =
        action->GetCurrentMatrix() != nullptr ? *action->GetCurrentMatrix() : kXSIdentityMatrix4f;
    const XVector3f& c = static_cast<XShape*>(node)->m_bounds.center;
    // Row vector times matrix, with the translation in the fourth row. Under a pure move by (10,
    // 0, 0), a bound centre of (2, 3, 0) becomes (12, 3, 0). Each shape replaces the centre of the
    // one before it; nothing is averaged.
    action->SetLastCentre({c.x * m.m[0][0] + c.y * m.m[1][0] + c.z * m.m[2][0] + m.m[3][0],
                           c.x * m.m[0][1] + c.y * m.m[1][1] + c.z * m.m[2][1] + m.m[3][1],
                           c.x * m.m[0][2] + c.y * m.m[1][2] + c.z * m.m[2][2] + m.m[3][2]});
    return S_OK;
}

HRESULT DetailCentre(XActionBase* base, XContainer* node)
{
    XUpdateDetailCentersAction* action = XUpdateDetailCentersAction::Of(base);
    // Children go first because the shapes below set the centre read afterwards. Matrix cores
    // below have restored the transform by then, so it is again the one above this switch.
    VisitGroupChildren(base);
    // Until the action has met a shape there is no centre to give: the switch keeps its own.
    if (!action->HasLastCentre())
        return S_OK;
    const XMatrix4f& m =
        action->GetCurrentMatrix() != nullptr ? *action->GetCurrentMatrix() : kXSIdentityMatrix4f;
    const XVector3f& last = action->GetLastCentre();
    // Only the translation is taken off; rotation and scale stay in. A last centre of (12, 3, 0)
    // in a frame at (10, 0, 0) gives (2, 3, 0).
    static_cast<XDetailSwitch*>(node)->m_center = {last.x - m.m[3][0], last.y - m.m[3][1],
                                                   last.z - m.m[3][2]};
    return S_OK;
}

// Each handler casts its node to its row's class without a check, so the class and the function
// must change together.
const XActionMethodEntry kDetailMethods[] = {
    {&CLSID_XDetailSwitch, &DetailCentre, kXActionMethod_Plain, 0},
    {&CLSID_XMatrix, &DetailMatrix, kXActionMethod_Plain, 0},
    {&CLSID_XShape, &ShapeCentre, kXActionMethod_Plain, 0},
    {nullptr, nullptr, 0, 0},
};

constinit HuxComponentRecord g_methods = XActionMethodsRecord(
    &CLSID_XUpdateDetailCentersAction, "XUpdateDetailCentersAction_Methods", kDetailMethods);
constexpr HuxClassDescriptor kDescriptor = {"XUpdateDetailCentersAction",
                                            0,
                                            sizeof(XUpdateDetailCentersAction),
                                            &CLSID_XUpdateDetailCentersAction,
                                            &g_XSModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XUpdateDetailCentersAction>,
                     &g_methods);
HuxClassRegistrar s_registrar(&g_class);
} // namespace

XActionClass* XUpdateDetailCentersAction::GetStaticClass()
{
    return &g_class;
}

HRESULT XUpdateDetailCentersAction::PreApply(XContainer* node)
{
    // Every "Bounds" below the node is current before any centre is taken.
    HuxPtr<IXBoundAction> bound;
    // If the bound action cannot be made, the walk still runs on the bounds the shapes already
    // hold. The status of its Apply is dropped too.
    if (SUCCEEDED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBoundAction, &IID_IXBoundAction,
                                                         bound.ReceiveVoid())))
        bound->Apply(node);
    m_pMatrix = &kXSIdentityMatrix4f;
    return S_OK;
}

HRESULT XUpdateDetailCentersAction::PostApply(XContainer*)
{
    m_pMatrix = nullptr;
    return S_OK;
}

void XUpdateDetailCentersAction::SetLastCentre(const XVector3f& centre)
{
    m_lastCentre = centre;
    // The flag tells a real centre at the origin from no centre at all.
    m_hasLastCentre = true;
}
