#include "Skurls/Gui/Items/GuiFlowSearch.h"

#include <cassert>
#include <cstddef>
#include <cstring>
#include <limits>

namespace Gui::Flow
{
namespace
{
constexpr float kBreakCost = 10000.0f;
// Each place's table starts this small and doubles past three quarters full.
constexpr uint32_t kFirstTableLog = 3;
// A queue node has this many children.
constexpr uint32_t kFanOut = 4;
// A merged state's cost once it has left the queue: a NaN, below which no cost compares, so
// every state that meets it again is dropped.
const float kSettled = std::numeric_limits<float>::quiet_NaN();
constexpr uint32_t kEmptyBits = 0xFFFFFFFFu;
// No line ended before.
constexpr uint32_t kNoMark = 0;

uint32_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// A state merged in its place's table: its identity (the place is the table's), its cost and
// the line it follows on. A state's other values ride in its queue entry.
struct Slot
{
    float width;
    float bottom;
    // kSettled once the state left the queue; all bits set in an empty slot.
    float cost;
    uint32_t mark;
};

// A state in the queue. The key holds the cost's bits (costs are never below 0 nor a NaN, so
// the bits order as the values do) above the serial's complement: the smallest key is the
// cheapest state and, among equal costs, the newest. An entry whose cost is no longer its
// state's was left behind when the state got cheaper.
struct Entry
{
    uint64_t key;
    uint32_t position;
    float width;
    float bottom;
    float top;
};

// A state at which a line ended, kept while a state follows on from it.
struct Mark
{
    uint32_t position;
    float width;
    float bottom;
    float top;
    // The line before; the next free mark while free.
    uint32_t back;
    uint32_t refs;
};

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
    // Queued states here: no state behind the lowest place with any is reached again.
    uint32_t queued;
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

uint32_t Log(size_t bytes)
{
    uint32_t log = 0;
    while ((size_t(1) << log) < bytes)
        ++log;
    return log;
}

// Runs of memory in powers of two from the arena, each size's runs given back reused before
// the arena grows: the tables of places passed by, the queue's and the marks' old storage.
class Pool
{
public:
    explicit Pool(Arena* arena) : m_arena(arena) {}

    void* Take(uint32_t log)
    {
        if (void* run = m_free[log])
        {
            std::memcpy(&m_free[log], run, sizeof(void*));
            return run;
        }
        m_bytes += size_t(1) << log;
        return m_arena->Allocate(size_t(1) << log, alignof(std::max_align_t));
    }

    void Give(void* run, uint32_t log)
    {
        std::memcpy(run, &m_free[log], sizeof(void*));
        m_free[log] = run;
    }

    uint64_t GetBytes() const { return m_bytes; }

private:
    Arena* m_arena;
    void* m_free[64] = {};
    uint64_t m_bytes = 0;
};

// An array in the pool that doubles, its old storage given back.
template <class T> class PoolArray
{
public:
    T* Grow(Pool* pool, uint32_t count)
    {
        const uint32_t log = m_data == nullptr ? Log(sizeof(T) * 256) : m_log + 1;
        auto* grown = static_cast<T*>(pool->Take(log));
        if (m_data != nullptr)
        {
            std::memcpy(static_cast<void*>(grown), m_data, sizeof(T) * count);
            pool->Give(m_data, m_log);
        }
        m_data = grown;
        m_log = log;
        m_capacity = uint32_t((size_t(1) << log) / sizeof(T));
        return m_data;
    }

    T* m_data = nullptr;
    uint32_t m_log = 0;
    uint32_t m_capacity = 0;
};

// What the corner items take from a line's width beside them.
class CornerCuts
{
public:
    explicit CornerCuts(const Document& document)
    {
        for (int32_t c = 0; c < kCornerCount; ++c)
        {
            m_has[c] = document.GetCorner(Corner(c)) != nullptr;
            m_sizes[c] = m_has[c] ? document.GetCornerSize(Corner(c)) : Vector2{};
        }
    }

    float Avail(const Vector2& page, float bottom, float top) const
    {
        const float H = page.y;
        if (top < 0.0f || bottom > H)
            return 0.0f;
        float a = page.x;
        if (m_has[kCorner_TopRight] && top > H - m_sizes[kCorner_TopRight].y)
            a -= m_sizes[kCorner_TopRight].x;
        if (m_has[kCorner_TopLeft] && top > H - m_sizes[kCorner_TopLeft].y)
            a -= m_sizes[kCorner_TopLeft].x;
        if (m_has[kCorner_BottomRight] && bottom < m_sizes[kCorner_BottomRight].y)
            a -= m_sizes[kCorner_BottomRight].x;
        if (m_has[kCorner_BottomLeft] && bottom < m_sizes[kCorner_BottomLeft].y)
            a -= m_sizes[kCorner_BottomLeft].x;
        return a;
    }

private:
    bool m_has[kCornerCount] = {};
    Vector2 m_sizes[kCornerCount];
};

class Search
{
public:
    Search(const Document& document, const Vector2& size)
        : m_document(document), m_size(size), m_cuts(document), m_pool(&m_arena)
    {
        MakePlaces();
        // Mark 0 stands for none.
        m_marks.Grow(&m_pool, 0);
        m_markCount = 1;
    }

