// The style guide's reader: keywords by substring in their order, the sound sets, the value
// forms, duplicate styles and the lines that have nothing to apply to.
#include <gtest/gtest.h>

#include <string>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "platform/ios/TempDir.h"
#include "ui/UiLogCapture.h"
#include "ui/Items/cIP2_StyleGuide.h"

namespace
{
// Each test writes a small guide text into its own temporary folder, loads it through the real
// reader and looks up what came out. Load and State work on the fixture's one guide, so Load has
// to come before a look-up that should find something. GoogleTest builds a new fixture for each
// test, so neither files nor styles carry over between them. Tests that need a second or untouched
// guide make a local one instead.
class cIP2_StyleGuideTest : public ::testing::Test
{
protected:
    void SetUp() override { XID_TypeIDSystem::GetInstance(); }
    // The file name is fixed, so a second call would overwrite the first text and read into the
    // same guide. The reader's own result is returned, which lets a test stop on a failed load.
    bool Load(const std::string& text)
    {
        folder.Write("styleguide.txt", text);
        return guide.Load(folder.File("styleguide.txt").c_str());
    }
    // Passes the style look-up straight into the state look-up, so a null result does not tell
    // which of the two names was missing.
    const cIP2_StyleState* State(uint32_t type, const char* style, const char* state) const
    {
        return cIP2_StyleGuide::FindState(guide.FindStyle(type, style), state);
    }

    TempDir folder;
    cIP2_StyleGuide guide;
};
} // namespace

TEST_F(cIP2_StyleGuideTest, TheEdgeCasesOfOneFile)
{
    const XID_TypeNumbers& t = g_XIDTypeNumbers;
    // Inside the block between the two sound keywords, [button] names a sound set; after the block
    // the same word opens the button item type. The mixed spellings of keywords and values are
    // deliberate input.
    const std::string file = "# a comment\r\n"
                             "\n"
                             "   \n"
                             "[style] \"Orphan\"\n" // no item type yet: ignored
                             "[DefaultSounds]\n"
                             "[button]\n"
                             "[select] \"click\"\n"
                             "[highlight] \"move\"\n"
                             "[defaultsounds]\n"
                             "[button]\n"
                             "[style] \"Normal\"\n"
                             "[state] \"Focused\"\n"
                             "[fontcolour] 255 0 0 128\n"
                             "[align] Right\n"
                             "[showtitle] TRUE\n"
                             "[osklength] 0x10\n"
                             "[texture] \"btn_focus\"\n"
                             "[state] \"Pressed\"\n"
                             "[align] middle\n"
                             "[style] \"Normal\"\n" // a duplicate: filled, but not part of the guide
                             "[state] \"Focused\"\n"
                             "[texture] \"second\"\n"
                             "[style] \"normal\"\n"
                             "[TabButton]\n"
                             "[style] \"Tabs\"\n"
                             "[state] \"Selected\"\n"
                             "[saturation] 0.5\n"
                             "[lightness] -0.25\n"
                             "[scale] 2\n"
                             "[showosk] false\n"
                             "[osktitle] \"Name\"\n";
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(guide.FindStyle(t.IP2UI_TYPE_BUTTON, "Orphan"), nullptr);

    const cIP2_Style* normal = guide.FindStyle(t.IP2UI_TYPE_BUTTON, "Normal");
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->selectSound, "click");
    EXPECT_EQ(normal->highlightSound, "move");

    const cIP2_StyleState* focused = cIP2_StyleGuide::FindState(normal, "Focused");
    ASSERT_NE(focused, nullptr);
    // The four numbers are read as red, green, blue and alpha, so "255 0 0 128" puts its last
    // number into Alpha.
    EXPECT_EQ(focused->Alpha(), 128);
    EXPECT_EQ(focused->Red(), 255);
    EXPECT_EQ(focused->Green(), 0);
    EXPECT_EQ(focused->Blue(), 0);
    // Right becomes 2 and, for the Pressed state further down, middle becomes 1, whatever the case
    // of the first letter.
    EXPECT_EQ(focused->alignment, 2);
    EXPECT_EQ(focused->showTitle, 1);
    // The 0x prefix is honoured: 0x10 reads as 16, not as 10 or 0.
    EXPECT_EQ(focused->keyboardLength, 16);
    EXPECT_EQ(focused->texture, "btn_focus") << "the duplicate style's lines reach only the duplicate";

    const cIP2_StyleState* pressed = cIP2_StyleGuide::FindState(normal, "Pressed");
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->alignment, 1);
    // Pressed sets nothing but its alignment. The colour given to Focused just before it must not
    // leak into it, so it still has the value a new state starts with.
    EXPECT_EQ(pressed->fontColour, 0xFFFFFFFFu) << "defaults";
    EXPECT_EQ(pressed->scale, 1.0f);
    EXPECT_EQ(pressed->name, "Pressed");

    const cIP2_Style* lower = guide.FindStyle(t.IP2UI_TYPE_BUTTON, "normal");
    ASSERT_NE(lower, nullptr) << "names are case-sensitive: normal is a style of its own";
    EXPECT_NE(lower, normal);
    // The text tabbutton contains button. A reader that tried the shorter word first would file
    // Tabs under the button type, and this look-up would then find it.
    EXPECT_EQ(guide.FindStyle(t.IP2UI_TYPE_BUTTON, "Tabs"), nullptr) << "tabbutton never reaches button";
    const cIP2_StyleState* selected = State(t.IP2UI_TYPE_TABBUTTON, "Tabs", "Selected");
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->saturation, 0.5f);
    EXPECT_EQ(selected->lightness, -0.25f);
    EXPECT_EQ(selected->scale, 2.0f);
    EXPECT_EQ(selected->showKeyboard, 0);
    EXPECT_EQ(selected->keyboardTitle, "Name");
    // The style is used without a null check because selected, found through the same style, was
    // already asserted.
    EXPECT_EQ(guide.FindStyle(t.IP2UI_TYPE_TABBUTTON, "Tabs")->selectSound, "click")
        << "with no set named tabbutton the current set stays";
    EXPECT_EQ(cIP2_StyleGuide::FindState(normal, ""), nullptr);
}

