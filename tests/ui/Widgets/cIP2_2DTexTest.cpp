// The texture item: the slice vertices it builds (the nine-slice and the control-point grid, in
// their order), their (u, v) in a sub-texture, building them again when the panel or its
// texture changes, the primitive it fills, the missing-texture lines of its setters and the
// scene-file keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <json/value.h>
#include <rapidjson/document.h>

#include "XMath/XMatrix4.h"
#include "XRender/primitives/XPrimitive.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/FontTestKit.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/UiLogCapture.h"
#include "ui/UiTextureKit.h"
#include "ui/Widgets/cIP2_2DTex.h"

namespace
{
struct TexWorld
{
    // The drawing items find their primitives through a static pointer, so the collector is
    // installed here and removed in the destructor, before the member it points to is destroyed.
    TexWorld() : resources(UiTextureKit::OwnUi()) { cIP2_2DP::SetPrimitiveSystem(&primitives); }
    ~TexWorld() { cIP2_2DP::SetPrimitiveSystem(nullptr); }

    // A prepared texture of that size; a stand-in device texture where no device runs (the
    // collecting primitives never draw it).
    cRM_Texture* Texture(const char* name, uint32_t w, uint32_t h)
    {
        cRM_Texture* texture = UiTextureKit::AddTexture(name, w, h);
        // Without a device the page texture is null. The address of m_standIn takes its place: it
        // need only be non-null and comparable, and it must not be read as a texture.
        if (texture != nullptr && texture->GetPageTexture() == nullptr)
            texture->SetPageTexture(reinterpret_cast<HMetalTexture*>(&m_standIn));
        return texture;
    }
    // A shown item of that size over the texture.
    void Prepare(cIP2_2DTex& item, const cRM_Texture* texture, float w, float h)
    {
        item.SetRectXYWH(0.0f, 0.0f, w, h);
        // The item is given the texture's identifier, not the pointer, and resolves it itself.
        item.SetResID(texture->GetID()->GetFull());
        Place(item);
    }
    // One update with an identity matrix, shown and at full opacity, centres the item on the
    // origin. It has to be repeated after a size change for the new rectangle to take effect.
    static void Place(cIP2_2DP& item) { item.Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, 1.0f); }
    std::vector<const XPrimitive*> Drawn() { return primitives.Drawn(0); }

    // The UI comes before the resources and the collector, so it is there when they are
    // constructed and goes after them.
    cIP2_2DSystem ui;
    std::unique_ptr<cRM_System> resources;
    FontTest::CollectingPrimitives primitives;

private:
    uint64_t m_standIn = 0;
};

// The edges of one cell in position and in texture. Here y grows upwards and v downwards, so the
// lower edge y0 goes with the larger v: the bottom row runs from v 1.0 to 0.75.
struct Cell
{
    float x0, x1, y0, y1, u0, u1, v0, v1;
};

// The four vertices of each cell, in the order (left, lower), (left, upper), (right, upper),
// (right, lower).
void ExpectCells(const XPrimitiveVertex* v, const std::vector<Cell>& cells)
{
    // Reads four vertices per cell, so the caller has to check the vertex count first.
    for (size_t c = 0; c < cells.size(); ++c)
    {
        const Cell& e = cells[c];
        const float want[4][4] = {
            {e.x0, e.y0, e.u0, e.v0}, {e.x0, e.y1, e.u0, e.v1}, {e.x1, e.y1, e.u1, e.v1}, {e.x1, e.y0, e.u1, e.v0}};
        for (int k = 0; k < 4; ++k)
        {
            const XPrimitiveVertex& got = v[c * 4 + k];
            // Positions are compared exactly and the texture coordinates with a small tolerance.
            EXPECT_EQ(got.x, want[k][0]) << "cell " << c << " vertex " << k;
            EXPECT_EQ(got.y, want[k][1]) << "cell " << c << " vertex " << k;
            EXPECT_FLOAT_EQ(got.u, want[k][2]) << "cell " << c << " vertex " << k;
            EXPECT_FLOAT_EQ(got.v, want[k][3]) << "cell " << c << " vertex " << k;
        }
    }
}