    // Whether the search reached the document's end; the final state is then kept.
    bool Run()
    {
        Offer(m_start, 0.0f, m_size.y, m_size.y, 0.0f, kNoMark);
        Retire();
        while (m_queueCount > 0)
        {
            const Entry e = Pop();
            PrefetchNext();
            Place& place = m_places[e.position];
            // Left behind at a place the queue has passed.
            if (place.slots == nullptr)
                continue;
            Slot& slot = Find(place, e.width, e.bottom);
            const float cost = CostOf(e);
            if (Bits(slot.cost) != Bits(cost))
                continue;
            slot.cost = kSettled;
            --place.queued;
            if (e.position == m_count)
            {
                m_final = e;
                m_finalMark = slot.mark;
                return true;
            }
            Expand(e, cost, slot.mark);
            // The state has left the queue: its table holds no line for it any more.
            Release(slot.mark);
            slot.mark = kNoMark;
            Retire();
        }
        return false;
    }

    float GetFinalCost() const { return CostOf(m_final); }

    // The chain of lines that ends at the final state, in text order.
    const Line* MakeLines(Arena* into) const
    {
        Line* first =
            MakeLine(into, m_final.position, m_final.width, m_final.bottom, m_final.top, m_finalMark);
        for (uint32_t m = m_finalMark; m != kNoMark; m = m_marks.m_data[m].back)
        {
            const Mark& mark = m_marks.m_data[m];
            Line* line = MakeLine(into, mark.position, mark.width, mark.bottom, mark.top, mark.back);
            line->next = first;
            first = line;
        }
        return first;
    }

    uint32_t GetBlockCount() const { return m_arena.GetBlockCount(); }
    uint64_t GetPeakBytes() const { return m_pool.GetBytes() + sizeof(Place) * (m_count + 1); }

private:
    static float CostOf(const Entry& e)
    {
        const uint32_t bits = uint32_t(e.key >> 32);
        float cost = 0.0f;
        std::memcpy(&cost, &bits, sizeof(cost));
        return cost;
    }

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
            m_places[i] = Place{n, font, paragraph, page, nullptr, 0, 0, 0};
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

    Line* MakeLine(Arena* into, uint32_t position, float width, float bottom, float top, uint32_t back) const
    {
        Line* line = into->Make<Line>();
        const Place& end = m_places[position];
        line->start = m_places[LineStart(back)].node;
        line->end = end.node;
        line->width = width;
        line->bottom = bottom;
        line->top = top;
        line->font = end.font;
        line->paragraph = end.paragraph;
        line->page = end.page;
        return line;
    }

    // A line that a break at a space starts after the space; one that a paragraph or a page
    // starts, at that node.
    uint32_t LineStart(uint32_t back) const
    {
        if (back == kNoMark)
            return m_start;
        const uint32_t at = m_marks.m_data[back].position;
        return m_places[at].node->kind == kNode_Space ? at + 1 : at;
    }

    float Avail(float bottom, float top) const { return m_cuts.Avail(m_size, bottom, top); }

