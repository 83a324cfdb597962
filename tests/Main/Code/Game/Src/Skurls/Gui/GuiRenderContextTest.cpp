// The render context: the screen, the layer stack and its limits, hit areas recorded by items
// and found by the hit test, colours as blobs store them, and the 2D affine's angle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "GuiTableWriter.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiRenderContext.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "platform/ios/TempDir.h"

namespace
{
// Each test runs in a fresh render context that is shut down afterwards, so no layers or hit areas
// carry over by design. Place fills a list with items whose areas a test then collects with
// CollectHitAreasOf and looks up with HitTest.
struct Context : ::testing::Test
{
    void SetUp() override { Gui::InitRenderContext({512.0f, 288.0f}, {1024.0f, 576.0f}); }
    void TearDown() override { Gui::ShutdownRenderContext(); }
    // A shown, enabled item of that size placed in the list at the position and angle.
    static Gui::BaseItemImpl* Place(Gui::ListItemImpl* list, float w, float h, float x, float y, float degrees = 0)
    {
        // The pointer handed back is borrowed. The list holds the only reference, so the item ends
        // as soon as it is taken out of the list.
        auto* item = new Gui::BaseItemImpl();
        // The first argument sets bits and the second clears them: 0x1 is shown and 0x2 is
        // enabled, and an item needs both to record an area.
        item->SetFlags(0x3, 0);
        item->SetSize({w, h});
        list->AddItem(item);
        // Position and angle are set by index, so these two lines rely on the item just added
        // being the last in the list.
        list->SetItemPosition(list->GetItemCount() - 1, x, y);
        list->SetItemRotation(list->GetItemCount() - 1, degrees);
        return item;
    }
};

TEST_F(Context, TheScreenFromTheSizes)
{
    // The origin is the middle of the screen, so a width of 1024 runs from -512 to 512. The scale
    // is the first size over the second, 512 / 1024 = 0.5.
    const Gui::Rect screen = Gui::GetScreenRect();
    EXPECT_EQ(screen.x0, -512.0f);
    EXPECT_EQ(screen.y0, -288.0f);
    EXPECT_EQ(screen.x1, 512.0f);
    EXPECT_EQ(screen.y1, 288.0f);
    EXPECT_EQ(screen.Width(), 1024.0f);
    EXPECT_EQ(screen.Height(), 576.0f);
    EXPECT_EQ(Gui::GetScale().x, 0.5f);
    EXPECT_EQ(Gui::GetClampRect().Width(), 0.0f) << "unset until the front end sets it";
    EXPECT_TRUE(Gui::IsRenderContextActive());
    // The base layer is there from the start, before any push.
    EXPECT_STREQ(Gui::GetCurrentLayer()->pass, "PostProcessA:PPL_GUI_1");
}

// A list (not itself an area: not enabled) holding the items; points in Gui units.
TEST_F(Context, HitAreas)
{
    Gui::TypedHandle<Gui::ListItemImpl> list(new Gui::ListItemImpl());
    list->SetFlags(0x1, 0);
    // Sizes in powers of two, so the maps hold the diagonal exactly.
    Gui::BaseItemImpl* wide = Place(list.Get(), 128, 64, 0, 0);
    // Covers x 30 to 50 and y 10 to 30, wholly inside the wide item. It is added later, so it must
    // win at (45, 22).
    Gui::BaseItemImpl* over = Place(list.Get(), 20, 20, 40, 20);
    // Turned by 90 degrees, 40 x 10 covers x -205 to -195 and y 80 to 120. That takes in (-200,
    // 119) but leaves out (-219, 100), which the unturned shape would have covered.
    Gui::BaseItemImpl* turned = Place(list.Get(), 40, 10, -200, 100, 90);
    // An item without width still records an area, so it counts among the four below, yet no point
    // may find it.
    Gui::BaseItemImpl* flat = Place(list.Get(), 0, 30, 300, 0);
    Gui::CollectHitAreasOf(list.Get());
    EXPECT_EQ(Gui::GetHitAreaCount(), 4u);
    struct Case
    {
        const char* what;
        Gui::Vector2 point;
        Gui::BaseItemImpl* found;
    };
    // The wide item reaches from -64 to 64 and from -32 to 32, edges included, and its triangles
    // share the line y = -x / 2. So (32, -16) and (-56, 28) lie exactly on that line.
    const Case cases[] = {
        {"the centre, on the shared diagonal", {0, 0}, wide},
        {"a corner", {-64, -32}, wide},
        {"on the diagonal off centre", {32, -16}, wide},
        {"on the diagonal near a corner", {-56, 28}, wide},
        {"just outside", {64.01f, 0}, nullptr},
        {"where two overlap: the newer", {45, 22}, over},
        {"the older where only it is", {-60, -28}, wide},
        {"a turned item along its turned height", {-200, 119}, turned},
        {"a turned item across its old width", {-219, 100}, nullptr},
        {"a flat item's centre", {300, 0}, nullptr},
        {"a flat item's edge", {300, 10}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gui::HitTest(c.point), c.found) << c.what;
    EXPECT_EQ(flat->GetWidth(), 0.0f);
}

// The two triangles' maps round differently, so a point on the diagonal they share (an item's
// centre among them, where a pad's pointer starts) can come out just past it in both. Sizes and
// places that are not powers of two, some turned: every point along the diagonal is the item's.
TEST_F(Context, NoPointOnTheSharedDiagonalFallsBetweenTheTriangles)
{
    Gui::TypedHandle<Gui::ListItemImpl> list(new Gui::ListItemImpl());
    list->SetFlags(0x1, 0);
    const Gui::Vector2 centres[] = {{0, 0}, {100, 50}, {-37.5f, -18.75f}, {12.3f, 6.15f}};
    int missed = 0;
    std::string first;
    for (int s = 0; s < 400; ++s)
        for (const Gui::Vector2& centre : centres)
        {
            // Widths run from 3 to about 150 and heights from 3 to about 95, in steps that floats
            // cannot hold exactly.
            const float w = 3.0f + float(s) * 0.37f, h = 3.0f + float(s) * 0.23f;
            // Every third size stays unturned. The others take s * 7 wrapped to a full turn, so s
            // = 100 gives 700 - 360 = 340 degrees.
            const float degrees = s % 3 == 0 ? 0.0f : float(s * 7 % 360);
            // Emptying the list first makes the new item index 0, which GetItemTransform(0) below
            // depends on.
            list->RemoveAllItems();
            Gui::BaseItemImpl* item = Place(list.Get(), w, h, centre.x, centre.y, degrees);
            Gui::CollectHitAreasOf(list.Get());
            const Gui::Affine2D placed = list->GetItemTransform(0);
            for (int k = 1; k < 8; ++k)
            {
                const float t = float(k) / 8.0f;
                // Walks from the corner (w/2, -h/2) towards (-w/2, h/2) in the item's own space,
                // then maps the point into the list's. At t = 0.5 this is the centre; t = 0 and t
                // = 1, the corners, are left out.
                const Gui::Vector2 point = placed.Apply({w * 0.5f - w * t, -h * 0.5f + h * t});
                if (Gui::HitTest(point) == item)
                    continue;
                // Only the first miss is described, so a failure gives one readable message
                // instead of up to 11200 (400 sizes, 4 centres, 7 points).
                if (missed++ == 0)
                    first = std::to_string(w) + " x " + std::to_string(h) + " at " + std::to_string(centre.x) +
                            ", turned " + std::to_string(degrees) + ", t " + std::to_string(t);
            }
        }
    EXPECT_EQ(missed, 0) << "first: " << first;
}

TEST_F(Context, SuspendedAreasAreNotRecordedAndAPassStartsClear)
{
    Gui::TypedHandle<Gui::ListItemImpl> list(new Gui::ListItemImpl());
    list->SetFlags(0x1, 0);
    Gui::BaseItemImpl* item = Place(list.Get(), 10, 10, 0, 0);
    // Suspensions are counted, so two calls with true need two with false before areas are
    // recorded again.
    Gui::SuspendHitAreas(true);
    Gui::SuspendHitAreas(true);
    Gui::CollectHitAreasOf(list.Get());
    Gui::SuspendHitAreas(false);
    Gui::CollectHitAreasOf(list.Get());
    EXPECT_EQ(Gui::HitTest({0, 0}), nullptr) << "still one suspension deep";
    Gui::SuspendHitAreas(false);
    // Collecting twice in a row shows that areas do not pile up: the count below must be 1, not 2.
    Gui::CollectHitAreasOf(list.Get());
    Gui::CollectHitAreasOf(list.Get());
    EXPECT_EQ(Gui::HitTest({0, 0}), item);
    EXPECT_EQ(Gui::GetHitAreaCount(), 1u) << "each pass clears the one before";
    item->SetFlags(0, 0x2);
    Gui::CollectHitAreasOf(list.Get());
    EXPECT_EQ(Gui::HitTest({0, 0}), nullptr) << "a disabled item records none";
}

// The item ends after its area was recorded: the hit test must not reach it (ASan).
TEST_F(Context, AnItemThatEndsTakesItsAreasWithIt)
{
    Gui::TypedHandle<Gui::ListItemImpl> list(new Gui::ListItemImpl());
    list->SetFlags(0x1, 0);
    Place(list.Get(), 10, 10, 0, 0);
    Gui::BaseItemImpl* keeper = Place(list.Get(), 10, 10, 100, 0);
    Gui::CollectHitAreasOf(list.Get());
    // Drops the only reference, which ends the item while its recorded area is still in the
    // collected set. The keeper's area must survive this.
    list->RemoveItem(0);
    EXPECT_EQ(Gui::GetHitAreaCount(), 1u);
    EXPECT_EQ(Gui::HitTest({0, 0}), nullptr);
    EXPECT_EQ(Gui::HitTest({100, 0}), keeper);
    EXPECT_EQ(Gui::GetPooledHitAreaCount(), 1u) << "its node went back to the pool";
}

TEST_F(Context, ThePoolKeepsAtMost256Nodes)
{
    Gui::TypedHandle<Gui::ListItemImpl> list(new Gui::ListItemImpl());
    list->SetFlags(0x1, 0);
    // 300 is 44 more than the pool may keep, so the clear below has to let those 44 nodes go
    // instead of pooling them.
    for (int i = 0; i < 300; ++i)
        Place(list.Get(), 1, 1, float(i), 0);
    Gui::CollectHitAreasOf(list.Get());
    EXPECT_EQ(Gui::GetHitAreaCount(), 300u);
    Gui::ClearHitAreas();
    EXPECT_EQ(Gui::GetPooledHitAreaCount(), 256u);
    EXPECT_EQ(Gui::GetHitAreaCount(), 0u);
}

TEST_F(Context, ANinthLayerIsRefusedOnceLoggedAndTheBaseIsNeverPopped)
{
    Gui::PopLayer();
    EXPECT_EQ(Gui::GetLayerDepth(), 1u);
    // A copy, so that changing its pass leaves the current layer's own description alone.
    Gui::LayerDescription cursor = *Gui::GetCurrentLayer();
    cursor.pass = Gui::kCursorLayerPass;
    // Seven pushes on top of the base layer reach the limit of eight.
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(Gui::PushLayer(&cursor));
    // The log's length is taken after the accepted pushes, so the text cut out below comes from
    // the two refused ones alone. A single newline in it proves the second refusal was silent.
    const size_t before = GameTestKit::Log().text.size();
    EXPECT_FALSE(Gui::PushLayer(&cursor));
    EXPECT_FALSE(Gui::PushLayer(&cursor));
    const std::string logged = GameTestKit::Log().text.substr(before);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_EQ(Gui::GetLayerDepth(), 8u);
    // Only seven of these twelve pops have a layer to take; the other five must leave the base in
    // place.
    for (int i = 0; i < 12; ++i)
        Gui::PopLayer();
    EXPECT_EQ(Gui::GetLayerDepth(), 1u);
    EXPECT_STREQ(Gui::GetCurrentLayer()->pass, Gui::kBaseLayerPass);
}

// A record's colour bytes are alpha, red, green, blue: c0, c1, c3, c2.
TEST_F(Context, ColoursPackAndReadAsBlobsStoreThem)
{
    GuiTableWriter::Record record(GuiTableWriter::Order::kBig);
    // Written as raw bytes, which keep their order whatever byte order the record uses.
    record.Bytes(std::string("\x80\x10\x20\x30", 4));
    Gui::ResetFactories();
    TempDir dir;
    dir.Write("c.gui64", GuiTableWriter::GuiFile(GuiTableWriter::Blob({{5, record.Build()}}, GuiTableWriter::Order::kBig),
                                                 GuiTableWriter::Order::kBig));
    Gui::LoadBlob(dir.File("c.gui64").c_str());
    Gui::BlobReader reader;
    // 5 is the id the record was given in the blob's index; the reader has to be open on it before
    // the colour is read.
    ASSERT_TRUE(reader.Open(5));
    const Gui::Colour colour = Gui::Colour::Read(&reader);
    // The colour holds its own four bytes, so it can be checked after the blob is gone.
    Gui::UnloadBlob();
    EXPECT_EQ(colour.Alpha(), 0x80);
    EXPECT_EQ(colour.Red(), 0x10);
    EXPECT_EQ(colour.Green(), 0x20);
    EXPECT_EQ(colour.Blue(), 0x30);
    // Green and blue trade places in memory: the file's 80 10 20 30 is held as c = 80 10 30 20,
    // while Packed gives the file's order with alpha highest.
    EXPECT_EQ(colour.c[2], 0x30);
    EXPECT_EQ(colour.Packed(), 0x80102030u);
    const Gui::Colour back = Gui::Colour::FromPacked(0x80102030u);
    EXPECT_EQ(std::memcmp(back.c, colour.c, 4), 0);
    // Red comes first and alpha last here, each divided by 255, unlike the packed order where
    // alpha leads.
    float rgba[4];
    colour.ToRgba(rgba);
    EXPECT_EQ(rgba[0], 0x10 / 255.0f);
    EXPECT_EQ(rgba[3], 0x80 / 255.0f);
    EXPECT_EQ(Gui::Colour::White().Packed(), 0xFFFFFFFFu);
}

TEST_F(Context, AnAngleReadsBackAndComposesWithItsParent)
{
    for (float degrees : {30.0f, -45.0f, 90.0f, 0.0f})
        EXPECT_FLOAT_EQ(Gui::Affine2D::FromDegrees(degrees).GetAngle(), degrees);
    // The child's offset is turned by the parent before the parent's own is added: (5, 0) turned
    // by 90 degrees is (0, 5), and adding (10, 0) gives (10, 5). Composed the other way round, the
    // result would be (15, 0).
    const Gui::Affine2D parent = Gui::Affine2D::FromDegrees(90.0f, {10.0f, 0.0f});
    const Gui::Affine2D child = Gui::Affine2D::FromDegrees(0.0f, {5.0f, 0.0f});
    const Gui::Vector2 at = Gui::Affine2D::Compose(parent, child).Apply({0.0f, 0.0f});
    EXPECT_NEAR(at.x, 10.0f, 1e-5f);
    EXPECT_NEAR(at.y, 5.0f, 1e-5f);
    Gui::Transform3D t = Gui::Transform3D::FromAffine(parent);
    EXPECT_EQ(t.order, 3);
    const float angles[3] = {0.1f, 0.2f, 0.3f};
    const Gui::Transform3D before = t;
    // An order that is not supported must leave the matrix untouched to the last bit, hence the
    // byte comparison.
    t.SetRotation(angles, 4);
    EXPECT_EQ(std::memcmp(t.m, before.m, sizeof(t.m)), 0) << "order 4 is none of 2, 3 and 5";
    t.SetRotation(angles, 5);
    EXPECT_NE(std::memcmp(t.m, before.m, sizeof(t.m)), 0);
    // A rotation keeps lengths, and the parent has no scale, so the row still measures 1 within
    // rounding.
    EXPECT_NEAR(t.FirstRowLength(), 1.0f, 1e-3f);
}
} // namespace
