#include "Skurls/Gui/Items/GuiFlowSearch.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace Gui::Flow
{
namespace
{
constexpr float kBreakCost = 10000.0f;
// Each place's table starts this small and doubles past half full.
constexpr uint32_t kFirstTableLog = 3;
// A queue node has this many children.
constexpr uint32_t kFanOut = 4;

uint32_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// One step of the search: where it is in the document and on the page, and how it got there.
// Its line start is where the line that its back state ended was followed on.
struct State
{
    float cost;
    // Its queue entry's: later entries first among equal costs, and an entry whose serial is
    // no longer the state's was left behind when the state got cheaper.
    uint32_t serial;
    // The node to consume next; the node count once the document is consumed.
    uint32_t position;
    float width;
    float bottom;
    float top;
    // The states whose previous line ends here.
    uint32_t refs;
    uint8_t queued;
    // Still in its place's table (which merges equal states).
    uint8_t indexed;
    // The state at which the previous line ended; the next free state while free.
    State* back;
};

// A merged state: its identity beside it, so that a probe reads the table alone. Sixteen bytes,
// the unit the search's pool hands out.
struct Slot
{
    float width;
    float bottom;
    State* state;
};

struct Entry
{
    // The cost's bits (costs are never below 0 nor a NaN, so the bits order as the values
    // do) above the serial's complement: the smallest key is the next state.
    uint64_t key;
    State* state;
};
static_assert(sizeof(Slot) == sizeof(Entry), "the tables and the queue share one pool");

// A node of the document, the styles in effect when the search stands before it, and the
// table of the states that stand there.
struct Place
{
    Node* node;
    FontNode* font;
    ParagraphNode* paragraph;
    PageNode* page;
    Slot* slots;
    uint32_t mask;
    uint32_t count;
    // Queued states here: the lowest place with any bounds what the queue can still reach.
    uint32_t queued;
    uint8_t retired;
};

// +0 and -0 are one width and one height.
uint32_t HashOf(float width, float bottom)
{
    const uint32_t w = Bits(width == 0.0f ? 0.0f : width);
    const uint32_t b = Bits(bottom == 0.0f ? 0.0f : bottom);
    uint32_t h = w * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    return h * 0x2C1B3C6Du;
}

// Runs of sixteen-byte cells in powers of two from the arena, each size's runs given back
// reused before the arena grows: the tables of places passed by and the queue's old storage.
class Pool
{
public:
    explicit Pool(Arena* arena) : m_arena(arena) {}

    Slot* Take(uint32_t log)
    {
        if (Slot* run = m_free[log])
        {
            m_free[log] = reinterpret_cast<Slot*>(run->state);
            return run;
        }
        const size_t bytes = sizeof(Slot) << log;
        m_bytes += bytes;
        return static_cast<Slot*>(m_arena->Allocate(bytes, alignof(Slot)));
    }

    void Give(Slot* run, uint32_t log)
    {
        run->state = reinterpret_cast<State*>(m_free[log]);
        m_free[log] = run;
    }

    uint64_t GetBytes() const { return m_bytes; }

private:
    Arena* m_arena;
    Slot* m_free[32] = {};
    uint64_t m_bytes = 0;
};

class Search
{
public:
    Search(const Document& document, const Vector2& size) : m_document(document), m_size(size), m_pool(&m_arena)
    {
        MakePlaces();
        for (int32_t c = 0; c < kCornerCount; ++c)
            m_corners[c] = document.GetCorner(Corner(c)) != nullptr ? document.GetCornerSize(Corner(c)) : Vector2{};
        for (int32_t c = 0; c < kCornerCount; ++c)
            m_hasCorner[c] = document.GetCorner(Corner(c)) != nullptr;
    }

    // The final state, or none when the queue runs dry first.
    State* Run()
    {
        State start{};
        start.position = m_start;
        start.bottom = start.top = m_size.y;
        Offer(start);
        Retire();
        while (m_queueCount > 0)
        {
            const Entry e = Pop();
            State* s = e.state;
            if (s->queued == 0 || s->serial != uint32_t(~e.key))
                continue;
            s->queued = 0;
            --m_places[s->position].queued;
            if (s->position == m_count)
                return s;
            Expand(s);
            // A state whose table is gone and at which no line ends is needed no more; one
            // still in its table goes when the table does.
            if (s->refs == 0 && s->indexed == 0)
                Free(s);
            Retire();
        }
        return nullptr;
    }

    // The chain of lines that ends at the final state, in text order.
    const Line* MakeLines(const State* last, Arena* into) const
    {
        Line* first = nullptr;
        for (const State* s = last; s != nullptr; s = s->back)
        {
            Line* line = into->Make<Line>();
            const Place& end = m_places[s->position];
            line->start = m_places[LineStart(s)].node;
            line->end = end.node;
            line->width = s->width;
            line->bottom = s->bottom;
            line->top = s->top;
            line->font = end.font;
            line->paragraph = end.paragraph;
            line->page = end.page;
            line->next = first;
            first = line;
        }
        return first;
    }

    uint32_t GetBlockCount() const { return m_arena.GetBlockCount(); }
    uint64_t GetPeakBytes() const
    {
        return m_pool.GetBytes() + m_stateBlocks * Arena::kBlockSize + sizeof(Place) * (m_count + 1);
    }

private:
    // The places in text order with the styles in effect before each; the search starts after
    // the document's leading space, so the styles fold from there.
    void MakePlaces()
    {
        for (const Node* n = m_document.GetFirst(); n != nullptr; n = n->next)
            ++m_count;
        m_start = m_count > 0 ? 1 : 0;
        m_places = static_cast<Place*>(m_arena.Allocate(sizeof(Place) * (m_count + 1), alignof(Place)));
        FontNode* font = nullptr;
        ParagraphNode* paragraph = nullptr;
        PageNode* page = nullptr;
        uint32_t i = 0;
        for (Node* n = m_document.GetFirst();; n = n->next, ++i)
        {
            m_places[i] = Place{n, font, paragraph, page, nullptr, 0, 0, 0, 0};
            if (n == nullptr)
                break;
            if (i < m_start)
                continue;
            if (n->kind == kNode_Font)
                font = static_cast<FontNode*>(n);
            else if (n->kind == kNode_Paragraph)
                paragraph = static_cast<ParagraphNode*>(n);
            else if (n->kind == kNode_Page)
                page = static_cast<PageNode*>(n);
        }
    }

    // A line that a break at a space starts after the space; one that a paragraph or a page
    // starts, at that node.
    uint32_t LineStart(const State* s) const
    {
        if (s->back == nullptr)
            return m_start;
        const uint32_t at = s->back->position;
        return m_places[at].node->kind == kNode_Space ? at + 1 : at;
    }

    float Avail(float bottom, float top) const
    {
        const float H = m_size.y;
        if (top < 0.0f || bottom > H)
            return 0.0f;
        float a = m_size.x;
        if (m_hasCorner[kCorner_TopRight] && top > H - m_corners[kCorner_TopRight].y)
            a -= m_corners[kCorner_TopRight].x;
        if (m_hasCorner[kCorner_TopLeft] && top > H - m_corners[kCorner_TopLeft].y)
            a -= m_corners[kCorner_TopLeft].x;
        if (m_hasCorner[kCorner_BottomRight] && bottom < m_corners[kCorner_BottomRight].y)
            a -= m_corners[kCorner_BottomRight].x;
        if (m_hasCorner[kCorner_BottomLeft] && bottom < m_corners[kCorner_BottomLeft].y)
            a -= m_corners[kCorner_BottomLeft].x;
        return a;
    }

    void Expand(State* s)
    {
        const float x = s->cost + 1.0f;
        const Place& here = m_places[s->position];
        const Node* n = here.node;
        const float H = m_size.y;
        State t = *s;
        t.position = s->position + 1;
        t.cost = x;
        // A new line (or page) at the height given, whose last line ends at s.
        auto line = [&](float height, float cost) {
            State l = *s;
            l.position = s->position + 1;
            l.back = s;
            l.width = 0.0f;
            l.bottom = l.top = height;
            l.cost = cost;
            return l;
        };
        switch (n->kind)
        {
        case kNode_Space:
        {
            // A blank at the start of a line is dropped.
            if (s->width == 0.0f)
            {
                Offer(t);
                break;
            }
            const float a = Avail(s->bottom, s->top);
            const float space = here.font != nullptr ? float(here.font->space) : 0.0f;
            if (s->width + space < a)
            {
                t.width += space;
                Offer(t);
            }
            const float broken = x + (a - s->width) * (a - s->width) + kBreakCost;
            const float g = s->bottom - LineGap(here.paragraph);
            if (g > 0.0f)
                Offer(line(g, broken));
            Offer(line(H, broken + s->bottom * s->bottom + kBreakCost));
            break;
        }
        case kNode_Word:
        case kNode_Item:
        {
            float w = 0.0f, h = 0.0f;
            SizeOf(n, &w, &h);
            const float nb = s->bottom < s->top - h ? s->bottom : s->top - h;
            if (s->width + w <= Avail(nb, s->top) && s->top - h >= 0.0f)
            {
                t.width += w;
                t.bottom = nb;
                Offer(t);
            }
            break;
        }
        case kNode_Paragraph:
        {
            if (s->bottom == H)
            {
                Offer(t);
                break;
            }
            const float g = s->bottom - ParaGap(here.page);
            if (g > 0.0f)
                Offer(line(g, x));
            Offer(line(H, s->cost + s->bottom * s->bottom + kBreakCost));
            break;
        }
        case kNode_Page:
            Offer(s->bottom == H ? t : line(H, x));
            break;
        default:
            Offer(t);
            break;
        }
    }

    // Into the place's table: an equal state no dearer keeps its place; a dearer one takes this
    // one's way there and cost, and moves up the queue.
    void Offer(const State& c)
    {
        Place& place = m_places[c.position];
        if (place.slots == nullptr || 2 * (place.count + 1) > place.mask + 1)
            Grow(&place);
        uint32_t i = HashOf(c.width, c.bottom) & place.mask;
        for (;; i = (i + 1) & place.mask)
        {
            Slot& slot = place.slots[i];
            if (slot.state == nullptr)
                break;
            if (slot.width != c.width || slot.bottom != c.bottom)
                continue;
            State* e = slot.state;
            if (!(c.cost < e->cost))
                return;
            Link(e, c.back);
            e->top = c.top;
            e->cost = c.cost;
            Queue(e);
            return;
        }
        State* made = New();
        *made = c;
        made->refs = 0;
        made->queued = 0;
        made->indexed = 1;
        made->back = nullptr;
        Link(made, c.back);
        place.slots[i] = Slot{c.width, c.bottom, made};
        ++place.count;
        Queue(made);
    }

    void Grow(Place* place)
    {
        const uint32_t log = place->slots == nullptr ? kFirstTableLog : Log(place->mask + 1) + 1;
        Slot* slots = m_pool.Take(log);
        const uint32_t mask = (1u << log) - 1;
        std::memset(static_cast<void*>(slots), 0, sizeof(Slot) << log);
        for (uint32_t j = 0; place->slots != nullptr && j <= place->mask; ++j)
        {
            const Slot& old = place->slots[j];
            if (old.state == nullptr)
                continue;
            uint32_t i = HashOf(old.width, old.bottom) & mask;
            while (slots[i].state != nullptr)
                i = (i + 1) & mask;
            slots[i] = old;
        }
        if (place->slots != nullptr)
            m_pool.Give(place->slots, Log(place->mask + 1));
        place->slots = slots;
        place->mask = mask;
    }

    static uint32_t Log(uint32_t capacity)
    {
        uint32_t log = 0;
        while ((1u << log) < capacity)
            ++log;
        return log;
    }

    // No state before the lowest queued place is reached again, and nothing probes that
    // place's table any more: their tables go, and with them every state no line needs.
    void Retire()
    {
        while (m_low <= m_count)
        {
            Place& place = m_places[m_low];
            if (place.retired == 0)
            {
                place.retired = 1;
                for (uint32_t j = 0; place.slots != nullptr && j <= place.mask; ++j)
                {
                    State* e = place.slots[j].state;
                    if (e == nullptr)
                        continue;
                    e->indexed = 0;
                    if (e->queued == 0 && e->refs == 0)
                        Free(e);
                }
                if (place.slots != nullptr)
                    m_pool.Give(place.slots, Log(place.mask + 1));
                place.slots = nullptr;
            }
            if (place.queued != 0)
                return;
            ++m_low;
        }
    }

    // s's previous line now ends at back.
    void Link(State* s, State* back)
    {
        if (back != nullptr)
            ++back->refs;
        State* old = s->back;
        s->back = back;
        if (old != nullptr && --old->refs == 0 && old->queued == 0 && old->indexed == 0)
            Free(old);
    }

    State* New()
    {
        if (State* s = m_pFree)
        {
            m_pFree = s->back;
            return s;
        }
        if (m_blockLeft == 0)
        {
            // A block's worth at once: states stay in 1 KB blocks.
            constexpr uint32_t kPerBlock = uint32_t((Arena::kBlockSize - 16) / sizeof(State));
            m_pBlock = static_cast<State*>(m_arena.Allocate(sizeof(State) * kPerBlock, alignof(State)));
            m_blockLeft = kPerBlock;
            ++m_stateBlocks;
        }
        --m_blockLeft;
        return m_pBlock++;
    }

    // The state and then each back state that no one needs any more.
    void Free(State* s)
    {
        while (s != nullptr)
        {
            State* back = s->back;
            s->back = m_pFree;
            m_pFree = s;
            s = back != nullptr && --back->refs == 0 && back->queued == 0 && back->indexed == 0 ? back : nullptr;
        }
    }

    // ---- the queue: a heap of entries, the cheapest (then the newest) first ----
    void Queue(State* s)
    {
        s->serial = ++m_serial;
        if (s->queued == 0)
        {
            s->queued = 1;
            ++m_places[s->position].queued;
        }
        if (m_queueCount == (1u << m_queueLog) || m_queue == nullptr)
            GrowQueue();
        Entry e{uint64_t(Bits(s->cost)) << 32 | uint32_t(~s->serial), s};
        uint32_t i = m_queueCount++;
        while (i > 0)
        {
            const uint32_t parent = (i - 1) / kFanOut;
            if (m_queue[parent].key <= e.key)
                break;
            m_queue[i] = m_queue[parent];
            i = parent;
        }
        m_queue[i] = e;
    }

    Entry Pop()
    {
        const Entry top = m_queue[0];
        const Entry last = m_queue[--m_queueCount];
        uint32_t i = 0;
        for (;;)
        {
            const uint32_t child = i * kFanOut + 1;
            if (child >= m_queueCount)
                break;
            uint32_t best = child;
            const uint32_t end = child + kFanOut < m_queueCount ? child + kFanOut : m_queueCount;
            for (uint32_t c = child + 1; c < end; ++c)
                if (m_queue[c].key < m_queue[best].key)
                    best = c;
            if (last.key <= m_queue[best].key)
                break;
            m_queue[i] = m_queue[best];
            i = best;
        }
        m_queue[i] = last;
        return top;
    }

    void GrowQueue()
    {
        const uint32_t log = m_queue == nullptr ? 10 : m_queueLog + 1;
        auto* grown = reinterpret_cast<Entry*>(m_pool.Take(log));
        if (m_queue != nullptr)
        {
            std::memcpy(static_cast<void*>(grown), m_queue, sizeof(Entry) * m_queueCount);
            m_pool.Give(reinterpret_cast<Slot*>(m_queue), m_queueLog);
        }
        m_queue = grown;
        m_queueLog = log;
    }

    const Document& m_document;
    Vector2 m_size;
    Arena m_arena;
    Pool m_pool;
    Vector2 m_corners[kCornerCount];
    bool m_hasCorner[kCornerCount] = {};
    Place* m_places = nullptr;
    uint32_t m_count = 0;
    uint32_t m_start = 0;
    uint32_t m_low = 0;
    State* m_pFree = nullptr;
    State* m_pBlock = nullptr;
    uint32_t m_blockLeft = 0;
    uint64_t m_stateBlocks = 0;
    Entry* m_queue = nullptr;
    uint32_t m_queueLog = 0;
    uint32_t m_queueCount = 0;
    uint32_t m_serial = 0;
};
} // namespace

float AvailableWidth(const Document& document, const Vector2& size, float bottom, float top)
{
    const float H = size.y;
    if (top < 0.0f || bottom > H)
        return 0.0f;
    float a = size.x;
    const auto cut = [&](Corner c, bool beside) {
        if (document.GetCorner(c) != nullptr && beside)
            a -= document.GetCornerSize(c).x;
    };
    cut(kCorner_TopRight, top > H - document.GetCornerSize(kCorner_TopRight).y);
    cut(kCorner_TopLeft, top > H - document.GetCornerSize(kCorner_TopLeft).y);
    cut(kCorner_BottomRight, bottom < document.GetCornerSize(kCorner_BottomRight).y);
    cut(kCorner_BottomLeft, bottom < document.GetCornerSize(kCorner_BottomLeft).y);
    return a;
}

SearchOutcome FindLines(const Document& document, const Vector2& size, Arena* lines)
{
    SearchOutcome out;
    Search search(document, size);
    const State* last = search.Run();
    out.blocks = search.GetBlockCount();
    out.peakBytes = search.GetPeakBytes();
    if (last == nullptr)
        return out;
    out.found = true;
    out.cost = last->cost;
    out.lines = search.MakeLines(last, lines);
    return out;
}
} // namespace Gui::Flow