    void Expand(const Entry& s, float cost, uint32_t back)
    {
        const float x = cost + 1.0f;
        const uint32_t next = s.position + 1;
        const Place& here = m_places[s.position];
        const Node* n = here.node;
        const float H = m_size.y;
        // The lines that start here follow on from a mark of this state, dropped again when
        // none of them was kept.
        uint32_t mark = kNoMark;
        auto line = [&](float height, float lineCost)
        {
            if (mark == kNoMark)
                mark = NewMark(s, back);
            Offer(next, 0.0f, height, height, lineCost, mark);
        };
        switch (n->kind)
        {
        case kNode_Space:
        {
            // A blank at the start of a line is dropped.
            if (s.width == 0.0f)
            {
                Offer(next, s.width, s.bottom, s.top, x, back);
                break;
            }
            const float a = Avail(s.bottom, s.top);
            const float space = here.font != nullptr ? float(here.font->space) : 0.0f;
            if (s.width + space < a)
                Offer(next, s.width + space, s.bottom, s.top, x, back);
            const float broken = x + (a - s.width) * (a - s.width) + kBreakCost;
            const float g = s.bottom - LineGap(here.paragraph);
            if (g > 0.0f)
                line(g, broken);
            line(H, broken + s.bottom * s.bottom + kBreakCost);
            break;
        }
        case kNode_Word:
        case kNode_Item:
        {
            float w = 0.0f, h = 0.0f;
            SizeOf(n, &w, &h);
            const float nb = s.bottom < s.top - h ? s.bottom : s.top - h;
            if (s.width + w <= Avail(nb, s.top) && s.top - h >= 0.0f)
                Offer(next, s.width + w, nb, s.top, x, back);
            break;
        }
        case kNode_Paragraph:
        {
            if (s.bottom == H)
            {
                Offer(next, s.width, s.bottom, s.top, x, back);
                break;
            }
            const float g = s.bottom - ParaGap(here.page);
            if (g > 0.0f)
                line(g, x);
            line(H, cost + s.bottom * s.bottom + kBreakCost);
            break;
        }
        case kNode_Page:
            if (s.bottom == H)
                Offer(next, s.width, s.bottom, s.top, x, back);
            else
                line(H, x);
            break;
        default:
            Offer(next, s.width, s.bottom, s.top, x, back);
            break;
        }
        if (mark != kNoMark && m_marks.m_data[mark].refs == 0)
            FreeMark(mark);
    }

    // The slot of the identity in the place's table: its own, or the empty one it would take.
    static Slot& Find(Place& place, float width, float bottom)
    {
        uint32_t i = HashOf(width, bottom) & place.mask;
        for (;; i = (i + 1) & place.mask)
        {
            Slot& slot = place.slots[i];
            if (Bits(slot.cost) == kEmptyBits || (slot.width == width && slot.bottom == bottom))
                return slot;
        }
    }

    // Into the place's table: an equal state no dearer keeps its place; a dearer one takes this
    // one's way there and cost, and moves up the queue.
    void Offer(uint32_t position, float width, float bottom, float top, float cost, uint32_t back)
    {
        // The places behind the queue's lowest have no table any more: nothing reaches them.
        assert(position >= m_low);
        Place& place = m_places[position];
        if (place.slots == nullptr || 4 * (place.count + 1) > 3 * (place.mask + 1))
            Grow(&place);
        Slot& slot = Find(place, width, bottom);
        if (Bits(slot.cost) == kEmptyBits)
        {
            slot = Slot{width, bottom, cost, kNoMark};
            ++place.count;
            ++place.queued;
        }
        else if (!(cost < slot.cost))
            return;
        Acquire(back);
        Release(slot.mark);
        slot.mark = back;
        slot.cost = cost;
        Queue(Entry{uint64_t(Bits(cost)) << 32 | uint32_t(~++m_serial), position, width, bottom, top});
    }

    void Grow(Place* place)
    {
        const uint32_t log = place->slots == nullptr ? kFirstTableLog : Log(place->mask + 1) + 1;
        auto* slots = static_cast<Slot*>(m_pool.Take(log + 4));
        const uint32_t mask = (1u << log) - 1;
        std::memset(static_cast<void*>(slots), 0xFF, sizeof(Slot) << log);
        for (uint32_t j = 0; place->slots != nullptr && j <= place->mask; ++j)
        {
            const Slot& old = place->slots[j];
            if (Bits(old.cost) == kEmptyBits)
                continue;
            uint32_t i = HashOf(old.width, old.bottom) & mask;
            while (Bits(slots[i].cost) != kEmptyBits)
                i = (i + 1) & mask;
            slots[i] = old;
        }
        if (place->slots != nullptr)
            m_pool.Give(place->slots, Log(place->mask + 1) + 4);
        place->slots = slots;
        place->mask = mask;
    }

    // No state behind the lowest queued place is reached again, so nothing probes their
    // tables any more: they go.
    void Retire()
    {
        while (m_low <= m_count && m_places[m_low].queued == 0)
        {
            Place& place = m_places[m_low++];
            if (place.slots != nullptr)
                m_pool.Give(place.slots, Log(place.mask + 1) + 4);
            place.slots = nullptr;
        }
    }

    uint32_t NewMark(const Entry& s, uint32_t back)
    {
        uint32_t m = m_freeMark;
        if (m != kNoMark)
            m_freeMark = m_marks.m_data[m].back;
        else
        {
            if (m_markCount == m_marks.m_capacity)
                m_marks.Grow(&m_pool, m_markCount);
            m = m_markCount++;
        }
        m_marks.m_data[m] = Mark{s.position, s.width, s.bottom, s.top, back, 0};
        Acquire(back);
        return m;
    }