// p 0.25 of a 64 x 64 texture in 200 x 100: 16-pixel corners, rows from the bottom.
const std::vector<Cell> kNineSlice200x100 = {
    {-100, -84, -50, -34, 0.0f, 0.25f, 1.0f, 0.75f}, {-84, 84, -50, -34, 0.25f, 0.75f, 1.0f, 0.75f},
    {84, 100, -50, -34, 0.75f, 1.0f, 1.0f, 0.75f},   {-100, -84, -34, 34, 0.0f, 0.25f, 0.75f, 0.25f},
    {-84, 84, -34, 34, 0.25f, 0.75f, 0.75f, 0.25f},  {84, 100, -34, 34, 0.75f, 1.0f, 0.75f, 0.25f},
    {-100, -84, 34, 50, 0.0f, 0.25f, 0.25f, 0.0f},   {-84, 84, 34, 50, 0.25f, 0.75f, 0.25f, 0.0f},
    {84, 100, 34, 50, 0.75f, 1.0f, 0.25f, 0.0f},
};
} // namespace

TEST(cIP2_2DTexTest, ANineSliceKeepsItsCornersAtTheTexturesSizeInVertexOrder)
{
    TexWorld w;
    cRM_Texture* texture = w.Texture("ui/panel.png", 64, 64);
    ASSERT_NE(texture, nullptr);
    cIP2_2DTex item;
    w.Prepare(item, texture, 200.0f, 100.0f);
    item.m_bShouldSlice = true;
    // The proportion applies to the texture and not to the panel: 0.25 * 64 = 16 units of border
    // whatever the panel's size. The middle takes the rest, 200 - 32 = 168 wide, and shows the
    // texture from 0.25 to 0.75.
    item.m_sliceProportion = 0.25f;
    item.Render();
    // Nine cells with four vertices each; neighbouring cells share no vertices.
    ASSERT_EQ(item.GetSliceVertexCount(), 36u);
    ExpectCells(item.GetSliceVertices(), kNineSlice200x100);
    const std::vector<const XPrimitive*> drawn = w.Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->type, kPrimitive_Polygon);
    // The primitive points to the item's own vertices and holds no copy, so they have to stay
    // alive and unchanged until the primitive has been drawn.
    EXPECT_EQ(drawn[0]->vertices, item.GetSliceVertices());
    EXPECT_EQ(drawn[0]->vertexCount, 36u);
    EXPECT_EQ(drawn[0]->flags, 4u);
    EXPECT_EQ(drawn[0]->key, item.GetLayer());
    EXPECT_EQ(drawn[0]->texture0, texture->GetPageTexture());
}

TEST(cIP2_2DTexTest, TheControlPointGridMovesItsEdgePointsAndOptionallyTheirCorners)
{
    TexWorld w;
    cRM_Texture* texture = w.Texture("ui/grid.png", 64, 64);
    ASSERT_NE(texture, nullptr);
    for (const bool corners : {false, true})
    {
        cIP2_2DTex item;
        w.Prepare(item, texture, 200.0f, 100.0f);
        item.m_bShouldSlice = true;
        item.m_bUseControlPoints = true;
        item.m_sliceProportion = 0.25f;
        item.m_bControlPointsAffectCorners = corners;
        // A value moves its point outwards from the edge: the top edge at 50 goes to 50 + 7 = 57.
        item.GetControlPoint(cIP2_2DTex::kSide_Top, 0).value = 7.0f;
        item.Render();
        // The grid has five cells each way, 25 * 4 = 100 vertices. A vertex is found at (row * 5 +
        // column) * 4 + its place in the cell, so the moved point is v[86] and its copy in the
        // next cell v[89].
        ASSERT_EQ(item.GetSliceVertexCount(), 100u);
        const XPrimitiveVertex* v = item.GetSliceVertices();
        // Top row (4), cells 1 and 2: the point (X2, Y5) is the upper right of the one and the
        // upper left of the other; (X1, Y5) is the upper left of cell 1.
        const XPrimitiveVertex& moved = v[(4 * 5 + 1) * 4 + 2];
        const XPrimitiveVertex& copy = v[(4 * 5 + 2) * 4 + 1];
        const XPrimitiveVertex& corner = v[(4 * 5 + 1) * 4 + 1];
        EXPECT_EQ(moved.x, -84.0f) << "location 0: on the inner border line";
        EXPECT_EQ(moved.y, 57.0f);
        EXPECT_FLOAT_EQ(moved.u, 0.25f);
        // Each cell stores its own copy of a shared point. If only one of them moved, a gap would
        // open between the two cells.
        EXPECT_EQ(copy.x, moved.x);
        EXPECT_EQ(copy.y, moved.y);
        // With corners affected, the corner's point goes halfway between the outer corner and the
        // moved point: x (-100 - 84) / 2 = -92, y (50 + 57) / 2 = 53.5, and u half of 0.25.
        EXPECT_EQ(corner.x, corners ? -92.0f : -84.0f) << corners;
        EXPECT_EQ(corner.y, corners ? 53.5f : 50.0f) << corners;
        EXPECT_FLOAT_EQ(corner.u, corners ? 0.125f : 0.25f) << corners;
        // The unmoved top 1 point lies on the right border line; the inner points keep theirs.
        EXPECT_EQ(v[(4 * 5 + 3) * 4 + 1].x, 84.0f);
        // The inner lines divide the middle evenly, so the first lies at -84 + 42 = -42. Its u is
        // 0.3125, an eighth of the way from 0.25 to 0.75, so u does not run in proportion to x
        // here.
        EXPECT_EQ(v[(2 * 5 + 2) * 4 + 0].x, -84.0f + 168.0f / 4.0f);
        EXPECT_FLOAT_EQ(v[(2 * 5 + 2) * 4 + 0].u, 0.3125f);
    }
}

