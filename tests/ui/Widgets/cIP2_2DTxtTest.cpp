// The text item: what SetText stores and marks, the token translated at the first draw, the
// scene-file keys as they read back, and the glyphs it has the font draw (placed by alignment,
// clipped, measured for a dynamic size) on a font whose advances are known.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <json/value.h>
#include <json/writer.h>
#include <rapidjson/document.h>

#include "XMath/XMatrix4.h"
#include "XRender/primitives/XPrimitive.h"
#include "ui/FontTestKit.h"
#include "ui/Fonts/FM_Glyph.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
// Advances are chosen so that widths can be added up by hand: "AB" is 20 wide and "AAAA BBBB" is
// 40 + 5 + 40 = 85. A character outside ASCII has no advance here.
std::vector<std::pair<char32_t, float>> TenWide()
{
    std::vector<std::pair<char32_t, float>> advances;
    // The range runs from 33 to 126; the space, 32, is left out because it gets its own narrower
    // advance below.
    for (char32_t c = 33; c < 127; ++c)
        advances.emplace_back(c, 10.0f);
    advances.emplace_back(U' ', 5.0f);
    return advances;
}

// Members are built in the order declared and destroyed in reverse, so the set font goes first and
// the system last. Items declared after the world in a test die before all of them.
struct TextWorld
{
    TextWorld() : set(TenWide()) {}
    cIP2_2DSystem ui;
    FontTest::FontWorld fonts;
    FontTest::SetAdvanceFont set;

    // A shown text item of the width and height at the origin, drawing with the set font.
    void Prepare(cIP2_2DTxt& item, float w = 200.0f, float h = 30.0f)
    {
        item.SetRectXYWH(0.0f, 0.0f, w, h);
        item.SetFont(&set.font);
        // The identity matrix adds no movement or scale, so the glyph positions a test expects
        // follow from the box and the font alone.
        item.Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, 1.0f);
    }
    // The pointers own nothing. Tests that draw several cases in one world clear the layers before
    // each case, so that a list holds just that case's glyphs.
    std::vector<const XPrimitive*> Drawn() { return fonts.primitives.Drawn(0); }
    // A glyph is drawn at the pen position plus its own offset, so expected positions add this
    // value. The glyph is used without a null check: ask only for characters that TenWide lists.
    float XOf(char32_t c) const { return set.font.GetTable()->GetGlyph(c)->xOffset; }
    float YOf(char32_t c) const { return set.font.GetTable()->GetGlyph(c)->yOffset; }
};

// What the lookup hook returns. The hook is a plain function and can capture nothing, so a test
// passes its answer through this pointer, which owns nothing: the text it points to must outlive
// the draws that use it.
const char* g_answer = "";
// The token is ignored, so a text equal to the token can't have come from here unless a test put
// it in g_answer.
const char* Answer(const char*)
{
    return g_answer;
}

// The item read from a record whose "txt" object is the JSON given.
void ReadTxt(cIP2_2DTxt& item, const char* txt)
{
    rapidjson::Document record;
    record.Parse((std::string("{\"txt\":") + txt + "}").c_str());
    // A failed assertion leaves only this helper. The calling test goes on, with an item that was
    // not read.
    ASSERT_FALSE(record.HasParseError()) << txt;
    ASSERT_TRUE(item.SerialiseIn(record));
}
} // namespace

// Each row stores a first text, then a second one, and looks at the result of the second call
// alone. An equal text asks for no redraw, yet the localised flag still follows the argument; a
// null pointer stores an empty text. The four characters of A\nB stay four in an item that can't
// wrap and become three, with a real line feed, in one that can.
TEST(cIP2_2DTxtTest, SetTextStoresMarksAndConvertsEscapesOnlyWhenWrappable)
{
    const struct
    {
        const char* before;
        bool wrappable;
        const char* text;
        uint8_t flags;
        const char* shown;
        bool redraw;
    } cases[] = {
        {"Same", false, "Same", 1, "Same", false},
        {"", false, "A\\nB", 0, "A\\nB", true},
        {"", true, "A\\nB", 1, "A\nB", true},
        {"Old", true, "", 0, "", true},
        {"Old", false, nullptr, 1, "", true},
    };
    for (const auto& c : cases)
    {
        cIP2_2DTxt item;
        item.SetText(c.before, uint8_t{0});
        item.m_wrappable = c.wrappable;
        // The first SetText may have marked the item. With the marks cleared, a redraw bit seen
        // below can only come from the second call.
        item.ClearDirty(~0u);
        item.SetText(c.text, c.flags);
        EXPECT_EQ(item.GetText(), c.shown) << c.before << " -> " << (c.text ? c.text : "null");
        EXPECT_EQ((item.GetDirty() & cIP2_2DP::kDirty_Redraw) != 0, c.redraw) << c.before;
        EXPECT_EQ(item.HasFlagBits(cIP2_2DP::kFlag_Localised), c.flags != 0) << "set whether or not it changed";
    }
    cIP2_2DTxt longer;
    longer.SetText(std::string(5000, 'x').c_str(), uint8_t{0});
    // The item keeps at most 3071 bytes: of the 5000 given here, the last 1929 are dropped.
    EXPECT_EQ(longer.GetText().size(), 3071u);
}

