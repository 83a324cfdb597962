/*
 * Registers the action's class with the table that sends node classes to handlers, and keeps the
 * state those handlers pass to one another during a walk. PreApply empties that state. A geometry
 * handler then sets the current box, which also sets the current sphere, and an interior handler
 * reads that sphere after each child and merges it into its own. The total box gathers boxes along
 * the way, while the matrix follows the path down and is put back on the way up.
 */
#include "XS/actions/bound/XBoundAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XMath/XMathFunctions.h"
#include "XMath/XMatrix43.h"
#include "XS/actions/bound/XBoundHandlers.h"
#include "XS/core/XSModule.h"
#include "XS/gamegeometry/XDRBloodSet.h"
#include "XS/gamegeometry/XDRLightOverdrawSet.h"
#include "XS/gamegeometry/XDRLightSet.h"
#include "XS/gamegeometry/XDamageGeomSet.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/gamegeometry/XWaterGeomSet.h"
#include "XS/geometry/XFullScreenQuad.h"
#include "XS/geometry/XInterleavedGeoSet.h"
#include "XS/nodes/XCore.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XNode.h"
#include "XS/nodes/XShape.h"
#include "XS/nodes/XSkeletonRoot.h"
#include "XS/progeometry/XPsGeoBatch.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsMultiShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/skinning/XSkin.h"
#include "XS/transforms/XMatrix.h"
#include "XS/vertexsets/XCoord3fSet.h"
#include "XS/vertexsets/XCoord3sSet_1uScale.h"
#include "XS/vertexsets/XCoord3sSet_4fScale.h"
#include "XS/vertexsets/XCoord4fSet.h"

const IID IID_IXBoundAction = {0xFB589966, 0xD14B, 0x498E, {0x9F, 0x08, 0xBF, 0x52, 0x7D, 0xB7, 0x8D, 0xBB}};
const CLSID CLSID_XBoundAction = {
    0x9D01E37C, 0xD040, 0x400D, {0x9F, 0xB4, 0xF5, 0x74, 0xAF, 0x59, 0x38, 0x97}};

namespace
{
constexpr uint32_t kPlain = kXActionMethod_Plain;

// In this order: a later entry replaces what an earlier one passed down to its class.
const XActionMethodEntry kBoundMethods[] = {
    {&CLSID_XShape, &XBoundShape, kPlain, 0},
    {&CLSID_XInteriorNode, &XBoundInteriorNode, kPlain, 0},
    {&CLSID_XGeoSet, &XBoundGeoSet, kPlain, 0},
    {&CLSID_XInterleavedGeoSet, &XBoundInterleavedGeoSet, kPlain, 0},
    {&CLSID_XCoord3sSet_4fScale, &XBoundCoord3sScaled, kPlain, 0},
    {&CLSID_XCoord3sSet_1uScale, &XBoundCoord3sFractional, kPlain, 0},
    {&CLSID_XCoord3fSet, &XBoundCoord3f, kPlain, 0},
    {&CLSID_XCoord4fSet, &XBoundCoord4f, kPlain, 0},
    {&CLSID_XPsShaderInstance, &XBoundDequantisationUniform, kPlain, 0},
    {&CLSID_XPsShape, &XBoundPsShape, kPlain, 0},
    {&CLSID_XPsMultiShape, &XBoundPsMultiShape, kPlain, 0},
    {&CLSID_XPsGeoSet, &XBoundPsGeoSet, kPlain, 0},
    {&CLSID_XPsGeoBatch, &XBoundPsGeoBatch, kPlain, 0},
    {&CLSID_XGroup, &XBoundGroup, kPlain, 0},
    {&CLSID_XCore, &XBoundCore, kPlain, 0},
    {&CLSID_XMatrix, &XBoundMatrixCore, kPlain, 0},
    {&CLSID_XSkin, &XBoundSkin, kPlain, 0},
    {&CLSID_XFullScreenQuad, &XBoundNone, kPlain, 0},
    {&CLSID_XSkeletonRoot, &XBoundSkeletonRoot, kPlain, 0},
    {&CLSID_XDRLightSet, &XBoundNone, kPlain, 0},
    {&CLSID_XDRBloodSet, &XBoundNone, kPlain, 0},
    {&CLSID_XDRLightOverdrawSet, &XBoundNone, kPlain, 0},
    {&CLSID_XLandscapeGeomSet, &XBoundNone, kPlain, 0},
    {&CLSID_XDamageGeomSet, &XBoundNone, kPlain, 0},
    {&CLSID_XWaterGeomSet, &XBoundNone, kPlain, 0},
    {&CLSID_XGirderGeomSet, &XBoundNone, kPlain, 0},
    {nullptr, nullptr, 0, 0},
};

// Constant-initialised, so the record is complete before g_class, built at run time, takes its
// address.
constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XBoundAction, "XBoundAction_Methods", kBoundMethods);
constexpr HuxClassDescriptor kDescriptor = {
    "XBoundAction", 0, sizeof(XBoundAction), &CLSID_XBoundAction, &g_XSModule, 0, 0, 0, nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XBoundAction>, &g_methods);