TEST_F(cIP2_StyleGuideTest, AScaleThatIsNoFiniteNumberKeepsTheDefault)
{
    const XID_TypeNumbers& t = g_XIDTypeNumbers;
    // 1e39 is a valid decimal number but exceeds the largest float, about 3.4e38, so it turns
    // infinite on conversion and is refused like the spelled-out forms. 0.9 is the counter-check
    // that an ordinary number still replaces the default of 1.
    const struct
    {
        const char* value;
        float scale;
    } cases[] = {{"nan", 1.0f}, {"-NAN", 1.0f}, {"inf", 1.0f}, {"-infinity", 1.0f}, {"1e39", 1.0f}, {"0.9", 0.9f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        // A new guide for each value keeps a result of one case from being mistaken for that of
        // the next.
        cIP2_StyleGuide fresh;
        folder.Write("styleguide.txt", std::string("[button]\n[style] \"S\"\n[state] \"Pressed\"\n[scale] ") + c.value + "\n");
        ASSERT_TRUE(fresh.Load(folder.File("styleguide.txt").c_str()));
        const cIP2_StyleState* pressed = cIP2_StyleGuide::FindState(fresh.FindStyle(t.IP2UI_TYPE_BUTTON, "S"), "Pressed");
        ASSERT_NE(pressed, nullptr);
        EXPECT_EQ(pressed->scale, c.scale);
    }
}

TEST_F(cIP2_StyleGuideTest, OnlyCommentsLoadsEmptyAndAMissingFileIsAWarning)
{
    // A text without a single style still counts as a successful load; the guide is loaded but
    // empty.
    ASSERT_TRUE(Load("# one\n\n# two\n"));
    EXPECT_TRUE(guide.IsLoaded());
    EXPECT_EQ(guide.FindStyle(g_XIDTypeNumbers.IP2UI_TYPE_BUTTON, "Normal"), nullptr);

    // The fixture's guide already reports itself loaded, so the failure needs one that has never
    // read anything.
    cIP2_StyleGuide other;
    UiLogCapture log;
    const std::string missing = folder.File("none.txt");
    EXPECT_FALSE(other.Load(missing.c_str()));
    EXPECT_FALSE(other.IsLoaded());
    // Just the path has to appear in the log; the wording around it is left open.
    EXPECT_TRUE(log.Has(missing));
}

TEST_F(cIP2_StyleGuideTest, ALineLongerThanTheReaderHoldsIsCutAndTheNextLineStillReads)
{
    const std::string longName(5000, 'x');
    ASSERT_TRUE(Load("[button]\n[style] \"" + longName + "\"\n[style] \"After\"\n[state] \"S\"\n"));
    const uint32_t button = g_XIDTypeNumbers.IP2UI_TYPE_BUTTON;
    // The cut line has no closing quote left: its name is what fits.
    const std::string cut = std::string(cIP2_StyleGuide::kMaxLine - std::string("[style] \"").size(), 'x');
    // The opening [style], the space and the quote take 9 characters, so the stored name is
    // kMaxLine - 9 letters long. This holds as long as kMaxLine stays below the length of the line
    // written above.
    EXPECT_NE(guide.FindStyle(button, cut.c_str()), nullptr);
    // Finding After with its state shows that the tail of the cut line was dropped and not read as
    // a line of its own.
    EXPECT_NE(State(button, "After", "S"), nullptr);
}

TEST_F(cIP2_StyleGuideTest, ARowHoldsAHundredStyles)
{
    std::string file = "[list]\n";
    // Names run from S0 to S100, which is 101 styles: S99 is the hundredth and fits, S100 is one
    // too many. The load still succeeds, so a full row loses the extra style without failing the
    // file.
    for (int i = 0; i < 101; ++i)
        file += "[style] \"S" + std::to_string(i) + "\"\n";
    ASSERT_TRUE(Load(file));
    const uint32_t list = g_XIDTypeNumbers.IP2UI_TYPE_LIST;
    EXPECT_NE(guide.FindStyle(list, "S99"), nullptr);
    EXPECT_EQ(guide.FindStyle(list, "S100"), nullptr);
}