// Escapes are converted after the text has been cut to its limit, and a backslash without an n
// after it stays as it is.
TEST(cIP2_2DTxtTest, EscapesAtTheEndAndAtTheLimitOfAWrappableText)
{
    // With the two characters of an escape this makes 3071, just the limit, so the escape survives
    // and the stored text is 3070 long. One more x makes 3072: the cut takes the n away and leaves
    // the backslash alone.
    const std::string filler(3069, 'x');
    const struct
    {
        std::string text;
        std::string shown;
    } cases[] = {
        {"abc\\", "abc\\"},                         // a lone backslash at the very end
        {"\\", "\\"},
        {"a\\\\n", "a\\\n"},                     // the second backslash starts the escape
        {filler + "\\n", filler + "\n"},             // exactly at the limit
        {filler + "x\\n", filler + "x\\"},          // the cut falls inside the escape
    };
    for (const auto& c : cases)
    {
        cIP2_2DTxt item;
        // This has to come before SetText, which reads the switch when it stores the text; setting
        // it later would leave the escapes as they were typed.
        item.m_wrappable = true;
        item.SetText(c.text.c_str(), uint8_t{0});
        EXPECT_EQ(item.GetText(), c.shown) << c.text.size();
    }
}

// Each value is first moved away from its default, so that a Reset that skipped one would show.
// The font ID is the exception and must still be 77 afterwards.
TEST(cIP2_2DTxtTest, ResetGivesTheDefaultsAndKeepsTheFontId)
{
    TextWorld w;
    cIP2_2DTxt item;
    item.SetFontID(77);
    item.SetText("x", true);
    item.m_shadow_colour_a = 0.0f;
    item.SetRectXYWH(1.0f, 2.0f, 3.0f, 4.0f);
    item.Reset();
    EXPECT_EQ(item.GetFontID(), 77u);
    EXPECT_EQ(item.GetText(), "");
    EXPECT_EQ(item.m_shadow_colour_a, 1.0f);
    EXPECT_EQ(item.m_shadow_offsetx, 3.0f);
    EXPECT_EQ(item.GetWidth(), 200.0f);
    EXPECT_EQ(item.GetHeight(), 30.0f);
}

// Without a hook the token itself is shown and the item does not count as localised. With a hook
// the answer is shown, and an empty answer falls back to the token while the localised flag is
// still set.
TEST(cIP2_2DTxtTest, TheTokenIsTranslatedOnceAtTheFirstDrawOfAText)
{
    TextWorld w;
    const struct
    {
        bool hook;
        const char* answer;
        const char* shown;
        bool localised;
    } cases[] = {
        {false, "", "FE.Title", false},
        {true, "Title", "Title", true},
        {true, "", "FE.Title", true},
    };
    for (const auto& c : cases)
    {
        g_answer = c.answer;
        w.ui.SetTextLookup(c.hook ? &Answer : nullptr);
        cIP2_2DTxt item;
        w.Prepare(item);
        // One space is enough for the token to be resolved. With an empty text the draw would
        // leave the token alone, as the last part of this test shows.
        item.SetText(" ", uint8_t{0});
        item.SetDataText("FE.Title");
        item.Render();
        EXPECT_EQ(item.GetText(), c.shown) << c.answer;
        EXPECT_EQ(item.HasFlagBits(cIP2_2DP::kFlag_Localised), c.localised) << c.answer;
        // This flag is what tells a resolved item from one still waiting for its first draw; the
        // empty item at the end never gets it.
        EXPECT_TRUE(item.HasFlagBits(cIP2_2DP::kFlag_TextDone));
        // Resolved: a changed answer is not asked for again until the next token.
        g_answer = "Other";
        item.Render();
        EXPECT_EQ(item.GetText(), c.shown);
    }
    w.ui.SetTextLookup(nullptr);

    // The rows above drew glyphs in the same world. Without this the check for an empty layer
    // would find theirs.
    w.fonts.primitives.ClearLayers();
    cIP2_2DTxt empty;
    w.Prepare(empty);
    empty.SetDataText("FE.Title");
    empty.Render();
    EXPECT_EQ(empty.GetText(), "") << "an empty text never resolves its token";
    EXPECT_FALSE(empty.HasFlagBits(cIP2_2DP::kFlag_TextDone));
    EXPECT_TRUE(w.Drawn().empty());
}

