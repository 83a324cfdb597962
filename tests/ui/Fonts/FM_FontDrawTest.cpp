// What a font draws: one glyph record per drawable character, captured from the primitive
// layer, with its kind, flags, rectangle, colours, sort value and transform.
#include <gtest/gtest.h>

#include <cstring>

#include "ui/FontTestKit.h"
#include "XRender/primitives/XPrimitive.h"

using FontTest::SetAdvanceFont;

namespace
{
const float kWhite[4] = {1, 1, 1, 1};

// The widths are chosen so that sums can be told apart: "AB" is 17.5 wide, and the half unit from
// B shows whether a position was truncated or kept as it is.
std::vector<std::pair<char32_t, float>> Advances()
{
    return {{U'A', 10.0f}, {U'B', 7.5f}, {U' ', 4.0f}, {U'-', 3.0f}};
}
} // namespace

TEST(FM_FontDrawTest, EachGlyphIsAnIndirectQuadAtThePenPlusItsBearing)
{
    FontTest::FontWorld world;
    SetAdvanceFont set(Advances());
    FM_Font& font = set.font;
    // A box of 200 x 40 centred on the layer's origin puts the pen's start at its lower left
    // corner, (-100, -20), since y runs upwards.
    font.boxLeft = 0;
    font.boxRight = 200;
    font.boxTop = 0;
    font.boxBottom = 40;
    // Four different channel values, so that a swapped or repeated channel fails the byte
    // comparison of the corners below.
    const float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    font.DrawText(1, 7, "AB\nA", colour, true, 30.0f, 40.0f);
    const std::vector<const XPrimitive*> drawn = world.primitives.Drawn(1);
    ASSERT_EQ(drawn.size(), 3u) << "the line feed draws nothing and does not advance";
    // The pen starts at -100; A moves it by 10 to -90 and B by 7.5 to -82.5. The last A stands
    // right there and on the same y, because this call does not turn a line feed into a new line.
    const float xs[] = {-100.0f, -90.0f, -82.5f};
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        const XPrimitive& p = *drawn[i];
        // Records come in text order without one for the line feed, so index 1 is the B and
        // indices 0 and 2 share the slot of A.
        const FM_Glyph* glyph = font.GetTable()->GetSlot(i == 1 ? 'B' : 'A');
        EXPECT_EQ(p.type, 2u) << "image glyphs are plain quads";
        EXPECT_EQ(p.flags, 0x4004u);
        EXPECT_EQ(p.textureRef0, &glyph->texture);
        EXPECT_EQ(p.uvSource, glyph->rect);
        EXPECT_EQ(p.x, xs[i]);
        EXPECT_EQ(p.y, -20.0f);
        EXPECT_EQ(p.key, 7);
        // The offset given to the draw goes into the matrix's translation row and is not added to
        // x and y, which stay relative to the box. Code that needs the final place has to add the
        // two.
        EXPECT_EQ(p.matrix.m[3][0], 30.0f);
        EXPECT_EQ(p.matrix.m[3][1], 40.0f);
        for (const XPrimitiveColour& corner : p.colours)
            EXPECT_EQ(std::memcmp(&corner, colour, sizeof(colour)), 0);
    }
}

TEST(FM_FontDrawTest, AlignmentsPlaceTheLineInTheBox)
{
    FontTest::FontWorld world;
    SetAdvanceFont set(Advances());
    FM_Font& font = set.font;
    // Odd sizes give halves of 50.5 and 15.5, so a truncated position differs from an untruncated
    // one.
    font.boxRight = 101;
    font.boxBottom = 31;
    font.lineHeight = 10;
    const struct
    {
        int32_t horizontal;
        int32_t vertical;
        float x, y;
    } cases[] = {
        {0, 0, -50.5f, -15.5f},
        {1, 0, -8.0f, -15.0f}, // width 17: -8.5 truncated
        {2, 0, 33.0f, -15.0f}, // 50.5 - 17 truncated
        {7, 0, -50.5f, -15.5f},
        {0, 1, -50.5f, -5.0f}, // + 15.5 - 5
    };
    // Horizontal 0 and the unknown value 7 keep the fractions of the box's corner, while 1 and 2
    // truncate both x and y. For the right edge, 17.5 is first cut to 17, then 50.5 - 17 = 33.5
    // becomes 33. Vertical 1 adds half the box and takes off half the line height: -15.5 + 15.5 -
    // 5 = -5.
    for (const auto& c : cases)
    {
        world.primitives.ClearLayers();
        font.horizontalAlignment = c.horizontal;
        // Has to be set again for every case, as the draw puts it back to 0.
        font.verticalAlignment = c.vertical;
        font.DrawText(0, 0, "AB", kWhite, true, 0, 0);
        const std::vector<const XPrimitive*> drawn = world.primitives.Drawn(0);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0]->x, c.x) << c.horizontal << " " << c.vertical;
        EXPECT_EQ(drawn[0]->y, c.y) << c.horizontal << " " << c.vertical;
        EXPECT_EQ(font.verticalAlignment, 0) << "each draw resets it";
    }
}