TEST(cIP2_2DTexTest, AGridWithNoMiddleSpanKeepsItsEdgePointsOnTheBorderCoordinates)
{
    TexWorld w;
    cRM_Texture* texture = w.Texture("ui/tight.png", 64, 64);
    ASSERT_NE(texture, nullptr);
    // 16-pixel borders: a side of 32 leaves no middle between them.
    const struct
    {
        // A side of 32 less two borders of 16 leaves 0, so placing a point by its share of the
        // middle span would divide by zero. The cases cover the width, the height and both.
        float w, h;
    } cases[] = {{32.0f, 100.0f}, {200.0f, 32.0f}, {32.0f, 32.0f}};
    for (const auto& c : cases)
    {
        cIP2_2DTex item;
        w.Prepare(item, texture, c.w, c.h);
        item.m_bShouldSlice = true;
        item.m_bUseControlPoints = true;
        item.m_sliceProportion = 0.25f;
        item.m_bControlPointsAffectCorners = true;
        item.GetControlPoint(cIP2_2DTex::kSide_Top, 0).value = 5.0f;
        item.GetControlPoint(cIP2_2DTex::kSide_Left, 1).value = -5.0f;
        item.Render();
        ASSERT_EQ(item.GetSliceVertexCount(), 100u);
        const XPrimitiveVertex* v = item.GetSliceVertices();
        for (uint32_t i = 0; i < 100u; ++i)
        {
            // Written as two comparisons joined by "and" so that a value that is no number fails
            // as well, since it compares false with everything.
            ASSERT_TRUE(v[i].u >= 0.0f && v[i].u <= 1.0f) << c.w << " x " << c.h << " vertex " << i << " u " << v[i].u;
            ASSERT_TRUE(v[i].v >= 0.0f && v[i].v <= 1.0f) << c.w << " x " << c.h << " vertex " << i << " v " << v[i].v;
        }
        // Top row, cells 1 and 2 share (X2, Y5), moved by top 0 at location 0; (X3, Y5) is top 1's.
        EXPECT_FLOAT_EQ(v[(4 * 5 + 1) * 4 + 2].u, 0.25f) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ(v[(4 * 5 + 3) * 4 + 1].u, 0.75f) << c.w << " x " << c.h;
    }
}