// A missing key does not mean the same for every field: some read as 0, some keep the value the
// item had, and a missing or unknown font ID gives the manager's default font.
TEST(cIP2_2DTxtTest, SceneFileKeysReadAsTheirRulesSay)
{
    TextWorld w;
    const XID arial = w.fonts.manager.CreateFont("Arial", 20, 1000);
    // A second font that is not the default, so that finding a font by its ID can be told from
    // falling back.
    const XID small = w.fonts.manager.CreateFont("Arial", 12, 1001);
    w.fonts.manager.SetDefaultFont(arial);
    cIP2_2DTxt item;
    // Both fields start away from 0 and false, so that a field that is kept and a field that reads
    // 0 give different results after the first read.
    item.m_bVerticalAlignment = true;
    item.m_Align = 2;
    item.SetText("kept", uint8_t{0});
    ReadTxt(item, "{\"m_shadow_colour_r\": 0.5}");
    EXPECT_EQ(item.m_shadow_colour_a, 0.0f) << "a missing channel reads 0, not the default 1";
    EXPECT_EQ(item.m_shadow_colour_r, 0.5f);
    // The offset reads 0 as well, although Reset gives it 3: a record that names one shadow key
    // sets the others to 0.
    EXPECT_EQ(item.m_shadow_offsetx, 0.0f);
    EXPECT_TRUE(item.m_bVerticalAlignment) << "a missing vertical alignment is kept";
    EXPECT_EQ(item.m_Align, 0) << "a missing alignment reads 0";
    EXPECT_EQ(item.GetText(), "kept");
    EXPECT_EQ(item.GetFont(), w.fonts.manager.GetFont(arial)) << "no font id gives the default font";
    // The largest 32-bit value, which is the ID of neither font made above.
    ReadTxt(item, "{\"m_FontID\": 4294967295}");
    EXPECT_EQ(item.GetFont(), w.fonts.manager.GetFont(arial)) << "an unknown one too";
    ReadTxt(item, (std::string("{\"m_FontID\": ") + std::to_string(small.GetFull()) + "}").c_str());
    EXPECT_EQ(item.GetFont(), w.fonts.manager.GetFont(small));
    EXPECT_EQ(item.GetFontID(), small.GetFull());

    // The C++ literal holds a JSON escape, which the parser turns into a line feed before the item
    // sees the string. Nothing is left for the item to convert, whatever the wrap switch says.
    ReadTxt(item, "{\"m_bVerticalAlignment\": false, \"m_string\": \"A\\nB\", \"m_wrappable\": true}");
    EXPECT_FALSE(item.m_bVerticalAlignment);
    EXPECT_EQ(item.GetText(), "A\nB") << "the file's own line feed, stored as it is";
    // A key that is present but holds no string empties the text, while the missing key above kept
    // it.
    ReadTxt(item, "{\"m_string\": 5}");
    EXPECT_EQ(item.GetText(), "");
}

// The record is written with one JSON library and read with another, so it passes through text as
// a scene file would. The shadow switch is in that text as true, but the item that reads it stays
// at false.
TEST(cIP2_2DTxtTest, WrittenAndReadBackTheShadowSwitchComesBackOff)
{
    TextWorld w;
    cIP2_2DTxt item;
    item.m_shadow = true;
    item.m_wrappable = true;
    item.m_nLineSpace = 4;
    item.m_shadow_offsety = 7.0f;
    item.SetText("Hello", uint8_t{0});
    item.SetDataText("FE.Hello");
    Json::Value out;
    ASSERT_TRUE(item.SerialiseOut(out));
    EXPECT_TRUE(out["txt"]["m_shadow"].asBool()) << "written";
    Json::StreamWriterBuilder builder;
    rapidjson::Document in;
    in.Parse(Json::writeString(builder, out).c_str());
    cIP2_2DTxt back;
    ASSERT_TRUE(back.SerialiseIn(in));
    EXPECT_FALSE(back.m_shadow) << "never read";
    EXPECT_TRUE(back.m_wrappable);
    EXPECT_EQ(back.m_nLineSpace, 4);
    EXPECT_EQ(back.m_shadow_offsety, 7.0f);
    EXPECT_EQ(back.GetText(), "Hello");
    EXPECT_STREQ(back.GetLocaliseToken(), "FE.Hello");
}

