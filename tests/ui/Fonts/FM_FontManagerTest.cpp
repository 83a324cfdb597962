// The font manager: font ids and lookups, the special characters, and the main page rebuilt
// as glyphs appear (without a GPU device the pages have no texture; the packing is the same).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "OnScopeEnd.h"
#include "ui/FontTestKit.h"
#include "ui/UiLogCapture.h"
#include "ui/Fonts/FM_FontFile.h"

TEST(FM_FontManagerTest, FontsAreFoundByNameAndSizeAndIdsStayInTheTable)
{
    FontTest::FontWorld world;
    FM_FontManager& manager = world.manager;
    ASSERT_TRUE(world.initialised);
    // The third argument asks for an id, and the XID returned pairs it with type 9007. An id of 0
    // leaves the choice to the manager.
    const XID arial = manager.CreateFont("Arial", 20, 1000);
    ASSERT_EQ(arial, XID(9007, 1000));
    // Name and size are looked up before the id is considered, so 1005 is not used here.
    EXPECT_EQ(manager.CreateFont("Arial", 20, 1005), arial) << "a loaded name and size answers its XID";
    EXPECT_EQ(manager.FindFont("Arial", 20), manager.GetFont(arial));
    EXPECT_EQ(manager.FindFont("arial", 20), nullptr) << "names compare byte for byte";
    EXPECT_EQ(manager.FindFont("Arial", 3), nullptr);
    EXPECT_EQ(manager.GetFont(XID(1, 1000)), manager.GetFont(arial)) << "any non-zero type";

    // The capture has to exist before the failing calls, as the last check reads the message they
    // leave.
    UiLogCapture log;
    const struct
    {
        uint32_t id;
        bool made;
    } cases[] = {{1999, true}, {2000, false}, {2015, false}, {65535, false}, {1000, false}};
    for (const auto& c : cases)
    {
        // The size varies with the id so that no case asks for a name and size already loaded,
        // which would return that font's XID and hide a refusal. The one font made here, 1999, has
        // size 14, and the other cases come to 15, 16, 11 and 16.
        const XID xid = manager.CreateFont("Blitzkrieg NF", 10 + (c.id % 7), c.id);
        EXPECT_EQ(xid != XID(), c.made) << c.id;
    }
    EXPECT_EQ(manager.GetFont(XID(9007, 1000)), manager.GetFont(arial)) << "a taken id keeps its font";
    // A refused id must leave nothing behind, and looking up one beyond the table has to answer
    // null.
    EXPECT_EQ(manager.GetFont(XID(9007, 2001)), nullptr);
    EXPECT_EQ(manager.GetFont(XID(9007, 0xFFFF)), nullptr);
    EXPECT_EQ(manager.CreateFont("NoSuchFont", 20, 0), XID());
    EXPECT_TRUE(log.Has("FM_Font :: Initialise --> Error Creating Freetype Face for [NoSuchFont][20]"));
}

TEST(FM_FontManagerTest, SpecialCharactersReplaceTheirCodesInEveryFont)
{
    FontTest::FontWorld world;
    // Nobody creates this font in the test: it is there once the manager has been initialised, and
    // takes an id of its own in the common table.
    FM_Font* special = world.manager.GetSpecialFont();
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->GetId(), XID(9007, 1099));
    EXPECT_EQ(special->GetPixelSize(), 20u);
    EXPECT_EQ(special->GetName().Compare("Special"), 0);
    const FM_Glyph* e000 = special->GetTable()->GetSlot(0xE000);
    const FM_Glyph* e001 = special->GetTable()->GetSlot(0xE001);
    ASSERT_NE(e000, nullptr);
    ASSERT_NE(e001, nullptr) << "a 24-bit image is widened";
    EXPECT_EQ(special->GetTable()->GetSlot(0xE002), nullptr) << "an 8-bit image makes no glyph";
    EXPECT_EQ(e000->advance, 12.0f);
    EXPECT_EQ(e000->yOffset, 6.0f);
    // Pixels are four bytes each, with alpha last. The 24-bit source has no alpha, so widening has
    // to fill in 255 or the image would be transparent.
    EXPECT_EQ(e001->pixels[3], 255);
    EXPECT_EQ(e001->pixels[1], 255) << "green as stored";

    FM_Font* arial = world.manager.GetFont(world.manager.CreateFont("Arial", 20, 0));
    ASSERT_NE(arial, nullptr);
    // The same pointer, not an equal copy: a font's table hands out the special font's glyph for
    // such a code, so a change to that glyph shows in every font.
    EXPECT_EQ(arial->GetTable()->GetGlyph(0xE000), e000);
    // The special page: rows run upwards in v.
    EXPECT_GT(e000->rect[1], e000->rect[3]);
    // This page has its own size, separate from the main page's.
    EXPECT_EQ(world.manager.GetSpecialTree().width, 64.0f);
}