    void Acquire(uint32_t m)
    {
        if (m != kNoMark)
            ++m_marks.m_data[m].refs;
    }

    void Release(uint32_t m)
    {
        if (m != kNoMark && --m_marks.m_data[m].refs == 0)
            FreeMark(m);
    }

    // The mark and then each line before it that no state follows on from any more.
    void FreeMark(uint32_t m)
    {
        while (m != kNoMark)
        {
            Mark& mark = m_marks.m_data[m];
            const uint32_t back = mark.back;
            mark.back = m_freeMark;
            m_freeMark = m;
            m = back != kNoMark && --m_marks.m_data[back].refs == 0 ? back : kNoMark;
        }
    }

    // The next state's slot, and those its likeliest successors take, are fetched while this
    // state is expanded: the places the queue jumps between are far more than the cache holds.
    // A guess that misses costs nothing but the fetch.
    void PrefetchNext() const
    {
        if (m_queueCount == 0)
            return;
        const Entry& n = m_queue.m_data[0];
        const Place& place = m_places[n.position];
        if (place.slots == nullptr)
            return;
        Prefetch(place, n.width, n.bottom);
        if (n.position == m_count)
            return;
        const Place& after = m_places[n.position + 1];
        if (after.slots == nullptr)
            return;
        const Node* node = place.node;
        if (node->kind == kNode_Word || node->kind == kNode_Item)
        {
            float w = 0.0f, h = 0.0f;
            SizeOf(node, &w, &h);
            Prefetch(after, n.width + w, n.bottom < n.top - h ? n.bottom : n.top - h);
        }
        else if (node->kind == kNode_Space && n.width != 0.0f)
        {
            Prefetch(after, n.width + (place.font != nullptr ? float(place.font->space) : 0.0f), n.bottom);
            Prefetch(after, 0.0f, n.bottom - LineGap(place.paragraph));
            Prefetch(after, 0.0f, m_size.y);
        }
        else
            Prefetch(after, n.width, n.bottom);
    }

    static void Prefetch(const Place& place, float width, float bottom)
    {
        __builtin_prefetch(&place.slots[HashOf(width, bottom) & place.mask]);
    }

    // ---- the queue: a heap of entries, the cheapest (then the newest) first ----
    void Queue(const Entry& e)
    {
        if (m_queueCount == m_queue.m_capacity)
            m_queue.Grow(&m_pool, m_queueCount);
        Entry* q = m_queue.m_data;
        uint32_t i = m_queueCount++;
        while (i > 0)
        {
            const uint32_t parent = (i - 1) / kFanOut;
            if (q[parent].key <= e.key)
                break;
            q[i] = q[parent];
            i = parent;
        }
        q[i] = e;
    }

    Entry Pop()
    {
        Entry* q = m_queue.m_data;
        const Entry top = q[0];
        const Entry last = q[--m_queueCount];
        uint32_t i = 0;
        for (;;)
        {
            const uint32_t child = i * kFanOut + 1;
            if (child >= m_queueCount)
                break;
            uint32_t best = child;
            const uint32_t end = child + kFanOut < m_queueCount ? child + kFanOut : m_queueCount;
            for (uint32_t c = child + 1; c < end; ++c)
                if (q[c].key < q[best].key)
                    best = c;
            if (last.key <= q[best].key)
                break;
            q[i] = q[best];
            i = best;
        }
        q[i] = last;
        return top;
    }

    const Document& m_document;
    Vector2 m_size;
    CornerCuts m_cuts;
    Arena m_arena;
    Pool m_pool;
    Place* m_places = nullptr;
    uint32_t m_count = 0;
    uint32_t m_start = 0;
    uint32_t m_low = 0;
    PoolArray<Entry> m_queue;
    uint32_t m_queueCount = 0;
    PoolArray<Mark> m_marks;
    uint32_t m_markCount = 0;
    uint32_t m_freeMark = kNoMark;
    uint32_t m_serial = 0;
    Entry m_final{};
    uint32_t m_finalMark = kNoMark;
};
} // namespace

float AvailableWidth(const Document& document, const Vector2& size, float bottom, float top)
{
    return CornerCuts(document).Avail(size, bottom, top);
}

SearchOutcome FindLines(const Document& document, const Vector2& size, Arena* lines)
{
    SearchOutcome out;
    Search search(document, size);
    const bool found = search.Run();
    out.blocks = search.GetBlockCount();
    out.peakBytes = search.GetPeakBytes();
    if (!found)
        return out;
    out.found = true;
    out.cost = search.GetFinalCost();
    out.lines = search.MakeLines(lines);
    return out;
}
} // namespace Gui::Flow
