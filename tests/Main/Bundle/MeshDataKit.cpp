/*
 * Builds small flat meshes in memory, from outline to mesh resource. An Outline gathers points and
 * index triples; Geometry copies them into vertex streams and an index set, a shader maker gives
 * the material, TintedPart joins the two into a shape, and Mesh files a finished graph root with
 * its clips. Each piece added to an outline appends its own points, so one outline can hold
 * several pieces drawn as one geometry. An outline must be complete before Geometry is called,
 * since later additions do not reach the copy.
 */
#include "MeshDataKit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "XBase/Huxmo.h"
#include "XMath/XMathFunctions.h"
#include "XS/actions/filters/XGraphSet.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/transforms/XTransform.h"
#include "XS/uniforms/XUniformWorldViewMatrix.h"
#include "XSAnim/XAnimGraphSetIds.h"
#include "XSAnim/XAnimInfo.h"
#include "Xrm/descriptors/XBaseResourceDescriptor.h"
#include "Xrm/meshes/XMeshGraphSetIds.h"

namespace MeshData
{
namespace
{
constexpr float kPi = 3.14159265f;
} // namespace

uint16_t Outline::Add(float x, float y)
{
    // Two floats go in per point, so the new index is half the size less one: after the third
    // point the size is 6 and the index 2. Indices are 16-bit, which limits an outline to 65536
    // points.
    points.push_back(x);
    points.push_back(y);
    return uint16_t(points.size() / 2 - 1);
}

void Outline::Triangle(uint16_t a, uint16_t b, uint16_t c)
{
    triangles.insert(triangles.end(), {a, b, c});
}

void Outline::Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d)
{
    // The quad is cut along the diagonal from a to c, so the corners must be given in order round
    // the edge. Corners 0, 1, 2, 3 give the triangles (0, 1, 2) and (0, 2, 3).
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void Outline::Box(float x0, float y0, float x1, float y1)
{
    // C++ leaves the order in which these Add calls run open, so the points may be stored in
    // another order. Each index still reaches the parameter of its own corner, so the triangles
    // come out the same.
    Quad(Add(x0, y0), Add(x1, y0), Add(x1, y1), Add(x0, y1));
}

void Outline::Disc(float x, float y, float radius, int wedges)
{
    const uint16_t centre = Add(x, y);
    const uint16_t first = Add(x + radius, y);
    uint16_t previous = first;
    for (int i = 1; i <= wedges; ++i)
    {
        const float angle = 2.0f * kPi * float(i) / float(wedges);
        // The last wedge returns to the first rim point instead of adding a second one at the full
        // turn. Four wedges make 5 points (the centre and 4 on the rim) and 4 triangles.
        const uint16_t next = i == wedges ? first : Add(x + radius * XMath::Cos(angle), y + radius * XMath::Sin(angle));
        Triangle(centre, previous, next);
        previous = next;
    }
}

void Outline::Dome(float x, float y, float radius, int wedges)
{
    const uint16_t centre = Add(x, y);
    uint16_t previous = Add(x + radius, y);
    for (int i = 1; i <= wedges; ++i)
    {
        // Half a turn is shared among the wedges and the rim is left open, so both ends need
        // points of their own. Two wedges give the centre, right, top and left: 4 points, 2
        // triangles.
        const float angle = kPi * float(i) / float(wedges);
        const uint16_t next = Add(x + radius * XMath::Cos(angle), y + radius * XMath::Sin(angle));
        Triangle(centre, previous, next);
        previous = next;
    }
}

void Middle(float, float, float* u, float* v)
{
    *u = 0.5f;
    *v = 0.5f;
}

namespace
{
// The vertex data is a byte array.
template <class T> void PutBytes(HuxArrayRef<T>& field, const void* bytes, uint32_t size)
{
    // The element size is 1, so the count here is in bytes.
    void* room = HuxArray::Resize(field.GetField(), size, 1, 0);
    std::memcpy(room, bytes, size);
}

void AddStream(XPsGeoSet* geometry, const char* name, uint32_t usage, const std::vector<float>& values,
               int32_t dimensions)
{
    HuxPtr<XPsVertexDataSet> stream = DrawTest::Make<XPsVertexDataSet>();
    stream->m_psParameterName = name;
    stream->m_usageType = usage;
    stream->m_format = kGLFloat;
    stream->m_dimensions = dimensions;
    // The values are interleaved, so their number must be a multiple of the dimensions: 12 floats
    // of 3 dimensions are 4 elements and 48 bytes.
    stream->m_elementCount = int32_t(values.size()) / dimensions;
    PutBytes(stream->m_data, values.data(), uint32_t(values.size() * sizeof(float)));
    DrawTest::Append(geometry, &XPsGeoSet::m_vertexData, stream.Get());
}

// Double-sided and alpha blended.
void AddFlatStates(XPsShaderInstance* shader)
{
    HuxPtr<XCullFace> cull = DrawTest::Make<XCullFace>();
    cull->SetCullMode(0);
    HuxPtr<XBlendModeGL> blend = DrawTest::Make<XBlendModeGL>();
    blend->SetSourceFactor(6);
    blend->SetDestFactor(7);
    shader->AddShaderAttribute(cull.Get());
    shader->AddShaderAttribute(blend.Get());
}
} // namespace

HuxPtr<XPsGeoSet> Geometry(const Outline& outline, float scale, TexCoordRule coordinates)
{
    std::vector<float> positions, texCoords;
    for (size_t i = 0; i < outline.points.size(); i += 2)
    {
        const float x = outline.points[i], y = outline.points[i + 1];
        positions.insert(positions.end(), {x * scale, y * scale, 0.0f});
        float u = 0.0f, v = 0.0f;
        // The rule sees the point before scaling, so texture coordinates do not change with the
        // mesh's size. At scale 0.5 the point (2, 1) is placed at (1, 0.5, 0), but the rule is
        // given (2, 1). Each point adds one entry to both streams, which keeps the outline's
        // indices valid for either.
        coordinates(x, y, &u, &v);
        texCoords.insert(texCoords.end(), {u, v});
    }
    HuxPtr<XPsGeoSet> geometry = DrawTest::Make<XPsGeoSet>();
    AddStream(geometry, "INvert.Position", kPsVertexStreamUsage_Position, positions, 3);
    AddStream(geometry, "INvert.TexCoord1", kPsVertexStreamUsage_TexCoord0 + 1, texCoords, 2);
    HuxPtr<XIndexSet> indices = DrawTest::Make<XIndexSet>();
    void* room = HuxArray::Resize(indices->m_index.GetField(), uint32_t(outline.triangles.size()), sizeof(uint16_t), 0);
    std::memcpy(room, outline.triangles.data(), outline.triangles.size() * sizeof(uint16_t));
    geometry->m_indexSet = DrawTest::Ref(indices);
    geometry->m_type = kPsGeoType_IndexedTriangles;
    geometry->m_primitiveCount = uint32_t(outline.triangles.size() / 3);
    return geometry;
}

HuxPtr<XPsShaderInstance> FlatShader(const uint8_t rgba[4])
{
    HuxPtr<XPsShaderInstance> shader = DrawTest::ShaderInstance("Root|UI|UI_Trans_Emis", "Root.UI.UI_Trans_Emis");
    shader->m_name = "Root|UI|UI_Trans_Emis";
    HuxPtr<XUniform> view = DrawTest::Make<XUniformWorldViewMatrix>();
    view->m_name = "xWorldView";
    DrawTest::AddUniform(shader, view);
    DrawTest::AddTexture(shader, "Emissive1", DrawTest::TextureMap(DrawTest::SolidImage(4, 4, rgba)));
    AddFlatStates(shader);
    return shader;
}

HuxPtr<XPsShaderInstance> TintedShader(const uint8_t rgba[4])
{
    HuxPtr<XPsShaderInstance> shader =
        DrawTest::ShaderInstance("Root|CoreShaders|Trans_Emis", "Root.CoreShaders.Trans_Emis");
    shader->m_name = "Root|CoreShaders|Trans_Emis";
    DrawTest::AddTexture(shader, "Emissive1", DrawTest::TextureMap(DrawTest::SolidImage(4, 4, rgba)));
    DrawTest::AddUniform(shader, DrawTest::Vector4("TintcolourColor", 1.0f, 1.0f, 1.0f, 1.0f));
    DrawTest::AddUniform(shader, DrawTest::Vector4("OpacitycolourColor", 1.0f, 1.0f, 1.0f, 1.0f));
    AddFlatStates(shader);
    return shader;
}

HuxPtr<XPsShape> TintedPart(const char* name, const Outline& outline, const uint8_t rgba[4])
{
    float reach = 0.0f;
    for (const float v : outline.points)
        reach = std::max(reach, std::fabs(v));
    HuxPtr<XPsShape> shape = DrawTest::Shape(TintedShader(rgba), Geometry(outline, 1.0f, &Middle));
    shape->m_name = name;
    // The reach is the largest single coordinate, not the largest distance. A corner at (1, 1) has
    // reach 1 but lies 1.414 from the origin; the factor 1.5 exceeds the square root of 2, so the
    // sphere covers it.
    shape->m_bounds = {{0.0f, 0.0f, 0.0f}, reach * 1.5f};
    return shape;
}

HuxPtr<XGroup> LocatorNode(const char* name, float x, float y)
{
    HuxPtr<XGroup> group = DrawTest::Make<XGroup>();
    group->m_name = name;
    HuxPtr<XTransform> place = DrawTest::Make<XTransform>();
    place->SetTranslate({x, y, 0.0f});
    group->m_core = DrawTest::Ref(place);
    return group;
}

HuxPtr<XMeshDescriptor> Mesh(const char* name, XGroup* root, IXAnimClipLibrary* clips)
{
    HuxPtr<XMeshDescriptor> mesh;
    mesh.Attach(XBaseResourceDescriptor::New<XMeshDescriptor>());
    mesh->SetResourceId(name);
    mesh->SetCallbackIndices(-1, -1);
    HuxPtr<IXGraphSet> graphs;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XGraphSet, &IID_IXGraphSet, graphs.ReceiveVoid());
    graphs->AddGraph(GUID_GeometryGraph, root, name);
    // A mesh without clips gets no clip graph at all, rather than an entry holding null; the
    // animation description below is set either way.
    if (clips != nullptr)
        graphs->AddGraph(GUID_AnimClipLibrary, clips, "Clips");
    mesh->SetGraphSet(graphs);
    mesh->SetGraphRootNode(root);
    mesh->SetAnimInfo(DrawTest::Make<XAnimInfo>());
    return mesh;
}
} // namespace MeshData
