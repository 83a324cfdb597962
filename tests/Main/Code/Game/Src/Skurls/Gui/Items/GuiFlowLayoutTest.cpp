// The flow's breaking and placement, read back from what its pages draw: words of 10 units a
// byte (size 10) broken into lines and pages by the search's costs, placed across by the
// paragraph's alignment beside the corner items and down by the page's alignment and gaps.
#include <cmath>
#include <limits>
#include <tuple>

#include "FlowTestKit.h"

namespace
{
using namespace FlowTestKit;

using GuiFlowLayoutTest = Flows;

TEST_F(GuiFlowLayoutTest, LinesPagesAndPositionsAsATable)
{
    struct Case
    {
        const char* what;
        float w, h;
        int32_t vAlign;
        uint8_t paraGap;
        int32_t align;
        uint8_t lineGap;
        uint8_t minSpace, space, maxSpace;
        const char* text;
        int32_t pages;
        const char* page0;
        const char* page1;
    };
    const Case cases[] = {
        {"one line", 100, 100, 1, 0, 4, 0, 10, 10, 10, "aa bb", 1, "aa@0,90 bb@30,90", ""},
        {"40, 40, 40 with Space 10 in 100: two, then one", 100, 100, 1, 0, 4, 0, 10, 10, 10, "aaaa bbbb cccc", 1,
         "aaaa@0,90 bbbb@50,90 cccc@0,80", ""},
        {"{Page} in the middle of a page", 100, 100, 1, 0, 4, 0, 10, 10, 10, "aa {Page}bb", 2, "aa@0,90", "bb@0,90"},
        {"{Page} at the top", 100, 100, 1, 0, 4, 0, 10, 10, 10, "{Page}aa", 1, "aa@0,90", ""},
        {"a named page at the top sets its style", 100, 100, 1, 0, 4, 0, 10, 10, 10, "{Page Bottom}aa", 1, "aa@0,0",
         ""},
        {"a named page in the middle", 100, 100, 1, 0, 4, 0, 10, 10, 10, "aa {Page Bottom}bb", 2, "aa@0,90",
         "bb@0,0"},
        {"a paragraph on the same page: its gap", 100, 100, 1, 20, 4, 0, 10, 10, 10, "aa{Para}bb", 1,
         "aa@0,90 bb@0,60", ""},
        {"empty paragraphs keep their gaps", 100, 100, 1, 20, 4, 0, 10, 10, 10, "aa{Para}{Para}bb", 1,
         "aa@0,90 bb@0,40", ""},
        {"empty paragraphs keep their gaps, from the foot", 100, 100, 2, 20, 4, 0, 10, 10, 10,
         "aa{Para}{Para}bb", 1, "aa@0,50 bb@0,0", ""},
        {"a paragraph on a fresh page: no gap", 100, 100, 1, 20, 4, 0, 10, 10, 10, "aa {Page}{Para}bb", 2, "aa@0,90",
         "bb@0,90"},
        {"justified, one word: at the left", 100, 100, 1, 0, 12, 0, 10, 10, 10, "aa", 1, "aa@0,90", ""},
        {"justified, two words: across", 100, 100, 1, 0, 12, 0, 10, 10, 10, "aa bb", 1, "aa@0,90 bb@80,90", ""},
        {"right", 100, 100, 1, 0, 8, 0, 10, 10, 10, "aa bb", 1, "aa@50,90 bb@80,90", ""},
        {"centred", 100, 100, 1, 0, 0, 0, 10, 10, 10, "aa bb", 1, "aa@25,90 bb@55,90", ""},
        {"spaces lowered to MaxSpace", 100, 100, 1, 0, 4, 0, 5, 10, 20, "aa bb", 1, "aa@0,90 bb@40,90", ""},
        {"spaces raised to MinSpace", 45, 100, 1, 0, 4, 0, 8, 3, 20, "aa bb", 1, "aa@0,90 bb@28,90", ""},
        {"a top-left corner 20 x 30 moves the top three lines", 60, 100, 1, 0, 4, 0, 10, 10, 10,
         "{Icon tl Box}aaaa aaaa aaaa aaaa", 1, "aaaa@20,90 aaaa@20,80 aaaa@20,70 aaaa@0,60", ""},
        {"VAlign 1: from the top", 50, 100, 1, 0, 4, 10, 10, 10, 10, "aaaa bbbb", 1, "aaaa@0,90 bbbb@0,70", ""},
        {"VAlign 2: down to the bottom", 50, 100, 2, 0, 4, 10, 10, 10, 10, "aaaa bbbb", 1, "aaaa@0,30 bbbb@0,10", ""},
        {"VAlign 3: the gaps spread", 50, 100, 3, 0, 4, 10, 10, 10, 10, "aaaa bbbb", 1, "aaaa@0,90 bbbb@0,40", ""},
        {"VAlign 3 without gaps: from the top", 50, 100, 3, 0, 4, 0, 10, 10, 10, "aaaa bbbb", 1,
         "aaaa@0,90 bbbb@0,80", ""},
        {"VAlign 3, a full page", 50, 20, 3, 0, 4, 0, 10, 10, 10, "aaaa bbbb", 1, "aaaa@0,10 bbbb@0,0", ""},
        {"VAlign 0: centred", 50, 100, 0, 0, 4, 10, 10, 10, 10, "aaaa bbbb", 1, "aaaa@0,60 bbbb@0,40", ""},
        {"lines past the page's foot go on the next page", 50, 20, 1, 0, 4, 0, 10, 10, 10, "aaaa bbbb cccc", 2,
         "aaaa@0,10 bbbb@0,0", "cccc@0,10"},
    };
    for (const Case& c : cases)
    {
        Load({{"StdPage", PageStyle(c.vAlign, c.paraGap)},
              {"StdPara", ParaStyle(c.align, c.lineGap)},
              {"StdFont", FontStyle("Font", 10, c.minSpace, c.space, c.maxSpace)},
              {"Bottom", PageStyle(2, 0)},
              {"Box", ItemRecord("BaseItemImpl", "Box", 20, 30)}});
        rec.made.clear();
        auto flow = Flow(c.w, c.h, c.text);
        flow->Render(0, Gui::Affine2D::Identity());
        EXPECT_STREQ(flow->GetText().CStr(), c.text) << c.what;
        EXPECT_EQ(flow->GetPageCount(), c.pages) << c.what;
        EXPECT_EQ(Runs(), c.page0) << c.what;
        if (c.pages < 2)
            continue;
        flow->RequestPage(1);
        flow->Render(0, Gui::Affine2D::Identity());
        EXPECT_EQ(Runs(), c.page1) << c.what;
    }
}

// Each node the search steps over costs 1 and a line that fits costs nothing more.
TEST_F(GuiFlowLayoutTest, OneLineCostsOnePerNode)
{
    Load({{"StdFont", FontStyle("Font", 10, 10, 10, 10)}});
    auto flow = Flow(100, 100, "aa bb");
    ASSERT_NE(flow->GetPendingPagination(), nullptr);
    // Page, paragraph, font, aa, space, bb, the closing space.
    EXPECT_EQ(flow->GetPendingPagination()->GetCost(), 7.0f);
    // The break after bbbb leaves 10: 10^2 + 10000, with 9 nodes.
    auto broken = Flow(100, 100, "aaaa bbbb cccc");
    EXPECT_EQ(broken->GetPendingPagination()->GetCost(), 9.0f + 100.0f + 10000.0f);
}

TEST_F(GuiFlowLayoutTest, AvailableWidthLosesEachCornerBesideTheLine)
{
    Load({{"StdFont", FontStyle("Font", 1, 0, 0, 0)},
          {"TR", ItemRecord("BaseItemImpl", "TR", 10, 20)},
          {"TL", ItemRecord("BaseItemImpl", "TL", 20, 30)},
          {"BR", ItemRecord("BaseItemImpl", "BR", 30, 40)},
          {"BL", ItemRecord("BaseItemImpl", "BL", 40, 50)}});
    auto flow = Flow(200, 100, "{Icon tr TR}{Icon tl TL}{Icon br BR}{Icon bl BL}x");
    flow->Render(0, Gui::Affine2D::Identity());
    const Gui::Flow::Document& d = *flow->GetShownDocument();
    const Gui::Vector2 size{200, 100};
    const std::tuple<float, float, float> cases[] = {
        {95, 100, 200 - 10 - 20},  {75, 78, 200 - 20},       {60, 65, 200},
        {45, 60, 200 - 40},        {30, 35, 200 - 30 - 40}, {-1, -0.5f, 0},
        {101, 102, 0},              {0, 100, 200 - 100},
    };
    for (const auto& [bottom, top, width] : cases)
        EXPECT_EQ(Gui::Flow::AvailableWidth(d, size, bottom, top), width) << bottom << ".." << top;
}
// A corner item whose size is no number takes no room: the lines beside it are laid out as if
// it were not there, where they had no width nor cost at all and the text became "!".
TEST_F(GuiFlowLayoutTest, ACornerWhoseSizeIsNoNumberTakesNoRoom)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<float, float> sizes[] = {{nan, 30}, {20, nan}, {inf, 30}, {-inf, 30}};
    for (const auto& [w, h] : sizes)
    {
        Load({{"StdPage", PageStyle(1, 0)},
              {"StdPara", ParaStyle(4, 0)},
              {"StdFont", FontStyle("Font", 10, 10, 10, 10)},
              {"Bad", ItemRecord("BaseItemImpl", "Bad", w, h)}});
        rec.made.clear();
        auto flow = Flow(100, 100, "{Icon tl Bad}{Icon tr Bad}aa bb");
        flow->Render(0, Gui::Affine2D::Identity());
        EXPECT_STREQ(flow->GetText().CStr(), "{Icon tl Bad}{Icon tr Bad}aa bb") << w << " x " << h;
        EXPECT_EQ(Runs(), "aa@0,90 bb@30,90") << w << " x " << h;
    }
}

