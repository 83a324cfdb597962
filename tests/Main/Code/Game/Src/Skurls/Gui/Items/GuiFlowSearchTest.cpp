// The flow's search against a plain one written beside it: every state keeps all its styles in its
// identity, the queue is a sorted list a new state joins before the first that is not cheaper, and
// the merging is done state by state. Both must choose the same lines, edges and cost to the bit,
// on texts whose costs tie often (words in tens), across pages, corners and page sizes at the ends
// of the range.
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "FlowTestKit.h"
#include "Skurls/Gui/Items/GuiFlowSearch.h"

namespace
{
using namespace FlowTestKit;
using namespace Gui::Flow;

using GuiFlowSearchTest = Flows;

// Exact bit patterns make the results comparable without a tolerance, and as integers they give
// the identity map a strict order for whatever value a width or bottom takes.
uint32_t Bits(float value)
{
    // One width and one height for +0 and -0, as the values compare.
    value = value == 0.0f ? 0.0f : value;
    // Copied byte by byte because reading a float through a uint32_t pointer would break the
    // aliasing rules.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// One chosen line, copied from the state that ended it. The styles are held as plain Node
// pointers, since Compare only asks whether they are the same nodes.
struct PlainLine
{
    const Node* start;
    const Node* end;
    float width, bottom, top;
    const Node *font, *paragraph, *page;
};

// The search as the plain reading of it: a state per identity, a queue in cost order, the newest
// first among equal costs.
class PlainSearch
{
public:
    PlainSearch(const Document& d, const Gui::Vector2& size) : m_d(d), m_size(size) {}

    // Takes the cheapest state until one has used up the nodes, then writes the lines and the
    // cost. It returns false for a document without nodes and when the queue runs dry; both
    // outputs are then left as they were.
    bool Run(std::vector<PlainLine>* lines, float* cost)
    {
        const Node* first = m_d.GetFirst();
        if (first == nullptr)
            return false;
        // The first node itself is stepped over. Heights count up from the page's foot, so an
        // untouched page has bottom and top both at the full height; back is -1 because no line
        // came before.
        Add(State{0, first->next, first->next, -1, 0, m_size.y, m_size.y, nullptr, nullptr, nullptr});
        while (!m_queue.empty())
        {
            const int s = m_queue.begin()->second;
            m_queue.erase(m_queue.begin());
            // The stored iterator died with the erase above. Without this reset, a cheaper way to
            // the same state would make Add erase through it.
            m_states[size_t(s)].queued = false;
            if (m_states[size_t(s)].position == nullptr)
            {
                *cost = m_states[size_t(s)].cost;
                // Only a break sets back, and states on the same line copy it, so each step back
                // lands on the state that ended the line before. Inserting at the front puts the
                // lines in reading order.
                for (int at = s; at >= 0; at = m_states[size_t(at)].back)
                {
                    const State& t = m_states[size_t(at)];
                    lines->insert(lines->begin(), PlainLine{t.lineStart, t.position, t.width, t.bottom, t.top, t.font,
                                                            t.paragraph, t.page});
                }
                return true;
            }
            Expand(s);
        }
        return false;
    }

private:
    struct State
    {
        float cost;
        const Node* lineStart;
        const Node* position;
        int back;
        float width, bottom, top;
        const FontNode* font;
        const ParagraphNode* paragraph;
        const PageNode* page;
        bool queued = false;
        std::multimap<float, int>::iterator at{};
    };
    using Identity = std::tuple<const Node*, uint32_t, uint32_t, const Node*, const Node*, const Node*>;

    // Queues a state, or merges it into the one with the same identity. Line start, top, cost and
    // back are left out of the identity, so two ways to one place that differ only in these
    // compete, and the first to arrive wins a tie.
    void Add(State n)
    {
        const Identity id{n.position, Bits(n.width), Bits(n.bottom), n.font, n.paragraph, n.page};
        auto found = m_table.find(id);
        if (found != m_table.end())
        {
            State& old = m_states[size_t(found->second)];
            if (!(old.cost > n.cost))
                return;
            // Dearer: it takes the new way there and moves in the queue.
            old.lineStart = n.lineStart;
            old.back = n.back;
            old.top = n.top;
            old.cost = n.cost;
            // A state already expanded has no queue entry to remove; it goes back in below and is
            // expanded again at its lower cost.
            if (old.queued)
                m_queue.erase(old.at);
            // The hint puts the entry before its equals, where a plain emplace would put it after
            // them. With 1, 2, 2 queued, a new 2 goes in second place and is taken before the
            // older two. This order decides which of several equally cheap layouts is found.
            old.at = m_queue.emplace_hint(m_queue.lower_bound(n.cost), n.cost, found->second);
            old.queued = true;
            return;
        }
        // States are known by index because push_back may move them all. The index is taken first,
        // so it is the place the state gets below.
        const int index = int(m_states.size());
        m_table.emplace(id, index);
        n.queued = true;
        n.at = m_queue.emplace_hint(m_queue.lower_bound(n.cost), n.cost, index);
        m_states.push_back(n);
    }

    float Avail(float bottom, float top) const { return AvailableWidth(m_d, m_size, bottom, top); }

    // Steps a state over its next node. Copy a stays on the current line and broken begins a new
    // one; each case adds those that fit. With neither added, that way through the text ends here.
    void Expand(int index)
    {
        // A copy, not a reference: Add may grow m_states and move its contents while s is still
        // being read.
        const State s = m_states[size_t(index)];
        const float H = m_size.y;
        // Each node stepped over costs 1, added before the penalties. Float sums depend on their
        // order, so regrouping these terms can change the last bits that Compare checks.
        const float X = s.cost + 1.0f;
        const Node* n = s.position;
        State a = s;
        a.position = n->next;
        a.cost = X;
        State broken = s;
        broken.lineStart = broken.position = n->next;
        // The state before this node closes the old line, so its position, the node itself,
        // becomes that line's end.
        broken.back = index;
        broken.width = 0.0f;
        switch (n->kind)
        {
        case kNode_Space:
        {
            // A space at the start of a line takes no width and offers no break, so runs of spaces
            // make no empty lines.
            if (s.width == 0.0f)
            {
                Add(a);
                break;
            }
            const float A = Avail(s.bottom, s.top);
            const float space = s.font != nullptr ? float(s.font->space) : 0.0f;
            // Strictly less: a space that would fill the line exactly is not kept, and only the
            // breaks below remain.
            if (s.width + space < A)
            {
                a.width += space;
                Add(a);
            }
            // A break pays the square of the unused width plus 10000. A line of 90 in a width of
            // 100 pays 100 + 10000, so a state costing 5 goes on at 10106.
            const float X2 = X + (A - s.width) * (A - s.width) + 10000.0f;
            // The next line's top. With a bottom of 40 and a line gap of 5 it is 35; at zero or
            // below, only the new page is offered.
            const float g = s.bottom - LineGap(s.paragraph);
            if (g > 0.0f)
            {
                broken.bottom = broken.top = g;
                broken.cost = X2;
                Add(broken);
            }
            // A new page is offered even where the next line has room, at a further square of the
            // height left plus 10000: 900 + 10000 for a bottom of 30. It is added last, so it is
            // taken first if the costs tie.
            broken.bottom = broken.top = H;
            broken.cost = X2 + s.bottom * s.bottom + 10000.0f;
            Add(broken);
            break;
        }
        case kNode_Word:
        case kNode_Item:
        {
            float w = 0.0f, h = 0.0f;
            SizeOf(n, &w, &h);
            // The line reaches down to its tallest piece: from a top of 100, heights 10 and 30
            // bring the bottom to 90 and then 70. The width is asked for again with this lower
            // bottom, as the taller band may have less room.
            const float nb = std::fmin(s.bottom, s.top - h);
            // A piece as wide as the room left, or ending exactly on the page's foot, still fits.
            // One that does not fit adds no state, so the break has to come from an earlier node.
            if (s.width + w <= Avail(nb, s.top) && s.top - h >= 0.0f)
            {
                a.width += w;
                a.bottom = nb;
                Add(a);
            }
            break;
        }
        case kNode_Paragraph:
        case kNode_Page:
        {
            const bool paragraph = n->kind == kNode_Paragraph;
            // Both copies take the new style; the one this node does not name carries over.
            a.paragraph = broken.paragraph = paragraph ? static_cast<const ParagraphNode*>(n) : s.paragraph;
            a.page = broken.page = paragraph ? s.page : static_cast<const PageNode*>(n);
            // Nothing with height stands on this page yet, so the tag only changes the style.
            // Repeated page tags therefore make no empty pages.
            if (s.bottom == H)
            {
                Add(a);
                break;
            }
            // Unlike a space, the tag belongs to the line it opens, so that line starts at the tag
            // and not after it.
            broken.lineStart = n;
            const float g = s.bottom - ParaGap(s.page);
            if (paragraph && g > 0.0f)
            {
                broken.bottom = broken.top = g;
                broken.cost = X;
                Add(broken);
            }
            broken.bottom = broken.top = H;
            // A paragraph moved to a new page pays the square of the height left plus 10000 on top
            // of s.cost, not X: from a cost of 7 and a bottom of 30 it is 10907. A page tag pays
            // just its step, since that break is asked for.
            broken.cost = paragraph ? s.cost + s.bottom * s.bottom + 10000.0f : X;
            Add(broken);
            break;
        }
        case kNode_Font:
            a.font = static_cast<const FontNode*>(n);
            Add(a);
            break;
        default:
            Add(a);
            break;
        }
    }

    const Document& m_d;
    Gui::Vector2 m_size;
    std::vector<State> m_states;
    std::map<Identity, int> m_table;
    std::multimap<float, int> m_queue;
};

// What differs between the two searches' choices, or "" when they agree.
std::string Compare(const Document& d, const Gui::Vector2& size)
{
    std::vector<PlainLine> plain;
    float plainCost = 0.0f;
    const bool plainFound = PlainSearch(d, size).Run(&plain, &plainCost);
    // Declared outside the loop below so that it outlives the walk over the found lines.
    Arena arena;
    const SearchOutcome found = FindLines(d, size, &arena);
    if (found.found != plainFound)
        return found.found ? "found a layout the plain search has not" : "found none where the plain search has";
    if (!plainFound)
        return "";
    // Equal to the bit, not nearly equal: both sides must add the same terms in the same order.
    if (Bits(found.cost) != Bits(plainCost))
        return "cost " + std::to_string(found.cost) + " against " + std::to_string(plainCost);
    size_t i = 0;
    for (const Line* line = found.lines; line != nullptr; line = line->next, ++i)
    {
        if (i == plain.size())
            return "more lines";
        const PlainLine& p = plain[i];
        if (line->start != p.start || line->end != p.end || Bits(line->width) != Bits(p.width) ||
            Bits(line->bottom) != Bits(p.bottom) || Bits(line->top) != Bits(p.top) || line->font != p.font ||
            line->paragraph != p.paragraph || line->page != p.page)
            return "line " + std::to_string(i) + " differs";
    }
    return i == plain.size() ? "" : "fewer lines";
}

// Strings together n pieces picked by a linear congruential generator, so a seed gives the same
// text on every run. The multiplication wraps at 32 bits by the rules of unsigned arithmetic.
std::string Text(uint32_t seed, int n, const std::vector<const char*>& pieces)
{
    std::string text;
    for (int i = 0; i < n; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        // The upper bits are used because the low ones repeat after a few steps. Seed 1 becomes
        // 1103527590, whose bits from 16 up give 16838; modulo six pieces that is 2, the third
        // piece.
        text += pieces[((seed >> 16) & 0x7FFF) % pieces.size()];
    }
    return text;
}

// The numbers that vary between cases. LoadStyles spreads them over the standard page, paragraph
// and font.
struct Styles
{
    int32_t vAlign;
    uint8_t paraGap, lineGap, space;
};

void LoadStyles(Flows* f, const Styles& s)
{
    // The tagged texts name the styles and items after the first three. Flat has no height, so a
    // line of it alone leaves the bottom at the top; two widths of Huge add up to more than a
    // float can hold.
    f->Load({{"StdPage", PageStyle(s.vAlign, s.paraGap)},
             {"StdPara", ParaStyle(4, s.lineGap)},
             {"StdFont", FontStyle("Font", 10, 0, s.space, 30)},
             {"Big", FontStyle("Font", 20, 0, 20, 20)},
             {"Wide", ParaStyle(4, 20)},
             {"Low", PageStyle(2, 15)},
             {"Box", ItemRecord("BaseItemImpl", "Box", 20, 30)},
             {"Flat", ItemRecord("BaseItemImpl", "Flat", 30, 0)},
             {"Huge", ItemRecord("BaseItemImpl", "Huge", 3e38f, 3e38f)}});
}

TEST_F(GuiFlowSearchTest, ChoosesWhatThePlainSearchChoosesOnTextsOfManyTies)
{
    const std::vector<const char*> words = {"a ", "bb ", "ccc ", "dddd ", "ee ", "f "};
    const std::vector<const char*> tagged = {"a ",          "bb ",          "ccc ",     "{Para} ",  "{Page} ",
                                             "{Font Big} ", "{Font StdFont} ", "{Item Box} ", "{Icon tl Box}",
                                             "{Para Wide} ", "{Page Low} ", "{Icon br Box}", "{Item Flat} ", "  ",
                                             "{Para}{Para} ", "{Page}{Page} ", "ee "};
    struct Case
    {
        Styles styles;
        float w, h;
        bool tags;
        int pieces;
    };
    const Case cases[] = {
        {{1, 0, 0, 10}, 100, 100, false, 120}, {{1, 10, 5, 10}, 70, 40, true, 120},
        {{2, 20, 0, 0}, 100, 30, true, 150},  {{1, 0, 10, 10}, 40, 25, true, 150},
        {{0, 5, 5, 20}, 130, 90, true, 200},  {{1, 0, 0, 10}, 60, 10, true, 150},
        {{3, 30, 30, 10}, 90, 120, true, 150},
    };
    for (const Case& c : cases)
    {
        LoadStyles(this, c.styles);
        // Fixed seeds make a failure repeatable, and the message carries the whole text.
        for (uint32_t seed = 1; seed <= 12; ++seed)
        {
            const std::string text = Text(seed, c.pieces, c.tags ? tagged : words);
            Document document{Gui::Text(text.c_str())};
            document.Measure();
            EXPECT_EQ(Compare(document, {c.w, c.h}), "") << c.w << " x " << c.h << ": " << text;
        }
        // The documents ended with the loop above, so none is left when the blob they were built
        // over goes.
        Gui::UnloadBlob();
    }
}

// Texts and sizes at the edges: the two searches agree, a layout or none.
TEST_F(GuiFlowSearchTest, ChoosesWhatThePlainSearchChoosesAtTheEdges)
{
    LoadStyles(this, {1, 10, 5, 10});
    struct Case
    {
        const char* text;
        float w, h;
        // Whether a layout exists at all, stated by hand: Compare alone would also pass if both
        // searches were wrong in the same way.
        bool laid;
    };
    // A box of 20 in one corner leaves 80 of 100, so eight letters of ten fit beside it and nine
    // do not. Boxes in both top corners leave 60: a first word of eight letters has no place,
    // while six letters fit and the longer word can come lower down.
    const Case cases[] = {
        {"{Page}", 100, 100, true},
        {"{Page}{Page}{Page} {Page}", 100, 100, true},
        {"{Icon tl Box}{Icon tr Box}{Icon bl Box}{Icon br Box}", 100, 100, true},
        {"{Icon tl Box}aaaaaaaaa", 100, 100, false},
        {"{Icon tl Box}aaaaaaaa", 100, 100, true},
        {"{Icon tl Box}{Icon tr Box}aaaaaaaa bb aaaaaa", 100, 100, false},
        {"{Icon tl Box}{Icon tr Box}aaaaaa bb aaaaaaaa", 100, 100, true},
        {"aa bb", 0, 0, false},
        {"aa bb", -50, 100, false},
        {"aa bb", 100, -50, false},
        {"aa bb cc dd", 3e38f, 3e38f, true},
        {"aa bb cc dd {Para} ee {Page} ff", 3e38f, 20, true},
        {"aa {Item Huge} bb", 100, 100, false},
        {"aa {Item Flat}{Item Flat} bb {Item Flat}", 100, 10, true},
        {"a a a a a a a a a a a a a a a a", 20, 10, true},
        {"{Para}{Para}{Para} aa {Para}{Para} bb", 30, 100, true},
    };
    for (const Case& c : cases)
    {
        Document document{Gui::Text(c.text)};
        document.Measure();
        EXPECT_EQ(Compare(document, {c.w, c.h}), "") << c.text << " at " << c.w << " x " << c.h;
        Arena arena;
        EXPECT_EQ(FindLines(document, {c.w, c.h}, &arena).found, c.laid) << c.text << " at " << c.w << " x " << c.h;
    }
}
} // namespace