TEST(cIP2_2DTexTest, SliceTextureCoordinatesAreMappedIntoASubTexture)
{
    TexWorld w;
    cRM_Texture* texture = w.Texture("ui/sprite.png", 64, 64);
    ASSERT_NE(texture, nullptr);
    // The arguments are the left, top, right and bottom of the part, so it is 0.25 wide and 0.25
    // high within the page.
    texture->SetSubTexture(0.5f, 0.25f, 0.75f, 0.5f);
    cIP2_2DTex item;
    w.Prepare(item, texture, 200.0f, 100.0f);
    item.m_bShouldSlice = true;
    item.m_sliceProportion = 0.25f;
    item.Render();
    ASSERT_EQ(item.GetSliceVertexCount(), 36u);
    // Only the texture coordinates are remapped: the inner line at u 0.25 becomes 0.5 + 0.25 *
    // 0.25 = 0.5625. The positions stay, so the corners are still 16 units.
    std::vector<Cell> mapped = kNineSlice200x100;
    for (Cell& c : mapped)
    {
        c.u0 = 0.5f + 0.25f * c.u0, c.u1 = 0.5f + 0.25f * c.u1;
        c.v0 = 0.25f + 0.25f * c.v0, c.v1 = 0.25f + 0.25f * c.v1;
    }
    ExpectCells(item.GetSliceVertices(), mapped);
    EXPECT_EQ(item.GetUVRect()[0], 0.5f);
    EXPECT_EQ(item.GetUVRect()[3], 0.5f);
}

TEST(cIP2_2DTexTest, SlicesAreBuiltAgainForANewSizeTextureOrProportion)
{
    TexWorld w;
    cRM_Texture* first = w.Texture("ui/first.png", 64, 64);
    cRM_Texture* second = w.Texture("ui/second.png", 32, 32);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    second->SetSubTexture(0.0f, 0.5f, 0.5f, 1.0f);
    cIP2_2DTex item;
    w.Prepare(item, first, 100.0f, 100.0f);
    item.m_bShouldSlice = true;
    item.m_sliceProportion = 0.25f;
    item.Render();
    ASSERT_EQ(item.GetSliceVertexCount(), 36u);

    // The first build was for 100 x 100. The new size must be noticed by the next Render without
    // any request to rebuild.
    item.SetRectXYWH(0.0f, 0.0f, 200.0f, 100.0f);
    TexWorld::Place(item);
    item.Render();
    ExpectCells(item.GetSliceVertices(), kNineSlice200x100);

    // Another sprite: its 8-pixel corners, and (u, v) in its own part of the page.
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // The rectangle covers the whole sprite, and it still has to be mapped into the sprite's part
    // of the page.
    item.SetDataBitmap(second->GetID()->GetFull(), whole, cNDS_CallbackData{});
    item.Render();
    EXPECT_EQ(item.GetTexture(), second);
    const XPrimitiveVertex* v = item.GetSliceVertices();
    // Vertex 2 is the upper right of the lower left cell, the inner end of that corner: 0.25 * 32
    // = 8 gives -100 + 8 = -92 and -50 + 8 = -42. Its u is 0.25 * 0.5 = 0.125.
    EXPECT_EQ(v[2].x, -92.0f);
    EXPECT_EQ(v[2].y, -42.0f);
    EXPECT_FLOAT_EQ(v[2].u, 0.125f);
    EXPECT_FLOAT_EQ(v[2].v, 0.5f + 0.5f * 0.75f);

    item.m_sliceProportion = 0.5f;
    item.Render();
    // The vertices are fetched again after each Render, because a rebuild may replace the array
    // the earlier pointer refers to.
    EXPECT_EQ(item.GetSliceVertices()[2].x, -84.0f);

    // The same resource repacked in place: another part of the page.
    second->SetSubTexture(0.5f, 0.0f, 1.0f, 0.5f);
    // The resource identifier is unchanged here, so comparing identifiers would miss the change;
    // the part of the page has to be compared too. The new values are u 0.75 and v 0.25.
    item.Render();
    EXPECT_FLOAT_EQ(item.GetSliceVertices()[2].u, 0.5f + 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(item.GetSliceVertices()[2].v, 0.5f * 0.5f);
}

TEST(cIP2_2DTexTest, SlicesOfAProportionOrSizeThatIsNoNumberAreBuiltOnce)
{
    TexWorld w;
    cRM_Texture* texture = w.Texture("ui/odd.png", 64, 64);
    ASSERT_NE(texture, nullptr);
    const struct
    {
        // A value that is no number is unequal even to itself, so a plain comparison with the
        // values last built for would find a change on every frame.
        float p, w;
    } cases[] = {{NAN, 200.0f}, {0.25f, NAN}};
    for (const auto& c : cases)
    {
        cIP2_2DTex item;
        w.Prepare(item, texture, c.w, 100.0f);
        item.m_bShouldSlice = true;
        item.m_sliceProportion = c.p;
        item.Render();
        // The same address over the following frames shows that the array was kept and not built
        // again.
        const XPrimitiveVertex* built = item.GetSliceVertices();
        ASSERT_NE(built, nullptr);
        for (int frame = 0; frame < 3; ++frame)
        {
            item.Render();
            EXPECT_EQ(item.GetSliceVertices(), built) << c.p << ", " << c.w << ": kept, frame " << frame;
        }
    }
}

TEST(cIP2_2DTexTest, ACloneDrawsItsOwnSlicesAfterItsSourceIsReset)
{
    TexWorld w;
    cRM_Texture* texture = w.Texture("ui/clone.png", 64, 64);
    ASSERT_NE(texture, nullptr);
    cIP2_2DScene scene;
    scene.Initialise(0);
    auto* source = dynamic_cast<cIP2_2DTex*>(scene.CreateItem(cIP2_2DTex::kType, 3, 0));
    ASSERT_NE(source, nullptr) << "the scene makes texture items by their type";
    w.Prepare(*source, texture, 200.0f, 100.0f);
    source->m_bShouldSlice = true;
    source->m_sliceProportion = 0.25f;
    source->Render();
    // The caller owns the clone, which is not part of the scene.
    std::unique_ptr<cIP2_2DP> made(source->Clone());
    auto* copy = dynamic_cast<cIP2_2DTex*>(made.get());
    ASSERT_NE(copy, nullptr);
    // A clone that shared its source's array would be left with released vertices after the Reset
    // below, so it starts with none and builds its own at its first Render.
    EXPECT_EQ(copy->GetSliceVertexCount(), 0u) << "no vertices of its source's";
    source->Reset();
    EXPECT_EQ(source->GetSliceVertices(), nullptr);
    // Drops the primitive the source submitted, which still points to the vertices the Reset gave
    // up, and leaves the clone's as the one counted.
    w.primitives.ClearLayers();
    TexWorld::Place(*copy);
    copy->Render();
    const std::vector<const XPrimitive*> drawn = w.Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0]->vertices, copy->GetSliceVertices());
    ExpectCells(drawn[0]->vertices, kNineSlice200x100);
}

