// Which layout the flow's search chooses, pinned: texts of short words whose widths are whole
// multiples of ten (so that many breakings cost the same and the search's order among equal
// costs decides), with paragraphs, pages, fonts, embedded and corner items, on pages of several
// sizes and in each alignment. Every page's extent, starting font and every word's and item's
// position go into one digest per text, with the cost of the layout and the number of pages.
#include <cstring>
#include <string>

#include "FlowTestKit.h"

namespace
{
using namespace FlowTestKit;

using GuiFlowChoiceTest = Flows;

// A text of n pieces drawn from the table by a small generator.
std::string Text(uint32_t seed, int n, bool tags)
{
    static const char* const kWords[] = {"a", "bb", "ccc", "dddd", "a", "bb", "ee", "f"};
    static const char* const kTags[] = {
        "{Para} ",       "{Page} ",      "{Font Big} ", "{Font StdFont} ", "{Item Box} ",
        "{Icon tl Box}", "{Para Wide} ", "{Page Low} ", "{Icon br Box}",   "  "};
    std::string text;
    for (int i = 0; i < n; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        const uint32_t r = (seed >> 16) & 0x7FFF;
        if (tags && r % 9 == 0)
            text += kTags[(r / 9) % (sizeof(kTags) / sizeof(kTags[0]))];
        else
            text += std::string(kWords[r % (sizeof(kWords) / sizeof(kWords[0]))]) + " ";
    }
    return text;
}

uint64_t Mix(uint64_t h, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        h ^= (value >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
    }
    return h;
}

uint32_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The node's place in the document (its count for none).
uint32_t IndexOf(const Gui::Flow::Document& d, const Gui::Flow::Node* node)
{
    uint32_t i = 0;
    for (const Gui::Flow::Node* n = d.GetFirst(); n != nullptr && n != node; n = n->next)
        ++i;
    return i;
}

std::string Digest(const Gui::Flow::Document& d, const Gui::Flow::Pagination& p)
{
    uint64_t h = 14695981039346656037ull;
    h = Mix(h, Bits(p.GetCost()));
    for (const Gui::Flow::Page* page = p.GetFirst(); page != nullptr; page = page->next)
    {
        h = Mix(h, IndexOf(d, page->first));
        h = Mix(h, IndexOf(d, page->end));
        h = Mix(h, IndexOf(d, page->startFont));
        for (const Gui::Flow::Node* n = page->first; n != nullptr && n != page->end; n = n->next)
            if (n->kind == Gui::Flow::kNode_Word)
            {
                h = Mix(h, Bits(static_cast<const Gui::Flow::WordNode*>(n)->x));
                h = Mix(h, Bits(static_cast<const Gui::Flow::WordNode*>(n)->y));
            }
            else if (n->kind == Gui::Flow::kNode_Item)
            {
                h = Mix(h, Bits(static_cast<const Gui::Flow::ItemNode*>(n)->x));
                h = Mix(h, Bits(static_cast<const Gui::Flow::ItemNode*>(n)->y));
            }
        for (const Gui::Flow::ItemEntry* e = page->items; e != nullptr; e = e->next)
            h = Mix(h, IndexOf(d, e->node));
    }
    char out[64];
    std::snprintf(out, sizeof(out), "%d pages %016llx", p.GetPageCount(), static_cast<unsigned long long>(h));
    return out;
}

TEST_F(GuiFlowChoiceTest, TheChosenLayoutsOfATableOfTexts)
{
    struct Case
    {
        float w, h;
        int32_t vAlign;
        uint8_t paraGap;
        int32_t align;
        uint8_t lineGap;
        uint8_t minSpace, space, maxSpace;
        uint32_t seed;
        int words;
        bool tags;
        const char* digest;
    };
    const Case cases[] = {
        {100, 100, 1, 0, 4, 0, 10, 10, 10, 1, 40, false, "2 pages 77a6012ec2d052ac"},
        {100, 100, 1, 0, 4, 0, 10, 10, 10, 2, 200, false, "7 pages 77497f280fd02e60"},
        {70, 40, 1, 0, 4, 0, 10, 10, 10, 3, 120, false, "13 pages 5235da2d21cfa20a"},
        {100, 100, 2, 10, 8, 5, 0, 10, 20, 4, 150, true, "31 pages 7faa1a4cb5c21f0b"},
        {130, 90, 3, 10, 12, 10, 5, 10, 20, 5, 150, true, "11 pages 38f789440470726a"},
        {90, 120, 0, 20, 0, 0, 10, 10, 10, 6, 150, true, "17 pages a900ab3e71156073"},
        {200, 60, 1, 5, 4, 10, 0, 0, 30, 7, 300, true, "40 pages 1db01f6c6f334e27"},
        {100, 300, 1, 0, 12, 0, 10, 10, 10, 8, 300, true, "16 pages 939c12e1e62e48b9"},
        {300, 200, 2, 30, 8, 0, 10, 20, 30, 9, 600, true, "28 pages f0da1598ae68dfcb"},
    };
    for (const Case& c : cases)
    {
        Load({{"StdPage", PageStyle(c.vAlign, c.paraGap)},
              {"StdPara", ParaStyle(c.align, c.lineGap)},
              {"StdFont", FontStyle("Font", 10, c.minSpace, c.space, c.maxSpace)},
              {"Big", FontStyle("Font", 20, 0, 20, 20)},
              {"Wide", ParaStyle(4, 20)},
              {"Low", PageStyle(2, 0)},
              {"Box", ItemRecord("BaseItemImpl", "Box", 20, 30)}});
        const std::string text = Text(c.seed, c.words, c.tags);
        Gui::Flow::Document document{Gui::Text(text.c_str())};
        document.Measure();
        Gui::Flow::Pagination pagination;
        const bool laid = Gui::Flow::Paginate(document, {c.w, c.h}, &pagination);
        EXPECT_EQ(laid ? Digest(document, pagination) : "no layout", c.digest)
            << "seed " << c.seed << ": " << text;
    }
}

// The front end's own styles over a thousand words, as the benchmark lays them out.
TEST_F(GuiFlowChoiceTest, TheChosenLayoutOfAThousandWordsInTheShippedStyles)
{
    Gui::LoadBlob(HUX_BUNDLE_SOURCE_DIR "/DataIOS/FrontEnd.gui64");
    ASSERT_TRUE(Gui::IsBlobLoaded());
    std::string text;
    uint32_t seed = 12345;
    for (int i = 0; i < 1000; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        text.append(size_t(2 + (seed >> 16) % 10), char('a' + (seed >> 8) % 26));
        text += (i + 1) % 600 == 0 ? " {Page} " : (i + 1) % 60 == 0 ? " {Para} " : " ";
    }
    Gui::Flow::Document document{Gui::Text(text.c_str())};
    document.Measure();
    Gui::Flow::Pagination pagination;
    ASSERT_TRUE(Gui::Flow::Paginate(document, {900, 600}, &pagination));
    EXPECT_EQ(Digest(document, pagination), "10 pages 50b62cf2cf247b24");
}
} // namespace