// Must stay below g_class: objects in one file are constructed from top to bottom.
HuxClassRegistrar s_registrar(&g_class);

// Squared length of a matrix row, the image of one axis; comparing squares leaves a single square
// root for the caller.
float LengthSquared(const float* row)
{
    return row[0] * row[0] + row[1] * row[1] + row[2] * row[2];
}
} // namespace

XActionClass* XBoundAction::GetStaticClass()
{
    return &g_class;
}

XBoundAction::XBoundAction()
    : m_sphere(XNode::kEmptySphere), m_box(XNode::kEmptyBox), m_totalBox(XNode::kEmptyBox),
      m_matrix(XMatrix::kIdentity)
{
}

// The static flags and the recompute option are left as they are, so they carry over into the next
// walk.
HRESULT XBoundAction::PreApply(XContainer*)
{
    m_sphere = XNode::kEmptySphere;
    m_box = XNode::kEmptyBox;
    m_totalBox = XNode::kEmptyBox;
    m_matrix = XMatrix::kIdentity;
    ResetDequantisationScale();
    // The pointer is not counted, and XBoundSkin writes through it, so one left from an earlier
    // walk could point at a freed shape.
    m_pShape = nullptr;
    return S_OK;
}

// Bits combine: 0x9 marks geometry sets and interior nodes. Clearing a bit later does not turn
// nodes already marked static back to dynamic.
HRESULT XBoundAction::SetBoundFlags(uint32_t flags)
{
    m_staticFlags = flags;
    return S_OK;
}

// Moves only the sphere; m_box keeps its old value and space. With axis lengths 2, 1 and 1, the
// largest square is 4, so a radius of 3 becomes 6.
HRESULT XBoundAction::SetTransformedBoundSphere(const XBoundSphere& sphere, const XMatrix43f& matrix)
{
    const XBoundSphere source = sphere; // may be m_sphere itself
    const auto& m = matrix.m;
    const XVector3f& c = source.center;
    m_sphere.center = {c.x * m[0][0] + c.y * m[1][0] + c.z * m[2][0] + m[3][0],
                       c.x * m[0][1] + c.y * m[1][1] + c.z * m[2][1] + m[3][1],
                       c.x * m[0][2] + c.y * m[1][2] + c.z * m[2][2] + m[3][2]};
    float scale = LengthSquared(m[0]);
    if (LengthSquared(m[1]) > scale)
        scale = LengthSquared(m[1]);
    if (LengthSquared(m[2]) > scale)
        scale = LengthSquared(m[2]);
    // The tolerance applies to the squared length: an axis of 1.004 (square 1.008) keeps the
    // radius, one of 1.006 (square 1.012) scales it.
    const float off = scale - 1.0f;
    // Near-unit scales keep the radius exactly; an empty sphere's radius stays negative.
    m_sphere.radius = (off < 0.01f && off > -0.01f) ? source.radius : source.radius * XMath::Sqrt(scale);
    return S_OK;
}

