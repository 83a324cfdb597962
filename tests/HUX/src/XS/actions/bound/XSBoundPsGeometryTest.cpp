// The bound action over programmable geometry: the position stream found by usage or by name,
// 16-bit positions scaled by the shader's "deQuantValues" uniform, float positions, the world
// box the walk adds (two corners through the matrix), and streams too short to hold a vertex.
#include <cfloat>
#include <cstring>
#include <functional>

#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsMultiShape.h"
#include "XS/progeometry/XPsGeoBatch.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/transforms/XTransform.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformMatrix4f.h"
#include "HUX/src/XS/actions/bound/XSBoundTestSupport.h"

namespace
{
using namespace XSTest;

// Builds vertex streams from raw bytes, hangs them under programmable shapes and checks the box
// the bound action adds to its total and the sphere it leaves on the shape. Stream makes one
// stream, GeoSet collects streams, and PsShape joins them to a shader, which is given only where a
// scale is under test. Unlike the coordinate sets of ordinary geometry, these streams add a box
// already moved by the matrices above them, while the shape's sphere stays in local space.
constexpr int32_t kShort = 5122;
constexpr int32_t kFloat = 5126;

// The data is untyped and its size is in bytes, so one helper serves shorts, floats and streams
// cut off in the middle of a vertex.
HuxPtr<XPsVertexDataSet> Stream(const char* name, uint32_t usage, int32_t format, int32_t dimensions,
                                const void* data, size_t size)
{
    HuxPtr<XPsVertexDataSet> stream = Make<XPsVertexDataSet>();
    stream->m_psParameterName = name;
    stream->m_usageType = usage;
    stream->m_format = format;
    stream->m_dimensions = dimensions;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The vector copies the bytes, so the caller's array may be a local that is gone before the
    // walk runs.
    FillArray<uint8_t>(stream, "Data", std::vector<uint8_t>(bytes, bytes + size));
    return stream;
}

// Takes plain pointers, so results of Stream can be passed straight in: those temporaries live
// until the caller's whole expression ends, after the streams have been appended.
HuxPtr<XPsGeoSet> GeoSet(std::initializer_list<XPsVertexDataSet*> streams)
{
    HuxPtr<XPsGeoSet> set = Make<XPsGeoSet>();
    for (XPsVertexDataSet* stream : streams)
        Append(set.Get(), &XPsGeoSet::m_vertexData, stream);
    return set;
}

// A shader instance whose uniforms include "deQuantValues" with the scale in column 0.
HuxPtr<XPsShaderInstance> DequantisingShader(float x, float y, float z)
{
    HuxPtr<XPsShaderInstance> shader = Make<XPsShaderInstance>();
    for (const char* name : {"other", "deQuantValues"})
    {
        HuxPtr<XUniformMatrix4f> uniform = Make<XUniformMatrix4f>();
        uniform->m_name = name;
        // The decoy comes first and differs only in x. Taking its scale of 100 instead of the
        // named uniform's would make the box 50 times too wide when x is 2.
        uniform->m_value.m[0][0] = std::strcmp(name, "other") == 0 ? 100.0f : x;
        uniform->m_value.m[1][0] = y;
        uniform->m_value.m[2][0] = z;
        HuxPtr<XUniformInstance> instance = Make<XUniformInstance>();
        instance->m_contents = Ref(uniform);
        Append(shader.Get(), &XPsShaderInstance::m_uniforms, instance);
    }
    return shader;
}

HuxPtr<XPsShape> PsShape(XContainer* shader, XContainer* geometry)
{
    HuxPtr<XPsShape> shape = Make<XPsShape>();
    // A null shader is allowed and leaves the shape without one, which is enough for float
    // positions.
    shape->m_shader = shader != nullptr ? Ref(shader) : nullptr;
    shape->m_geometry = Ref(geometry);
    return shape;
}

const int16_t kShorts[] = {16384, -16384, 0, 7, -32768, 8192, 16384, 7}; // two vertices of four
const float kFloats[] = {1, 2, 3, -1, -2, -3};                           // two vertices of three

TEST(XSBoundPsGeometry, SixteenBitPositionsTakeTheShadersScale)
{
    // The position stream is second, so the search has to pass over a stream whose usage and name
    // do not match. Its fourth component, 7, must stay out of the box.
    HuxPtr<XPsGeoSet> set = GeoSet({Stream("uv", 8, kShort, 4, kShorts, sizeof kShorts),
                                    Stream("vPosition", 0, kShort, 4, kShorts, sizeof kShorts)});
    HuxPtr<XPsShape> shape = PsShape(DequantisingShader(2, 4, 8), set);
    HuxPtr<XTransform> place = Make<XTransform>();
    place->SetTranslate({10, 0, 0});
    HuxPtr<IXBoundAction> action = NewBoundAction();
    ASSERT_EQ(action->Apply(Group(place, {shape})), S_OK);

    // (2, 4, 8) x value x 2^-15, from the first vertex: (1, -2, 0) and (-2, 1, 4).
    // The local box (-2, -2, 0)-(1, 1, 4) gives the shape its sphere.
    ExpectSphere(shape->m_bounds, {{-0.5f, -0.5f, 2.0f}, XMath::Sqrt(9.0f + 9.0f + 16.0f) / 2.0f});
    // The translation of 10 is already in the x range: -2 + 10 = 8 and 1 + 10 = 11.
    ExpectBox(*action->GetTotalBox(), {{8, -2, 0}, {11, 1, 4}});
    // The set's own box is not written.
    ExpectBox(set->m_boundBox, XNode::kEmptyBox);
}

TEST(XSBoundPsGeometry, ThePositionStreamIsFoundByUsageOrByItsNamesEnd)
{
    // Usage 1 is enough under any name. With usage 0 the name decides and must end in "Position":
    // "PositionX" has it in the wrong place and "Positio" is a letter short. With usage 3 even a
    // matching name does not count.
    const struct
    {
        const char* name;
        uint32_t usage;
        bool found;
    } cases[] = {{"anything", 1, true},   {"vPosition", 0, true}, {"Position", 0, true},
                 {"PositionX", 0, false}, {"Positio", 0, false},  {"vPosition", 3, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HuxPtr<XPsShape> shape =
            PsShape(nullptr, GeoSet({Stream(c.name, c.usage, kFloat, 3, kFloats, sizeof kFloats)}));
        HuxPtr<IXBoundAction> action = NewBoundAction();
        ASSERT_EQ(action->Apply(shape), S_OK);
        // A shape with no position stream is not an error: the walk succeeds and the total box
        // stays empty.
        ExpectBox(*action->GetTotalBox(), c.found ? XBoundBox{{-1, -2, -3}, {1, 2, 3}} : XNode::kEmptyBox);
    }
}

TEST(XSBoundPsGeometry, StreamsOfEachLayoutGiveTheirBoxes)
{
    const int16_t oneShort[] = {100};
    const struct
    {
        const char* layout;
        int32_t format;
        int32_t dimensions;
        const void* data;
        size_t size;
        // The box in the shape's own space, from which its sphere is made.
        XBoundBox local;
        // The same box after the group's move of 10 along x, as added to the total. Only whole
        // vertices count: 24 bytes at 16 a vertex give one, and the last 8 bytes are dropped. The
        // zero box shows FLT_MIN in y and z because a maximum of 0 does not rise above that
        // starting value.
        XBoundBox added;
    } cases[] = {
        {"floats of three",
         kFloat,
         3,
         kFloats,
         sizeof kFloats,
         {{-1, -2, -3}, {1, 2, 3}},
         {{9, -2, -3}, {11, 2, 3}}},
        {"floats of four: one vertex and a part",
         kFloat,
         4,
         kFloats,
         sizeof kFloats,
         {{1, 2, 3}, {1, 2, 3}},
         {{11, 2, 3}, {11, 2, 3}}},
        {"floats, fewer bytes than a vertex: nothing added", kFloat, 3, kFloats, 8, XNode::kEmptyBox,
         XNode::kEmptyBox},
        {"16-bit, fewer bytes than a vertex: nothing added", kShort, 3, oneShort, sizeof oneShort,
         XNode::kEmptyBox, XNode::kEmptyBox},
        {"two components: the zero box",
         kFloat,
         2,
         kFloats,
         sizeof kFloats,
         {{0, 0, 0}, {0, 0, 0}},
         {{10, 0, 0}, {10, FLT_MIN, FLT_MIN}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.layout);
        HuxPtr<XPsShape> shape =
            PsShape(nullptr, GeoSet({Stream("Position", 1, c.format, c.dimensions, c.data, c.size)}));
        HuxPtr<XMatrix> move = Make<XMatrix>();
        XMatrix43f m = XMatrix::kIdentity;
        m.m[3][0] = 10;
        move->SetMatrix(m);
        HuxPtr<IXBoundAction> action = NewBoundAction();
        ASSERT_EQ(action->Apply(Group(move, {shape})), S_OK);
        ExpectBox(*action->GetTotalBox(), c.added);
        // The shape's sphere is the local box's.
        if (c.local.min.x > c.local.max.x)
        {
            EXPECT_LT(shape->m_bounds.radius, 0.0f);
        }
        else
        {
            // The centre is the local one: for floats of four it is 1, not the 11 that the group's
            // move would give.
            EXPECT_EQ(Bits(shape->m_bounds.center.x), Bits((c.local.min.x + c.local.max.x) / 2));
        }
    }
}

TEST(XSBoundPsGeometry, MultiShapeBatchesAreBoundedInTurn)
{
    HuxPtr<XPsMultiShape> shape = Make<XPsMultiShape>();
    for (float x : {1.0f, -3.0f})
    {
        // One point per batch, at x = 1 and then x = -3, so the total spans both only if each
        // batch is visited.
        const float point[3] = {x, 0, 0};
        HuxPtr<XPsGeoBatch> batch = Make<XPsGeoBatch>();
        batch->m_geometry = Ref(GeoSet({Stream("Position", 1, kFloat, 3, point, sizeof point)}));
        Append(shape.Get(), &XPsMultiShape::m_batches, batch);
    }
    // Planted so that any write to the multi-shape's sphere would show.
    shape->m_bounds = {{9, 9, 9}, 9};
    HuxPtr<IXBoundAction> action = NewBoundAction();
    ASSERT_EQ(action->Apply(shape), S_OK);
    ExpectBox(*action->GetTotalBox(), {{-3, 0, 0}, {1, FLT_MIN, FLT_MIN}});
    // A multi-shape keeps its own bounds.
    ExpectSphere(shape->m_bounds, {{9, 9, 9}, 9});
}
} // namespace