TEST(cIP2_2DTexTest, TheQuadCarriesClipAndPointSamplingAndAZeroClipDrawsNothing)
{
    TexWorld w;
    cRM_Texture* texture = w.Texture("ui/quad.png", 16, 16);
    ASSERT_NE(texture, nullptr);
    texture->SetPointSampled(true);
    const struct
    {
        // The flags show what each setting adds: clipping accounts for the 0x200 by which the
        // first two cases differ. A clip rectangle with either side at 0 draws nothing, and
        // neither does an inactive item.
        bool clip;
        cIP2_Rect rect;
        bool active;
        size_t drawn;
        uint32_t flags;
    } cases[] = {
        {false, {}, true, 1, 0x10004u},
        {true, {1.0f, 2.0f, 30.0f, 40.0f}, true, 1, 0x10204u},
        {true, {1.0f, 2.0f, 0.0f, 40.0f}, true, 0, 0},
        {true, {1.0f, 2.0f, 30.0f, 0.0f}, true, 0, 0},
        {false, {}, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        // The collector is shared by all the cases, so the previous one's primitive has to go
        // before the count is checked.
        w.primitives.ClearLayers();
        cIP2_2DTex item;
        w.Prepare(item, texture, 50.0f, 20.0f);
        item.SetFlagBits(cIP2_2DP::kFlag_Clipping, c.clip);
        item.SetClipRect(c.rect);
        item.SetActive(c.active);
        item.Render();
        const std::vector<const XPrimitive*> drawn = w.Drawn();
        ASSERT_EQ(drawn.size(), c.drawn) << c.rect.w << " x " << c.rect.h;
        // The cases without a primitive stop here, as there is no drawn[0] to look at.
        if (c.drawn == 0)
            continue;
        EXPECT_EQ(drawn[0]->type, kPrimitive_Quad);
        EXPECT_EQ(drawn[0]->flags, c.flags);
        // The quad is placed by its upper left corner: 50 x 20 around the origin begins at -25,
        // 10.
        EXPECT_EQ(drawn[0]->x, -25.0f);
        EXPECT_EQ(drawn[0]->y, 10.0f);
        EXPECT_EQ(drawn[0]->width, 50.0f);
        if (c.clip)
        {
            EXPECT_EQ(drawn[0]->scissorWidth, 30.0f);
        }
    }
}

TEST(cIP2_2DTexTest, MissingTexturesAreLoggedByFileNameOrTypeAndFoundOnesSet)
{
    TexWorld w;
    cRM_Texture* texture = w.Texture("ui/found.png", 8, 8);
    ASSERT_NE(texture, nullptr);
    UiLogCapture log;
    cIP2_2DP plain;
    // The log line names only the file and not its folders, and the item's resource identifier
    // stays at 0.
    cIP2_2DTex::SetTextureByName(&plain, "a/b/missing.png");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("ERROR ----> Missing Texture missing.png\n"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(log.Lines()[0].find("a/b"), std::string::npos);
    EXPECT_EQ(plain.GetResID(), 0u);
    log.Clear();
    // The texture was added with a folder in its name and is found here by the file name alone.
    cIP2_2DTex::SetTextureByName(&plain, "found.png");
    EXPECT_EQ(plain.GetResID(), texture->GetID()->GetFull()) << "any item";
    EXPECT_TRUE(log.Lines().empty());

    cIP2_2DTex::SetTextureByID(&plain, 0);
    // A type with index 0 counts as no texture at all, so like identifier 0 it is passed over
    // without a log line.
    cIP2_2DTex::SetTextureByID(&plain, cRM_System::kType_Texture << 16);
    EXPECT_TRUE(log.Lines().empty()) << "no type or no index: nothing";
    // A complete identifier for which nothing is loaded. It has no file name to report, so the
    // line gives its type description, and the item keeps the texture it had.
    XID missing(cRM_System::kType_Texture, 999);
    cIP2_2DTex::SetTextureByID(&plain, missing.GetFull());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Has(std::string("Missing Texture ") + missing.GetTypeDescription()));
    EXPECT_EQ(plain.GetResID(), texture->GetID()->GetFull());

    log.Clear();
    cIP2_2DTex item;
    // A null asset is accepted without a log line, unlike a name or an identifier that finds
    // nothing.
    item.SetTextureAsset(nullptr);
    item.SetTextureAsset(texture);
    EXPECT_EQ(item.GetTexture(), texture);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(cIP2_2DTexTest, SceneFileKeysReadFalseOrZeroWhenMissing)
{
    TexWorld w;
    cIP2_2DTex item;
    EXPECT_EQ(item.m_sliceProportion, 0.33f);
    rapidjson::Document record;
    // The record leaves out the proportion and the location of the left point, and gives the proxy
    // name as a number.
    record.Parse("{\"tex\": {\"m_bShouldSlice\": true, \"sliceCPLeft1Val\": 2.5, \"m_ProxyTextureName\": 3}}");
    ASSERT_TRUE(item.SerialiseIn(record));
    EXPECT_TRUE(item.m_bShouldSlice);
    // The default of 0.33 from construction does not survive reading: a missing key is written
    // over with 0.
    EXPECT_EQ(item.m_sliceProportion, 0.0f) << "a file without a proportion gives 0";
    EXPECT_EQ(item.GetControlPoint(cIP2_2DTex::kSide_Left, 1).value, 2.5f);
    EXPECT_EQ(item.GetControlPoint(cIP2_2DTex::kSide_Left, 1).location, 0.0f);
    // A proxy name that is not a string counts as not given.
    EXPECT_FALSE(item.GetProxyTextureName().IsSet());

    Json::Value out;
    item.m_sliceProportion = 0.25f;
    ASSERT_TRUE(item.SerialiseOut(out));
    EXPECT_EQ(out["tex"]["m_sliceProportion"].asFloat(), 0.25f);
    EXPECT_EQ(out["tex"]["sliceCPLeft1Val"].asFloat(), 2.5f);
    // An unset proxy name is left out of the record, so the 20 keys counted below are those
    // written without it.
    EXPECT_FALSE(out["tex"].isMember("m_ProxyTextureName"));
    EXPECT_EQ(out["tex"].size(), 20u);
}