// Among the handlers only XBoundGroup asks for this; static shapes and geometry sets still answer
// their stored bounds.
HRESULT XBoundAction::SetRecomputeStatic(uint32_t recompute)
{
    m_recomputeStatic = recompute;
    return S_OK;
}

HRESULT XBoundAction::SetBoundSphere(const XBoundSphere& sphere)
{
    m_sphere = sphere;
    // A negative radius would otherwise give an inverted box near the centre, which could still
    // stretch the total box. Radius 0 passes and gives a box of one point.
    if (sphere.radius < 0.0f)
    {
        m_box = XNode::kEmptyBox;
        return S_OK;
    }
    const XVector3f& c = sphere.center;
    const float r = sphere.radius;
    m_box = {{c.x - r, c.y - r, c.z - r}, {c.x + r, c.y + r, c.z + r}};
    return S_OK;
}

// The radius is half the diagonal: a box from (0, 0, 0) to (2, 4, 4) has diagonal 6, so centre (1,
// 2, 2) and radius 3. This does not undo SetBoundSphere: a unit sphere's cube comes back with
// radius about 1.73.
HRESULT XBoundAction::SetBoundBox(const XBoundBox& box)
{
    m_box = box;
    // Testing x alone recognises the empty box. Its corners are float limits, whose squared
    // extents would overflow to an infinite radius.
    if (box.min.x > box.max.x)
    {
        m_sphere.radius = -1.0f;
        return S_OK;
    }
    const XVector3f d = {box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z};
    m_sphere.center = {(box.min.x + box.max.x) / 2.0f, (box.min.y + box.max.y) / 2.0f,
                       (box.min.z + box.max.z) / 2.0f};
    m_sphere.radius = XMath::Sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / 2.0f;
    return S_OK;
}

// Does not apply m_matrix; XBoundPsGeoSet moves its box before calling. Adding the same box twice,
// as XBoundGeoSet may, changes nothing.
HRESULT XBoundAction::ExpandTotalBox(const XBoundBox& box)
{
    XBoundBox& t = m_totalBox;
    t.min = {box.min.x < t.min.x ? box.min.x : t.min.x, box.min.y < t.min.y ? box.min.y : t.min.y,
             box.min.z < t.min.z ? box.min.z : t.min.z};
    t.max = {box.max.x > t.max.x ? box.max.x : t.max.x, box.max.y > t.max.y ? box.max.y : t.max.y,
             box.max.z > t.max.z ? box.max.z : t.max.z};
    return S_OK;
}

HRESULT XBoundAction::ConcatMatrix(const XMatrix43f& matrix)
{
    // Copied because the product is written to m_matrix while the old value is still an operand.
    const XMatrix43f current = m_matrix;
    XMatrix43::Multiply(m_matrix, matrix, current);
    return S_OK;
}

// XBoundMatrixCore uses this to restore the matrix it saved before ConcatMatrix, even when a child
// fails, so siblings do not inherit the transform.
HRESULT XBoundAction::SetMatrix(const XMatrix43f& matrix)
{
    m_matrix = matrix;
    return S_OK;
}

// Used for 16-bit streams as scale * value / 32768: with scale 8, a stored 16384 decodes to 4. The
// fourth element is not set here.
void XBoundAction::SetDequantisationScale(float x, float y, float z)
{
    m_dequantisation[0] = x;
    m_dequantisation[1] = y;
    m_dequantisation[2] = z;
}

// XBoundPsShape calls this before visiting its shader, so a shape without the uniform does not
// decode with the previous shape's scale.
void XBoundAction::ResetDequantisationScale()
{
    for (float& value : m_dequantisation)
        value = 1.0f;
}