TEST(cIP2_2DTxtTest, GlyphsArePlacedByTheAlignmentsInTheBox)
{
    TextWorld w;
    // "AB" is 20 wide in a 200 x 30 box around the item's centre.
    const struct
    {
        int32_t align;
        bool vertical;
        float x0;
        float y0;
    } cases[] = {
        {0, false, -100.0f, -15.0f},
        {1, false, -10.0f, -15.0f},
        {2, false, 80.0f, -15.0f},
        {7, false, -100.0f, -15.0f},
        {0, true, -100.0f, -5.0f},
    };
    for (const auto& c : cases)
    {
        // All cases share one world, so the glyphs of the case before have to go or the count of
        // two would fail.
        w.fonts.primitives.ClearLayers();
        cIP2_2DTxt item;
        w.Prepare(item);
        item.m_Align = c.align;
        item.m_bVerticalAlignment = c.vertical;
        item.SetText("AB", uint8_t{0});
        item.Render();
        const std::vector<const XPrimitive*> drawn = w.Drawn();
        ASSERT_EQ(drawn.size(), 2u) << c.align;
        EXPECT_EQ(drawn[0]->x, c.x0 + w.XOf('A')) << c.align;
        // The second glyph starts one advance, 10, after the first.
        EXPECT_EQ(drawn[1]->x, c.x0 + 10.0f + w.XOf('B')) << c.align;
        EXPECT_EQ(drawn[0]->y, c.y0 + w.YOf('A')) << c.align << c.vertical;
        EXPECT_EQ(drawn[0]->flags, 0x4004u);
        EXPECT_EQ(drawn[0]->key, item.GetLayer());
        // SetText marked the item for a redraw, and the draw takes that mark away.
        EXPECT_EQ(item.GetDirty() & cIP2_2DP::kDirty_Redraw, 0u);
    }
}

TEST(cIP2_2DTxtTest, ALongTextCutAtItsLimitStillDraws)
{
    TextWorld w;
    // A character of two bytes straddles the limit: a cut through it would leave a text the
    // font cannot read at all.
    for (const bool wrappable : {false, true})
    {
        w.fonts.primitives.ClearLayers();
        cIP2_2DTxt item;
        w.Prepare(item);
        item.m_wrappable = wrappable;
        // The two bytes of the character are numbers 3071 and 3072. A plain cut at 3071 would keep
        // the first one alone, so the text ends one byte earlier, at 3070.
        item.SetText((std::string(3070, 'A') + "\xC3\xA9 more").c_str(), uint8_t{0});
        EXPECT_EQ(item.GetText(), std::string(3070, 'A')) << wrappable;
        item.Render();
        EXPECT_FALSE(w.Drawn().empty()) << wrappable;
    }
}

// The text set at the first draw, be it an answer or the token standing in for one, obeys the same
// limit as a text given to SetText.
TEST(cIP2_2DTxtTest, ATranslationLongerThanTheTextIsCutBeforeASplitCharacter)
{
    TextWorld w;
    const std::string answer = std::string(3070, 'A') + "\xC3\xA9 and more";
    // This character has three bytes, so a cut at 3071 would leave one of them. Together with the
    // two-byte one in the answer, both lengths end at 3070.
    const std::string token = std::string(3070, 'T') + "\xE2\x82\xAC";
    // The rows point into the two strings above, which must stay alive and unchanged while the
    // loop runs.
    const struct
    {
        bool hook;
        const char* shown;
    } cases[] = {{true, answer.c_str()}, {false, token.c_str()}};
    for (const auto& c : cases)
    {
        g_answer = answer.c_str();
        w.ui.SetTextLookup(c.hook ? &Answer : nullptr);
        w.fonts.primitives.ClearLayers();
        cIP2_2DTxt item;
        w.Prepare(item);
        item.SetText(" ", uint8_t{0});
        item.SetDataText(token.c_str());
        item.Render();
        // The second argument is a length, so this takes the first 3070 bytes and leaves out the
        // split character.
        EXPECT_EQ(item.GetText(), std::string(c.shown, 3070)) << c.hook;
        EXPECT_FALSE(w.Drawn().empty()) << c.hook;
    }
    w.ui.SetTextLookup(nullptr);
    // The global still points into a string local to this test, and would dangle once the test
    // returns.
    g_answer = "";
}