TEST(FM_FontManagerTest, TheFirstUpdatePacksThePageAndLaterGlyphsJoinAtTheNext)
{
    FontTest::FontWorld world;
    FM_Font* font = world.manager.GetFont(world.manager.CreateFont("Arial", 20, 0));
    ASSERT_NE(font, nullptr);
    // Glyphs exist as soon as the font does, but they have no place on the page, and so no valid
    // rectangle, until Update has packed them.
    const FM_Glyph* a = font->GetTable()->GetGlyph('a');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pageNode, nullptr);
    EXPECT_TRUE(world.manager.Update());
    ASSERT_NE(a->pageNode, nullptr);
    // Rectangles are fractions of the page size, left and top first, then right and bottom. On the
    // main page v grows downwards, so rect[3] is y plus the height, the reverse of the special
    // page.
    EXPECT_EQ(a->rect[0], a->pageNode->x / 2048.0f);
    EXPECT_EQ(a->rect[3], (a->pageNode->y + a->height) / 2048.0f);
    EXPECT_GT(font->lineHeight, 0.0f);
    EXPECT_FALSE(world.manager.IsDirty());

    // 65 codes, 0x410 to 0x450, taken to be absent from the font until now; 0x411 stands for them
    // in the checks.
    std::vector<uint16_t> russian;
    for (uint16_t c = 0x410; c <= 0x450; ++c)
        russian.push_back(c);
    world.manager.PreloadCharacters(russian.data(), static_cast<uint32_t>(russian.size()));
    const FM_Glyph* be = font->GetTable()->GetSlot(0x411);
    ASSERT_NE(be, nullptr);
    // Preloading makes the glyph and marks the manager dirty, but places nothing. The packing
    // waits for the next Update, so several additions can share one rebuild.
    EXPECT_EQ(be->pageNode, nullptr);
    EXPECT_TRUE(world.manager.IsDirty());
    world.manager.Update();
    EXPECT_NE(be->pageNode, nullptr);
}

TEST(FM_FontManagerTest, AFullPageGrowsOnceAndWhatStillDoesNotFitIsLeftOut)
{
    // A start size of 32 is far too small for a font of 30 pixels, which forces the page to grow.
    FontTest::FontWorld world(32);
    FM_Font* font = world.manager.GetFont(world.manager.CreateFont("Arial", 30, 0));
    ASSERT_NE(font, nullptr);
    world.manager.Update();
    EXPECT_EQ(world.manager.GetMainTree().width, 64.0f) << "doubled once, not to the size that fits";
    uint32_t placed = 0;
    uint32_t left = 0;
    // Each glyph must end in one of two states: placed with a node, or marked leftOut without a
    // texture. A glyph in neither would be drawn from a page it is not on.
    for (const FM_Glyph* glyph : font->GetTable()->GetGlyphs())
    {
        if (glyph->pageNode != nullptr)
            ++placed;
        else
        {
            ++left;
            EXPECT_TRUE(glyph->leftOut);
            EXPECT_EQ(glyph->texture, nullptr);
        }
    }
    // Both counts must be above zero, or the loop would have tested only one of the two states.
    EXPECT_GT(placed, 0u);
    EXPECT_GT(left, 0u);
    // A left-out glyph draws nothing, but the pen passes it.
    world.primitives.ClearLayers();
    // The glyph at the end of the list is expected to be among those that found no room; the
    // assertion stops the test if a change in the packing makes that untrue.
    const FM_Glyph* last = font->GetTable()->GetGlyphs().back();
    ASSERT_TRUE(last->leftOut);
    const char text[] = {static_cast<char>(last->code), 'a', 0};
    font->DrawText(0, 0, text, nullptr, true, 0, 0);
    // The 'a' may have been left out too, so the expected count follows its own flag instead of
    // assuming one quad.
    EXPECT_EQ(world.primitives.Drawn(0).size(), font->GetTable()->GetSlot('a')->leftOut ? 0u : 1u);
    // The size worked out for these glyphs is 256, while the page stopped at 64, which is why some
    // remain without a place.
    EXPECT_EQ(world.manager.ComputePageSize(false), 256.0f);
}

