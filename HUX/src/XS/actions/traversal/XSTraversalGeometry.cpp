// The default handlers of shapes and geometry sets.
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/geometry/XIndexedGeoSet.h"
#include "XS/geometry/XSlGeoSet.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsGeoBatch.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsMultiGeoSet.h"
#include "XS/progeometry/XPsMultiShape.h"
#include "XS/vertexsets/XMultiTexCoordSet.h"

namespace
{
// The attribute sets of a geometry set in visiting order; their statuses are not looked at.
// The binormal and tangent sets are not visited.
void VisitAttributeSets(XActionBase* action, const XGeoSet* set)
{
    XSVisit(action, set->m_coordSet);
    XSVisit(action, set->m_colorSet);
    XSVisit(action, set->m_normalSet);
    XSVisit(action, set->m_texCoordSet);
    XSVisit(action, set->m_weightSet);
}

} // namespace

// The shader is visited before the geometry, and its status is dropped: a failing shader does not
// keep the geometry from being visited, and the geometry's status is the result.
HRESULT XSTraverseShape(XActionBase* action, XContainer* node)
{
    auto* shape = static_cast<XShape*>(node);
    XSVisit(action, shape->m_shader);
    return XSVisit(action, shape->m_geometry);
}

HRESULT XSTraverseGeoSet(XActionBase* action, XContainer* node)
{
    VisitAttributeSets(action, static_cast<XGeoSet*>(node));
    return S_OK;
}

HRESULT XSTraverseIndexedGeoSet(XActionBase* action, XContainer* node)
{
    auto* set = static_cast<XIndexedGeoSet*>(node);
    // Without indices nothing of the set is drawn, so none of its parts is visited.
    if (set->m_indexSet.Get() == nullptr)
        return S_OK;
    // A failing index set ends the visit before the vertex sets; XSTraverseSlGeoSet and
    // XSTraversePsGeoSet carry on in that case.
    const HRESULT hr = XSVisit(action, set->m_indexSet);
    if (FAILED(hr))
        return hr;
    VisitAttributeSets(action, set);
    return S_OK;
}

HRESULT XSTraverseSlGeoSet(XActionBase* action, XContainer* node)
{
    auto* set = static_cast<XSlGeoSet*>(node);
    XSVisit(action, set->m_indexSet);
    XSVisitEachIgnoring(action, set->m_vertexData);
    return S_OK;
}

HRESULT XSTraverseFullScreenQuad(XActionBase*, XContainer*)
{
    // A shape with such a quad as its geometry passes this failure on as its own result.
    return E_FAIL;
}

HRESULT XSTraverseMultiTexCoordSet(XActionBase* action, XContainer* node)
{
    XSVisitEachIgnoring(action, static_cast<XMultiTexCoordSet*>(node)->m_texCoordSets);
    return S_OK;
}

HRESULT XSTraversePsShape(XActionBase* action, XContainer* node)
{
    auto* shape = static_cast<XPsShape*>(node);
    const HRESULT shader = XSVisit(action, shape->m_shader);
    // The geometry's status replaces the shader's: a failed shader followed by geometry that
    // succeeds gives success. The shader's status counts only when there is no geometry.
    return shape->m_geometry.Get() != nullptr ? XSVisit(action, shape->m_geometry) : shader;
}

HRESULT XSTraversePsMultiShape(XActionBase* action, XContainer* node)
{
    const XSHeldArray batches(static_cast<XPsMultiShape*>(node)->m_batches);
    HRESULT last = S_OK;
    for (uint32_t i = 0; i < batches.GetCount(); ++i)
    {
        // Null batches are skipped and leave the status alone. Later batches overwrite it, so a
        // failure followed by a success returns success; with no batches the result is S_OK.
        if (batches.Get(i) != nullptr)
            last = action->Dispatch(XContainer::FromSerializable(batches.Get(i)));
    }
    return last;
}

HRESULT XSTraversePsGeoSet(XActionBase* action, XContainer* node)
{
    auto* set = static_cast<XPsGeoSet*>(node);
    // Vertex data comes before the indices here, the reverse of XSTraverseSlGeoSet.
    XSVisitEachIgnoring(action, set->m_vertexData);
    XSVisit(action, set->m_indexSet);
    return S_OK;
}

HRESULT XSTraversePsGeoBatch(XActionBase* action, XContainer* node)
{
    auto* batch = static_cast<XPsGeoBatch*>(node);
    // The uniforms are visited ahead of the geometry they accompany, and their failures are not
    // reported; the geometry's status is the result.
    XSVisitEachIgnoring(action, batch->m_uniforms);
    return XSVisit(action, batch->m_geometry);
}

HRESULT XSTraversePsMultiGeoSet(XActionBase* action, XContainer* node)
{
    auto* multi = static_cast<XPsMultiGeoSet*>(node);
    const XSHeldArray sets(multi->m_geosets);
    // The index serves both the sets and their visibilities, so hidden sets are stepped over and
    // not removed. With three sets and two visibilities, the third is not visited.
    for (uint32_t i = 0; i < sets.GetCount(); ++i)
    {
        // A set past the end of "Visibilities" has no visibility and is not visited.
        if (multi->IsGeoSetVisible(i))
            XSVisit(action, sets.Get(i));
    }
    return S_OK;
}
