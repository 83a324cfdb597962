// The bound action's handlers of geometry: boxes of coordinate sets and vertex streams (float,
// or 16-bit scaled), the fixed box of interleaved sets, programmable shapes and their batches,
// and the de-quantisation scale a shader instance's "deQuantValues" uniform carries.
#include <cfloat>
#include <cstring>

#include "XS/actions/bound/XBoundAction.h"
#include "XS/actions/bound/XBoundHandlers.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSClassKind.h"
#include "XS/geometry/XInterleavedGeoSet.h"
#include "XS/progeometry/XPsGeoBatch.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsMultiShape.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformMatrix4f.h"
#include "XS/vertexsets/XCoord3fSet.h"
#include "XS/vertexsets/XCoord3sSet_1uScale.h"
#include "XS/vertexsets/XCoord3sSet_4fScale.h"
#include "XS/vertexsets/XCoord4fSet.h"

namespace
{
constexpr float kShortUnit = 1.0f / 32768.0f; // 2^-15
constexpr int32_t kFormatShort = 5122;
constexpr XBoundBox kFixedBox = {{-10000.0f, -10000.0f, -10000.0f}, {10000.0f, 10000.0f, 10000.0f}};

bool IsEmpty(const XBoundBox& box)
{
    return box.min.x > box.max.x;
}

// Grows the box to hold the point.
void Include(XBoundBox& box, float x, float y, float z)
{
    box.min = {x < box.min.x ? x : box.min.x, y < box.min.y ? y : box.min.y, z < box.min.z ? z : box.min.z};
    box.max = {x > box.max.x ? x : box.max.x, y > box.max.y ? y : box.max.y, z > box.max.z ? z : box.max.z};
}

// A box over count points decoded one by one, starting from the first point (not the empty
// box). No points give the empty box, so an empty set adds nothing.
template <class Decode> XBoundBox BoxFromFirst(uint32_t count, Decode decode)
{
    if (count == 0)
        return XNode::kEmptyBox;
    const XVector3f first = decode(0);
    XBoundBox box = {first, first};
    for (uint32_t i = 1; i < count; ++i)
    {
        const XVector3f p = decode(i);
        Include(box, p.x, p.y, p.z);
    }
    return box;
}

// A box over float points of stride floats, starting from the empty box.
XBoundBox FloatBox(const float* values, uint32_t count, uint32_t stride)
{
    XBoundBox box = XNode::kEmptyBox;
    for (uint32_t i = 0; i < count; ++i)
        Include(box, values[i * stride], values[i * stride + 1], values[i * stride + 2]);
    return box;
}

HRESULT UseCoordinateBox(XActionBase* base, const XBoundBox& box)
{
    XBoundAction* action = XBoundAction::Of(base);
    action->SetBoundBox(box);
    return action->ExpandTotalBox(box);
}

bool EndsWithPosition(const XString& name)
{
    constexpr uint32_t kLength = 8; // "Position"
    return name.GetLength() >= kLength &&
           std::strcmp(static_cast<const char*>(name) + name.GetLength() - kLength, "Position") == 0;
}

XPsVertexDataSet* PositionStream(const XPsGeoSet* set)
{
    IXSerializable* const* streams = set->m_vertexData.GetElementsAs<IXSerializable*>();
    for (uint32_t i = 0; i < set->m_vertexData.GetCount(); ++i)
    {
        XPsVertexDataSet* stream = XSCast<XPsVertexDataSet>(streams[i]);
        if (stream == nullptr)
            continue;
        if (stream->m_usageType == kPsVertexStreamUsage_Position ||
            (stream->m_usageType == kPsVertexStreamUsage_Unknown &&
             EndsWithPosition(stream->m_psParameterName)))
            return stream;
    }
    return nullptr;
}

// The stream's box in its own space: 16-bit components scaled by the de-quantisation scale,
// or floats; three or four components per vertex, the first three bounded.
XBoundBox StreamBox(const XPsVertexDataSet* stream, const float* scale)
{
    const int32_t dimensions = stream->m_dimensions;
    if (dimensions != 3 && dimensions != 4)
        return {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    const uint8_t* bytes = stream->m_data.GetElementsAs<uint8_t>();
    const uint32_t size = stream->m_data.GetCount();
    if (stream->m_format == kFormatShort)
    {
        const uint32_t stride = 2u * static_cast<uint32_t>(dimensions);
        return BoxFromFirst(size / stride,
                            [&](uint32_t i)
                            {
                                int16_t v[3];
                                std::memcpy(v, bytes + i * stride, sizeof v);
                                return XVector3f{scale[0] * static_cast<float>(v[0]) * kShortUnit,
                                                 scale[1] * static_cast<float>(v[1]) * kShortUnit,
                                                 scale[2] * static_cast<float>(v[2]) * kShortUnit};
                            });
    }
    const uint32_t stride = 4u * static_cast<uint32_t>(dimensions);
    XBoundBox box = XNode::kEmptyBox;
    for (uint32_t at = 0; at + stride <= size; at += stride)
    {
        float v[3];
        std::memcpy(v, bytes + at, sizeof v);
        Include(box, v[0], v[1], v[2]);
    }
    return box;
}

XVector3f Transform(const XMatrix43f& m, const XVector3f& p)
{
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// The box around the two corners moved by the matrix (only those two), kept within
// [FLT_MIN, FLT_MAX] the way every box scan is. An empty box stays empty: its corners are the
// float limits, and moving them would make a box over nearly all of space.
XBoundBox WorldBox(const XBoundBox& local, const XMatrix43f& matrix)
{
    if (IsEmpty(local))
        return XNode::kEmptyBox;
    const XVector3f a = Transform(matrix, local.min);
    const XVector3f b = Transform(matrix, local.max);
    XBoundBox box = {{FLT_MAX, FLT_MAX, FLT_MAX}, {FLT_MIN, FLT_MIN, FLT_MIN}};
    Include(box, a.x, a.y, a.z);
    Include(box, b.x, b.y, b.z);
    return box;
}
} // namespace

HRESULT XBoundGeoSet(XActionBase* base, XContainer* node)
{
    XBoundAction* action = XBoundAction::Of(base);
    auto* set = static_cast<XGeoSet*>(node);
    if (set->m_boundMode == kUpdateModeStatic)
        return action->SetBoundBox(set->m_boundBox);
    XSVisit(base, set->m_coordSet);
    action->ExpandTotalBox(*action->GetBoundBox());
    set->m_boundBox = *action->GetBoundBox();
    if (action->MarksStatic(IXBoundAction::kStaticGeometry))
        set->m_boundMode = kUpdateModeStatic;
    return S_OK;
}

HRESULT XBoundInterleavedGeoSet(XActionBase*, XContainer* node)
{
    // Its packed vertices are not read: a box large enough for any level stands in.
    static_cast<XInterleavedGeoSet*>(node)->m_boundBox = kFixedBox;
    return S_OK;
}

HRESULT XBoundCoord3sScaled(XActionBase* base, XContainer* node)
{
    auto* set = static_cast<XCoord3sSet_4fScale*>(node);
    return UseCoordinateBox(
        base, BoxFromFirst(set->m_coord.GetCount(), [set](uint32_t i) { return set->Decode(i); }));
}

HRESULT XBoundCoord3sFractional(XActionBase* base, XContainer* node)
{
    auto* set = static_cast<XCoord3sSet_1uScale*>(node);
    return UseCoordinateBox(
        base, BoxFromFirst(set->m_coord.GetCount(), [set](uint32_t i) { return set->Decode(i); }));
}

HRESULT XBoundCoord3f(XActionBase* base, XContainer* node)
{
    const auto& coords = static_cast<XCoord3fSet*>(node)->m_coord;
    return UseCoordinateBox(base, FloatBox(coords.GetElementsAs<float>(), coords.GetCount(), 3));
}

HRESULT XBoundCoord4f(XActionBase* base, XContainer* node)
{
    const auto& coords = static_cast<XCoord4fSet*>(node)->m_coord;
    return UseCoordinateBox(base, FloatBox(coords.GetElementsAs<float>(), coords.GetCount(), 4));
}

HRESULT XBoundDequantisationUniform(XActionBase* base, XContainer* node)
{
    const auto& uniforms = static_cast<XPsShaderInstance*>(node)->m_uniforms;
    IXSerializable* const* elements = uniforms.GetElementsAs<IXSerializable*>();
    for (uint32_t i = 0; i < uniforms.GetCount(); ++i)
    {
        XUniformInstance* instance = XSCast<XUniformInstance>(elements[i]);
        XUniformMatrix4f* uniform =
            instance != nullptr ? XSCast<XUniformMatrix4f>(instance->m_contents.Get()) : nullptr;
        if (uniform == nullptr || std::strcmp(uniform->m_name, "deQuantValues") != 0)
            continue;
        // The first column holds the per-axis scale; a later match wins.
        const XMatrix4f& m = uniform->m_value;
        XBoundAction::Of(base)->SetDequantisationScale(m.m[0][0], m.m[1][0], m.m[2][0]);
    }
    return S_OK;
}

HRESULT XBoundPsShape(XActionBase* base, XContainer* node)
{
    XBoundAction* action = XBoundAction::Of(base);
    auto* shape = static_cast<XPsShape*>(node);
    if (shape->m_boundMode == kUpdateModeStatic)
        return action->SetBoundSphere(shape->m_bounds);
    action->ResetDequantisationScale();
    action->SetCurrentShape(shape);
    XSVisit(base, shape->m_shader);
    const HRESULT hr = XSVisit(base, shape->m_geometry);
    shape->m_bounds = *action->GetBoundSphere();
    if (action->MarksStatic(IXBoundAction::kStaticShapes))
        shape->m_boundMode = kUpdateModeStatic;
    return hr;
}

HRESULT XBoundPsMultiShape(XActionBase* base, XContainer* node)
{
    const XSHeldArray batches(static_cast<XPsMultiShape*>(node)->m_batches);
    HRESULT last = S_OK;
    for (uint32_t i = 0; i < batches.GetCount(); ++i)
    {
        if (batches.Get(i) != nullptr)
            last = base->Dispatch(XContainer::FromSerializable(batches.Get(i)));
    }
    return last;
}

HRESULT XBoundPsGeoBatch(XActionBase* base, XContainer* node)
{
    return XSVisit(base, static_cast<XPsGeoBatch*>(node)->m_geometry);
}

HRESULT XBoundPsGeoSet(XActionBase* base, XContainer* node)
{
    XBoundAction* action = XBoundAction::Of(base);
    auto* set = static_cast<XPsGeoSet*>(node);
    if (set->m_boundMode == kUpdateModeStatic)
        return action->SetBoundBox(set->m_boundBox);
    const XPsVertexDataSet* stream = PositionStream(set);
    if (stream == nullptr)
        return S_OK;
    const XBoundBox local = StreamBox(stream, action->GetDequantisationScale());
    action->SetBoundBox(local);
    action->ExpandTotalBox(WorldBox(local, *action->GetMatrix()));
    if (action->MarksStatic(IXBoundAction::kStaticGeometry))
        set->m_boundMode = kUpdateModeStatic;
    return S_OK;
}

HRESULT XBoundNone(XActionBase*, XContainer*)
{
    return S_OK;
}
