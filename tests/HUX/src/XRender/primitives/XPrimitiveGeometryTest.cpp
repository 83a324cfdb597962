// Where a record's corners land: position and rotation or matrix, the pivot, the snap toward
// zero and the vertex order, colours and depth the quad and polygon builders write.
#include <gtest/gtest.h>

#include <vector>

#include "PrimitiveTestKit.h"

namespace
{
using namespace PrimitiveTest;

// Calls the geometry and vertex builders directly on one layer and its first batch, without a
// flush, so the checks see exactly what the builders write.
class PrimitiveGeometry : public ::testing::Test
{
protected:
    void SetUp() override { system.Initialise(4, 64, 0); }

    // The vertices the quad builder writes for a batch of the layer's pending records.
    std::vector<XPrimitiveVertex> Build(uint64_t count)
    {
        XPrimitiveLayer& layer = *system.GetLayer(0);
        XPrimitiveBatch& batch = layer.batches[0];
        // Every build uses the same batch, so what the previous one left is dropped first.
        batch.Reset();
        const uint32_t quads = system.WriteQuadVertices(layer, batch, 0, count, nullptr);
        EXPECT_EQ(batch.indexCount, quads * 6);
        // Four vertices belong to each quad. They are copied out of the batch, so a result stays
        // valid when the batch is reset for the next build.
        return std::vector<XPrimitiveVertex>(batch.vertexData.get(), batch.vertexData.get() + quads * 4);
    }

    RecordingPrimitiveSystem system;
};

// One record and the corners it must give. The matrix is used when the matrix flag is set and the
// rotation otherwise, and the pivot applies in both cases.
struct CornerCase
{
    const char* what;
    float x, y, width, height;
    float degrees;
    bool matrix;
    XMatrix4f transform;
    // A positive pivotX moves the quad right and a positive pivotY moves it down: pivot (2, 1)
    // takes a top-left corner from (0, 0) to (2, -1).
    float pivotX, pivotY;
    // Snapped, in vertex order: bottom-left, top-left, top-right, bottom-right.
    float expected[4][2];
};

constexpr XMatrix4f kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

TEST_F(PrimitiveGeometry, CornersAreSnappedTowardZeroInVertexOrder)
{
    // Snapping cuts off the fraction: 10.7 becomes 10 and -3.7 becomes -3, where rounding down
    // would give -4. In the matrix case the last row is the offset, so the top-left corner (1, 1)
    // goes to 2 * 1 + 100 = 102 and 3 * 1 + 50 = 53. The row of nines has no effect, as the
    // corners lie at z 0.
    const CornerCase kCases[] = {
        {"plain", 10.7f, 20.2f, 5, 3, 0, false, kIdentity, 0, 0, {{10, 17}, {10, 20}, {15, 20}, {15, 17}}},
        {"negative snaps up",
         -3.7f,
         -1.5f,
         2,
         2,
         0,
         false,
         kIdentity,
         0,
         0,
         {{-3, -3}, {-3, -1}, {-1, -1}, {-1, -3}}},
        {"pivot along both axes",
         0,
         0,
         4,
         4,
         0,
         false,
         kIdentity,
         2,
         1,
         {{2, -5}, {2, -1}, {6, -1}, {6, -5}}},
        {"a half turn about the top-left corner",
         10.5f,
         10.5f,
         4,
         2,
         180,
         false,
         kIdentity,
         0,
         0,
         {{10, 12}, {10, 10}, {6, 10}, {6, 12}}},
        {"matrix",
         1,
         1,
         2,
         1,
         0,
         true,
         {{{2, 0, 0, 0}, {0, 3, 0, 0}, {9, 9, 9, 9}, {100, 50, 7, 1}}},
         0,
         0,
         {{102, 50}, {102, 53}, {106, 53}, {106, 50}}},
        {"matrix axes carry the pivot",
         0,
         0,
         1,
         1,
         0,
         true,
         {{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {5, 5, 0, 1}}},
         1,
         0,
         {{6, 6}, {5, 6}, {5, 7}, {6, 7}}},
    };
    for (const CornerCase& c : kCases)
    {
        XPrimitive* p = system.NewPrimitive(0, 0);
        p->type = kPrimitive_Quad;
        p->x = c.x;
        p->y = c.y;
        p->width = c.width;
        p->height = c.height;
        p->rotation = c.degrees * 3.1415927f / 180.0f;
        if (c.matrix)
            p->flags |= kPrimitiveFlag_Matrix;
        // Written for every case. Without the flag it must have no influence on the corners.
        p->matrix = c.transform;
        p->pivotX = c.pivotX;
        p->pivotY = c.pivotY;
        const std::vector<XPrimitiveVertex> vertices = Build(1);
        ASSERT_EQ(vertices.size(), 4u) << c.what;
        for (int v = 0; v < 4; ++v)
        {
            EXPECT_EQ(vertices[v].x, c.expected[v][0]) << c.what << " vertex " << v;
            EXPECT_EQ(vertices[v].y, c.expected[v][1]) << c.what << " vertex " << v;
        }
        // Build starts at the layer's first record, so the finished case has to go before the next
        // is added.
        system.ClearLayers();
    }
}

TEST_F(PrimitiveGeometry, AQuarterTurnPutsTheWidthUpAndTheHeightRight)
{
    XPrimitive p;
    p.x = 3;
    p.y = 5;
    p.width = 10;
    p.height = 4;
    p.rotation = 3.1415927f / 2.0f;
    XPrimitiveQuad quad;
    // These corners are unsnapped and ordered top-left, top-right, bottom-left, bottom-right,
    // unlike the vertices. Snapped values would not do here, since a result just below 3 would be
    // cut to 2.
    XPrimitiveGeometry::GetCorners(p, &quad);
    // The sine and cosine of a float quarter turn are not exactly 1 and 0.
    const float expected[4][2] = {{3, 5}, {3, 15}, {7, 5}, {7, 15}};
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_NEAR(quad.x[c], expected[c][0], 1e-5) << "corner " << c;
        EXPECT_NEAR(quad.y[c], expected[c][1], 1e-5) << "corner " << c;
    }
}