// The search keeps the states its queue can still reach and the lines that lead to them, not
// every state it merged: a text of thousands of words, with some seventeen states to a node,
// holds less than a state record's worth of memory a node.
TEST_F(GuiFlowLayoutTest, ALongTextsSearchHoldsLessThanAStateANode)
{
    Load({{"StdPage", PageStyle(1, 10)}, {"StdPara", ParaStyle(12, 2)}, {"StdFont", FontStyle("Font", 10, 5, 10, 20)}});
    std::string text;
    uint32_t seed = 5;
    for (int i = 0; i < 4000; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        text.append(size_t(1 + (seed >> 16) % 6), 'x');
        text += (i + 1) % 50 == 0 ? " {Para} " : " ";
    }
    Gui::Flow::Document document{Gui::Text(text.c_str())};
    document.Measure();
    uint64_t nodes = 0;
    for (const Gui::Flow::Node* n = document.GetFirst(); n != nullptr; n = n->next)
        ++nodes;
    Gui::Flow::Pagination pagination;
    ASSERT_TRUE(Gui::Flow::Paginate(document, {120, 60}, &pagination));
    EXPECT_GT(pagination.GetPageCount(), 100);
    EXPECT_LT(pagination.GetSearchBytes(), nodes * 128) << nodes << " nodes";
}