TEST(FM_FontManagerTest, AFontLoadsItsOwnImageCharactersIntoItsOwnTable)
{
    FontTest::FontWorld world;
    FM_Font* font = world.manager.GetFont(world.manager.CreateFont("Arial", 20, 0));
    ASSERT_NE(font, nullptr);
    // Kept from before the load, to show that loading a font's own images does not replace the
    // shared page.
    const HMetalTexture* specialPage = world.manager.GetSpecialPage();
    EXPECT_TRUE(font->LoadSpecialCharacters());
    const FM_Glyph* own = font->GetTable()->GetSlot(0xE010);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->imageGlyph);
    // The images of the special font get an advance of 12 in the earlier test; here the 2 stays,
    // so the two ways of loading must not be merged without keeping this difference.
    EXPECT_EQ(own->advance, 2.0f) << "the font's own images keep the image glyph's advance";
    // The glyph belongs to this font alone and must not become visible to others through the
    // special font.
    EXPECT_EQ(world.manager.GetSpecialFont()->GetTable()->GetSlot(0xE010), nullptr);
    EXPECT_EQ(world.manager.GetSpecialPage(), specialPage);
}

// The UI started again under another root (a second game of the process, on another bundle)
// reads that root's font files: a name read, or not found, under the first root is not what the
// second holds.
TEST(FM_FontManagerTest, AFontNamedAgainUnderAnotherRootIsReadFromThatRoot)
{
    FontTest::FontWorld base; // the classes started, as the program has them
    // The process id in the directory names keeps test processes that run at the same time from
    // deleting each other's roots.
    const std::string tag = std::to_string(getpid());
    const std::string without = FontTest::FontRoot() + "without_" + tag + "/";
    const std::string with = FontTest::FontRoot() + "with_" + tag + "/";
    // Its roots go with it, so the test runs again in the same process (a repeat, a second seed).
    const OnScopeEnd removeRoots([&] {
        // Registered before the directories are made, so they are removed even when a later step
        // fails; remove_all accepts a path that does not exist.
        std::filesystem::remove_all(without);
        std::filesystem::remove_all(with);
    });
    std::filesystem::create_directories(without + "ui_fonts");
    std::filesystem::create_directories(with + "ui_fonts");
    // The file name is in lower case while the font is asked for as "Second Root Face": finding
    // the file does not depend on the case, unlike FindFont.
    std::filesystem::copy_file(FontTest::FontRoot() + "ui_fonts/arial.ttf", with + "ui_fonts/second root face.ttf");
    const uint32_t bytes = uint32_t(std::filesystem::file_size(with + "ui_fonts/second root face.ttf"));

    // The order covers both kinds of stale answer: a miss remembered from the first root must not
    // hide the file in the second, and the file found there must not turn up again in the third
    // pass.
    for (const std::string& root : {without, with, without})
    {
        SCOPED_TRACE(root);
        // Everything is built anew in each pass. The manager is declared last and so destroyed
        // first, while the paths and the primitive system it was given still exist.
        cIPB_PathSystem paths;
        ASSERT_TRUE(paths.Initialise("root:/WorldSystemPathsIOS.txt", root.c_str()));
        FontTest::CollectingPrimitives primitives;
        FM_FontManager manager;
        manager.SetPrimitiveSystem(&primitives);
        manager.Initialise(2048);
        const bool held = root == with;
        // A size of 0 means the file was not found. The byte count is compared as well, so that an
        // answer from another file would be noticed.
        EXPECT_EQ(FM_GetFontFile("Second Root Face").size, held ? bytes : 0u);
        EXPECT_EQ(manager.CreateFont("Second Root Face", 20, 0) != XID(), held);
    }
}

// The list of fonts the update and the pages walk: every font made, in the order of their ids,
// the special characters' font among them and one in the table's last slot.
TEST(FM_FontManagerTest, TheFontListHoldsEveryFontInIdOrderUpToTheLastSlot)
{
    FontTest::FontWorld world;
    FM_FontManager& manager = world.manager;
    ASSERT_TRUE(world.initialised);
    // A copy of the list, so the fonts added below do not change it.
    const std::vector<FM_Font*> before = manager.GetFonts();
    ASSERT_EQ(before.size(), 1u) << "the special characters' font";
    // The fonts are made out of order, last slot first, so a list in order of creation would fail.
    // The sizes differ because the same name and size would return the font already made.
    FM_Font* last = manager.GetFont(manager.CreateFont("Arial", 20, FM_FontManager::kLastFontId));
    FM_Font* first = manager.GetFont(manager.CreateFont("Arial", 24, 0));
    FM_Font* middle = manager.GetFont(manager.CreateFont("Arial", 30, 1500));
    ASSERT_NE(last, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(middle, nullptr);
    // The id chosen for the 0 request lies below the special font's 1099; then come 1500 and the
    // last slot.
    const std::vector<FM_Font*> expected = {first, before[0], middle, last};
    EXPECT_EQ(manager.GetFonts(), expected);
}