TEST(cIP2_2DTxtTest, AClippedItemClipsItsGlyphsForThatDrawOnly)
{
    TextWorld w;
    cIP2_2DTxt clipped, plain;
    w.Prepare(clipped);
    w.Prepare(plain);
    clipped.SetFlagBits(cIP2_2DP::kFlag_Clipping, true);
    clipped.SetClipRect(cIP2_Rect{-50.0f, 10.0f, 60.0f, 20.0f});
    clipped.SetText("A", uint8_t{0});
    plain.SetText("B", uint8_t{0});
    // The clipped item has to be drawn first: both draw with the same font, so a rectangle left
    // behind in it would show on the glyph of the plain one.
    clipped.Render();
    plain.Render();
    const std::vector<const XPrimitive*> drawn = w.Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    // Compared with a plain glyph's 0x4004, bit 0x200 is added, and the scissor fields carry the
    // clip rectangle.
    EXPECT_EQ(drawn[0]->flags, 0x4204u);
    EXPECT_EQ(drawn[0]->scissorX, -50.0f);
    EXPECT_EQ(drawn[0]->scissorY, 10.0f);
    EXPECT_EQ(drawn[0]->scissorWidth, 60.0f);
    EXPECT_EQ(drawn[0]->scissorHeight, 20.0f);
    EXPECT_EQ(drawn[1]->flags, 0x4004u) << "the next text is not clipped by the last one's rectangle";
}

// At 60 wide, "AAAA" takes 40 and stays on one line, 10 high. "AAAA BBBB" needs 85 and breaks at
// the space into two lines, 20 high.
TEST(cIP2_2DTxtTest, OneMoreWrappedLineMarksTheSizeOnceOnTheDrawThatChangedIt)
{
    TextWorld w;
    cIP2_2DTxt item;
    w.Prepare(item, 60.0f, 30.0f);
    item.m_wrappable = true;
    item.m_bDynamicSize = true;
    item.SetText("AAAA", uint8_t{0});
    item.Render();
    EXPECT_EQ(item.GetTextHeight(), 10.0f);
    // The first draw measured the text for the first time. Its marks are cleared so that the next
    // draw is judged alone.
    item.ClearDirty(~0u);
    item.Render();
    EXPECT_EQ(item.GetDirty() & cIP2_2DP::kDirty_Size, 0u) << "the same height marks nothing";
    item.SetText("AAAA BBBB", uint8_t{0});
    item.Render();
    EXPECT_EQ(item.GetTextHeight(), 20.0f);
    EXPECT_NE(item.GetDirty() & cIP2_2DP::kDirty_Size, 0u);
    // No ClearDirty comes between these two draws: the second one finds the same height and itself
    // leaves the size bit clear.
    item.Render();
    EXPECT_EQ(item.GetDirty() & cIP2_2DP::kDirty_Size, 0u) << "once";
}

TEST(cIP2_2DTxtTest, InactiveItemsAndItemsWithoutAFontDrawNothing)
{
    TextWorld w;
    cIP2_2DTxt hidden, fontless;
    w.Prepare(hidden);
    hidden.SetText("A", uint8_t{0});
    hidden.SetActive(false);
    hidden.Render();
    // Prepare, which sets the font, is called for the hidden item only, so this draw has to manage
    // without one.
    fontless.SetText("A", uint8_t{0});
    fontless.Render();
    EXPECT_TRUE(w.Drawn().empty());
}

TEST(cIP2_2DTxtTest, ACloneKeepsItsTextTokenFontAndSwitches)
{
    TextWorld w;
    cIP2_2DScene scene;
    scene.Initialise(0);
    cIP2_2DP* made = scene.CreateItem(cIP2_2DTxt::kType, 5, 0);
    // The scene returns the base type, and the cast gives null if another kind of item was made.
    auto* item = dynamic_cast<cIP2_2DTxt*>(made);
    ASSERT_NE(item, nullptr) << "the scene makes text items by their type";
    item->SetFont(&w.set.font);
    item->m_wrappable = true;
    item->SetText("Copy me", uint8_t{0});
    item->SetDataText("FE.Copy");
    // The copy belongs to the caller, so it is held here and deleted before the scene and the
    // world go.
    std::unique_ptr<cIP2_2DP> copy(item->Clone());
    auto* text = dynamic_cast<cIP2_2DTxt*>(copy.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetType(), cIP2_2DTxt::kType);
    EXPECT_EQ(text->GetText(), "Copy me");
    EXPECT_STREQ(text->GetLocaliseToken(), "FE.Copy");
    // Both items point to the same font; the copy does not get a font of its own.
    EXPECT_EQ(text->GetFont(), &w.set.font);
    EXPECT_TRUE(text->m_wrappable);
}