TEST(FM_FontDrawTest, TheSecondColourGivesScissoredQuadsClippedToThemselvesForOneDraw)
{
    FontTest::FontWorld world;
    SetAdvanceFont set(Advances());
    FM_Font& font = set.font;
    // A record left clipped by an earlier draw in the same storage.
    XPrimitive* stale = world.primitives.NewPrimitive(0, 0);
    stale->scissorX = 500;
    stale->scissorWidth = 1;
    // The layer counts from its first record again, so the draw below gets the stale one and must
    // overwrite its scissor fields.
    world.primitives.ClearLayers();

    // The request works for one draw: it swaps the colour passed in for secondColour, adds 0x200
    // to the flags and is then cleared by the draw itself.
    font.secondColourRequest = true;
    const float second[4] = {0, 1, 0, 1};
    std::memcpy(font.secondColour, second, sizeof(second));
    font.DrawText(0, 0, "A", kWhite, true, 300, 200);
    std::vector<const XPrimitive*> drawn = world.primitives.Drawn(0);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->flags, 0x4204u);
    // Green alone would not tell the colours apart, since white has it too; red at 0 shows that
    // the second colour was used.
    EXPECT_EQ(drawn[0]->colours[0].g, 1.0f);
    EXPECT_EQ(drawn[0]->colours[0].r, 0.0f);
    // Clipped to its own quad where the layer sees it, after the translation, with a pixel to
    // spare on each side, which the flush's snap needs to keep the last row.
    EXPECT_EQ(drawn[0]->scissorX, drawn[0]->x + 300 - 1);
    // The quad hangs down from its y, so the spare row above it is + 1 here where the left column
    // is - 1. Width and height grow by 2 to cover both sides.
    EXPECT_EQ(drawn[0]->scissorY, drawn[0]->y + 200 + 1);
    EXPECT_EQ(drawn[0]->scissorWidth, drawn[0]->width + 2);
    EXPECT_EQ(drawn[0]->scissorHeight, drawn[0]->height + 2);
    EXPECT_FALSE(font.secondColourRequest);

    // The same text again without a new request: flags and colour must return to the plain ones.
    world.primitives.ClearLayers();
    font.DrawText(0, 0, "A", kWhite, true, 0, 0);
    drawn = world.primitives.Drawn(0);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->flags, 0x4004u);
    EXPECT_EQ(drawn[0]->colours[0].r, 1.0f);
}

TEST(FM_FontDrawTest, AFullLayerSkipsGlyphsButThePenMovesOn)
{
    FontTest::FontWorld world;
    // Layer 2 gets room for two records, so the third A is the one that does not fit.
    world.primitives.AllocateLayer(2, 2);
    SetAdvanceFont set(Advances());
    set.font.DrawText(2, 0, "AAAB", kWhite, true, 0, 0);
    // The third record finds the layer full, which empties every layer; B then lands first.
    const std::vector<const XPrimitive*> drawn = world.primitives.Drawn(2);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->x, 30.0f) << "three advances of A before B";
}

TEST(FM_FontDrawTest, ABlockMeasuresWithoutDrawingAndColourSpansNest)
{
    FontTest::FontWorld world;
    SetAdvanceFont set(Advances(), 12.0f);
    FM_Font& font = set.font;
    font.boxRight = 100;
    font.boxBottom = 60;
    // The last argument decides whether glyphs are recorded; with false only the height is worked
    // out, here with 3 extra units of spacing for each line.
    font.DrawTextBlock(0, 0, nullptr, "AB\nAB", kWhite, 3, true, {}, false);
    EXPECT_TRUE(world.primitives.Drawn(0).empty());
    EXPECT_EQ(font.GetTextHeight(), 30.0f) << "(12 + 3) x 2 lines";

    FM_ColourSpan red;
    red.colour[1] = red.colour[2] = 0;
    red.position = 1;
    FM_ColourSpan end;
    end.end = 1;
    end.position = 2;
    FM_ColourSpan endOnEmpty;
    // An end met when no span is open. Its own red of 0.5 must be ignored, which is why the fourth
    // glyph is checked for a red of 1.
    endOnEmpty.end = 1;
    endOnEmpty.colour[0] = 0.5f;
    endOnEmpty.position = 3;
    // Positions count characters: 0 has the given colour, 1 the span's, and 2 and 3 the given one
    // again.
    font.DrawTextBlock(0, 0, nullptr, "ABAB", kWhite, 0, true, {red, end, endOnEmpty}, true);
    const std::vector<const XPrimitive*> drawn = world.primitives.Drawn(0);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0]->colours[0].g, 1.0f);
    EXPECT_EQ(drawn[1]->colours[0].g, 0.0f) << "the span's colour from position 1";
    EXPECT_EQ(drawn[2]->colours[0].g, 1.0f) << "the end pops back to the given colour";
    EXPECT_EQ(drawn[3]->colours[0].r, 1.0f) << "popping the given colour brings it back";
    EXPECT_EQ(drawn[3]->colours[0].g, 1.0f);
    EXPECT_EQ(drawn[0]->y, 18.0f) << "top line: H - line height - H/2";
}
