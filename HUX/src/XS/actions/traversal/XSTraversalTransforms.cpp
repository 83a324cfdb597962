// The default handlers of the transform cores: recompute "Matrix" from the components when the
// core's changed flag is set (clearing it), then hand the core to the action's XMatrix handler.
// They are the protected entries of the table, so every action runs them.
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/transforms/XFullPivotTransform.h"
#include "XS/transforms/XJointTransform.h"
#include "XS/transforms/XTransformCompose.h"
#include "XS/transforms/XViewPlaneAlignTransform.h"

namespace
{
template <class T, void (*Compose)(const T&, XMatrix43f&)>
HRESULT UpdateThenMatrix(XActionBase* action, XContainer* node)
{
    T* transform = static_cast<T*>(node);
    if (XSIsChanged(transform))
    {
        XSClearChanged(transform);
        XMatrix43f matrix;
        Compose(*transform, matrix);
        transform->SetMatrix(matrix);
    }
    return XSHandleAs(action, XMatrix::GetStaticClass(), node);
}
} // namespace

HRESULT XSTraverseTransform(XActionBase* action, XContainer* node)
{
    return UpdateThenMatrix<XTransform, &XComposeTransformMatrix>(action, node);
}

HRESULT XSTraversePivotTransform(XActionBase* action, XContainer* node)
{
    return UpdateThenMatrix<XPivotTransform, &XComposePivotTransformMatrix>(action, node);
}

HRESULT XSTraverseFullPivotTransform(XActionBase* action, XContainer* node)
{
    return UpdateThenMatrix<XFullPivotTransform, &XComposeFullPivotTransformMatrix>(action, node);
}

HRESULT XSTraverseJointTransform(XActionBase* action, XContainer* node)
{
    return UpdateThenMatrix<XJointTransform, &XComposeJointTransformMatrix>(action, node);
}

HRESULT XSTraverseViewPlaneAlignTransform(XActionBase* action, XContainer* node)
{
    return UpdateThenMatrix<XTransform, &XComposeTransformMatrix>(action, node);
}