// The longest markup a text holds, mostly tags and short words: it lays out, and every page holds
// what the one before left.
TEST_F(GuiFlowLayoutTest, SixtyFourKilobytesOfMarkupLayOut)
{
    Load({{"StdPage", PageStyle(1, 4)},
          {"StdPara", ParaStyle(12, 2)},
          {"StdFont", FontStyle("Font", 10, 2, 10, 20)},
          {"Big", FontStyle("Font", 14, 2, 10, 20)},
          {"Box", ItemRecord("BaseItemImpl", "Box", 20, 30)}});
    const char* const pieces[] = {"a ", "bb ", "ccc ", "dddd ", "{Para} ", "{Font Big}", "{Font StdFont}",
                                  "{Item Box} ", "{Page} ", "ee ", "f ", "gg "};
    std::string text;
    uint32_t seed = 3;
    while (text.size() < 65535 - 16)
    {
        seed = seed * 1103515245u + 12345u;
        const uint32_t r = (seed >> 16) % 64;
        text += pieces[r < 60 ? r % 4 + (r % 3 == 0 ? 8 : 0) : r - 56];
    }
    text += "{Icon tl Box}";
    Gui::Flow::Document document{Gui::Text(text.c_str())};
    document.Measure();
    Gui::Flow::Pagination pagination;
    ASSERT_TRUE(Gui::Flow::Paginate(document, {300, 200}, &pagination));
    EXPECT_GT(pagination.GetPageCount(), 10);
    const Gui::Flow::Node* expected = document.GetFirst()->next;
    for (const Gui::Flow::Page* page = pagination.GetFirst(); page != nullptr; page = page->next)
    {
        // Only nodes without content lie between one page's end and the next page's start.
        for (const Gui::Flow::Node* n = expected; n != page->first; n = n->next)
        {
            ASSERT_NE(n, nullptr);
            ASSERT_TRUE(n->kind != Gui::Flow::kNode_Word && n->kind != Gui::Flow::kNode_Item);
        }
        expected = page->end;
    }
}

