#include "XS/actions/cullsort/threaded/XThreadedCullSortHandlers.h"

#include "XS/actions/cullsort/XCullSortShapeSteps.h"
#include "XS/actions/cullsort/threaded/XThreadedCullSortAction.h"
#include "XS/progeometry/XPsShape.h"

namespace
{
// Blended shapes go to bin 1, everything else to bin 0.
uint32_t BinOf(const XShape* shape)
{
    return XCullSortRenderBin(shape->m_flags) == 1 ? 1u : 0u;
}
} // namespace

HRESULT XThreadedCullSortPsShape(XActionBase* base, XContainer* node)
{
    XThreadedCullSortAction* action = XThreadedCullSortAction::Of(base);
    auto* shape = static_cast<XPsShape*>(node);
    if ((shape->GetFlags() & XCullSortActionBase::kHiddenFlag) != 0)
        return S_OK;
    // A particle-set geometry is the draw action's to fill; the walk leaves it alone.
    if (!shape->IsDrawnInPass(action->GetPassFilter()))
        return S_OK;
    XCullSortKeyFromShader(base, shape);
    action->SubmitProgrammable(shape);
    return S_OK;
}

HRESULT XThreadedCullSortShape(XActionBase* base, XContainer* node)
{
    auto* shape = static_cast<XShape*>(node);
    XCullSortKeyFromShader(base, shape);
    // Not a programmable shape: the submission drops it.
    XThreadedCullSortAction::Of(base)->Submit(BinOf(shape), shape);
    return S_OK;
}
