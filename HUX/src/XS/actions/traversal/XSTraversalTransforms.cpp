// The default handlers of the transform cores: recompute "Matrix" from the components when the
// core's changed flag is set (clearing it once the matrix is written), then hand the core to
// the action's XMatrix handler. They are the protected entries of the table, so every action
// runs them, and two walks of one graph on two threads may run them on one core at once.
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/transforms/XTransform.h"
#include "XS/transforms/XTransformCompose.h"

namespace
{
// The composition follows the core's class, whichever of the five entries reached it.
HRESULT UpdateThenMatrix(XActionBase* action, XContainer* node)
{
    XUpdateTransformMatrix(static_cast<XTransform*>(node));
    return XSHandleAs(action, XMatrix::GetStaticClass(), node);
}
} // namespace

HRESULT XSTraverseTransform(XActionBase* action, XContainer* node)
{
    return UpdateThenMatrix(action, node);
}

HRESULT XSTraversePivotTransform(XActionBase* action, XContainer* node)
{
    return UpdateThenMatrix(action, node);
}

HRESULT XSTraverseFullPivotTransform(XActionBase* action, XContainer* node)
{
    return UpdateThenMatrix(action, node);
}

HRESULT XSTraverseJointTransform(XActionBase* action, XContainer* node)
{
    return UpdateThenMatrix(action, node);
}

HRESULT XSTraverseViewPlaneAlignTransform(XActionBase* action, XContainer* node)
{
    return UpdateThenMatrix(action, node);
}