// Markup cut from tag pieces at random, at page sizes from none to endless: every text lays out or
// falls back, and whatever is drawn is drawn at a number.
TEST_F(GuiFlowLayoutTest, ScrambledMarkupAtAnySizeDrawsOnlyAtNumbers)
{
    Load({{"StdPage", PageStyle(3, 0)},
          {"StdPara", ParaStyle(12, 30)},
          {"StdFont", FontStyle("Font", 10, 0, 10, 255)},
          {"Big", FontStyle("Font", 40, 0, 0, 0)},
          {"Box", ItemRecord("BaseItemImpl", "Box", 20, 30)},
          {"Wide", ItemRecord("BaseItemImpl", "Wide", 500, 5)}});
    const char* const pieces[] = {"a", "bb", "cccc", " ", "  ", "{", "}", "{Para}", "{Page}", "{Font Big}",
                                  "{Item Box}", "{Item Wide}", "{Icon tl Box}", "{Icon br Box}", "{Para Nope}",
                                  "{Page Big}", "{Icon tr Wide}", "\n"};
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Gui::Vector2 sizes[] = {{100, 100}, {0, 0},     {30, 500},  {1000, 12}, {-5, 50},
                                  {inf, inf}, {inf, 100}, {100, inf}, {nan, 100}, {100, nan}};
    uint32_t seed = 7;
    for (int i = 0; i < 400; ++i)
    {
        std::string text;
        for (int n = 0; n < 24; ++n)
        {
            seed = seed * 1103515245u + 12345u;
            text += pieces[(seed >> 16) % (sizeof(pieces) / sizeof(pieces[0]))];
        }
        const Gui::Vector2 size = sizes[i % (sizeof(sizes) / sizeof(sizes[0]))];
        rec.made.clear();
        auto flow = Flow(size.x, size.y, text.c_str());
        for (int page = 0; page < 3; ++page)
        {
            flow->RequestPage(page);
            flow->Render(0, Gui::Affine2D::Identity());
            for (const auto& made : rec.Of("text"))
                for (const auto& run : made->appended)
                    ASSERT_TRUE(std::isfinite(run.x) && std::isfinite(run.y)) << text << " at " << size.x << " x " << size.y;
        }
    }
}
} // namespace