TEST_F(PrimitiveGeometry, VerticesCarryCornerColoursTextureCornersAndDepthOnlyWithItsFlag)
{
    // The same record is built with and without the depth flag. Its depth is 0.75 both times, but
    // without the flag the vertices must get 0.
    for (uint32_t flags : {kPrimitiveFlag_Depth, 0u})
    {
        XPrimitive* p = system.NewPrimitive(0, 0);
        p->type = kPrimitive_Quad;
        p->flags = flags;
        p->depth = 0.75f;
        p->uLeft = 0.1f;
        p->vTop = 0.2f;
        p->uRight = 0.3f;
        p->vBottom = 0.4f;
        // Red holds the corner's own number, so each vertex shows which corner its colour was
        // taken from.
        for (int corner = 0; corner < 4; ++corner)
            p->colours[corner] = {static_cast<float>(corner), 0, 0, 1};
        const std::vector<XPrimitiveVertex> v = Build(1);
        ASSERT_EQ(v.size(), 4u);
        const float z = flags != 0 ? 0.75f : 0.0f;
        const float colourOf[4] = {kPrimitiveCorner_BottomLeft, kPrimitiveCorner_TopLeft,
                                   kPrimitiveCorner_TopRight, kPrimitiveCorner_BottomRight};
        // In vertex order the bottom corners take vBottom and the left corners uLeft, so the first
        // vertex gets (0.1, 0.4).
        const float uv[4][2] = {{0.1f, 0.4f}, {0.1f, 0.2f}, {0.3f, 0.2f}, {0.3f, 0.4f}};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(v[i].z, z) << "flags " << flags;
            EXPECT_EQ(v[i].w, 1.0f);
            EXPECT_EQ(v[i].r, colourOf[i]) << "vertex " << i;
            EXPECT_EQ(v[i].u, uv[i][0]) << "vertex " << i;
            EXPECT_EQ(v[i].v, uv[i][1]) << "vertex " << i;
        }
        system.ClearLayers();
    }
}

TEST_F(PrimitiveGeometry, PolygonsPlaceEachVertexThroughTheMatrixInOneColour)
{
    const XPrimitiveVertex list[9] = {
        {0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f},
        {4.9f, 0.5f, 0, 0, 0, 0, 0, 0, 1.0f, 0.0f},
        {4.9f, 3.2f, 0, 0, 0, 0, 0, 0, 1.0f, 1.0f},
        {0.5f, 3.2f, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
        {-1.5f, -1.5f, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f},
        {-1.5f, -1.5f, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f},
        {-1.5f, -1.5f, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f},
        {-1.5f, -1.5f, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f},
        {99, 99, 0, 0, 0, 0, 0, 0, 0, 0}, // not a whole quad: never read
    };
    XPrimitive* p = system.NewPrimitive(0, 0);
    p->type = kPrimitive_Polygon;
    p->flags = kPrimitiveFlag_Matrix | kPrimitiveFlag_Depth;
    p->depth = 2;
    // Only the offset is set, and the expected values rely on the new record's matrix having plain
    // axes. The first vertex goes to 0.5 + 1 + 10 = 11.5, cut to 11, and 0.5 + 20 = 20.5, cut to
    // 20.
    p->matrix.m[3][0] = 10;
    p->matrix.m[3][1] = 20;
    p->pivotX = 1;
    // The bottom-left colour serves the whole polygon. The colours in the list are zero, so
    // reading those instead would fail the red check.
    p->colours[kPrimitiveCorner_BottomLeft] = {0.5f, 0.5f, 0.5f, 1};
    p->vertices = list;
    p->vertexCount = 9;

    XPrimitiveLayer& layer = *system.GetLayer(0);
    XPrimitiveBatch& batch = layer.batches[0];
    system.BuildPolygonVertices(layer, batch, 0, 1);
    // Nine vertices hold two whole groups of four. The ninth is left over and makes no quad.
    EXPECT_EQ(batch.primitiveCount, 2u);
    EXPECT_EQ(batch.indexCount, 12u);
    const float expected[8][2] = {{11, 20}, {15, 20}, {15, 23}, {11, 23}, {9, 18}, {9, 18}, {9, 18}, {9, 18}};
    for (int i = 0; i < 8; ++i)
    {
        const XPrimitiveVertex& v = batch.vertexData[i];
        EXPECT_EQ(v.x, expected[i][0]) << "vertex " << i;
        EXPECT_EQ(v.y, expected[i][1]) << "vertex " << i;
        EXPECT_EQ(v.z, 2.0f);
        EXPECT_EQ(v.r, 0.5f);
        EXPECT_EQ(v.u, list[i].u);
        EXPECT_EQ(v.v, list[i].v);
    }
}
} // namespace
