#include "Skurls/Gui/Items/GuiFlowLayout.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace Gui::Flow
{
namespace
{
constexpr uint32_t kBuckets = 2039;
constexpr uint32_t kMaxLoad = 2;
constexpr uint32_t kKeyFactor = 2029;
constexpr float kBreakCost = 10000.0f;

// One step of the search: where it is in the document and on the page, and how it got there.
struct State
{
    float cost = 0.0f;
    uint32_t key = 0;
    // Later states first among equal costs.
    uint32_t serial = 0;
    State* bucketNext = nullptr;
    // The queue is a pairing heap: the first child, the next sibling, and the parent or
    // previous sibling.
    State* child = nullptr;
    State* sibling = nullptr;
    State* prev = nullptr;
    bool queued = false;
    Node* lineStart = nullptr;
    Node* position = nullptr;
    // The state at which the previous line ended; after the search, the next line.
    State* back = nullptr;
    float width = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    FontNode* font = nullptr;
    ParagraphNode* paragraph = nullptr;
    PageNode* page = nullptr;
};

uint32_t Term(const void* node)
{
    return uint32_t(reinterpret_cast<uintptr_t>(node)) * kKeyFactor;
}

uint32_t Term(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits * kKeyFactor;
}

bool SameIdentity(const State& a, const State& b)
{
    return a.position == b.position && a.width == b.width && a.bottom == b.bottom && a.font == b.font &&
           a.paragraph == b.paragraph && a.page == b.page;
}

// Whether a comes off the queue before b.
bool Before(const State* a, const State* b)
{
    return a->cost < b->cost || (a->cost == b->cost && a->serial > b->serial);
}

State* Meld(State* a, State* b)
{
    if (Before(b, a))
        std::swap(a, b);
    b->prev = a;
    b->sibling = a->child;
    if (a->child != nullptr)
        a->child->prev = b;
    a->child = b;
    return a;
}

State* MergePairs(State* first)
{
    State* pairs = nullptr;
    while (first != nullptr)
    {
        State* a = first;
        State* b = a->sibling;
        first = b != nullptr ? b->sibling : nullptr;
        a->sibling = a->prev = nullptr;
        if (b != nullptr)
        {
            b->sibling = b->prev = nullptr;
            a = Meld(a, b);
        }
        a->sibling = pairs;
        pairs = a;
    }
    State* root = nullptr;
    while (pairs != nullptr)
    {
        State* next = pairs->sibling;
        pairs->sibling = nullptr;
        root = root != nullptr ? Meld(root, pairs) : pairs;
        pairs = next;
    }
    return root;
}

float LineGap(const ParagraphNode* paragraph)
{
    return paragraph != nullptr ? float(paragraph->lineGap) : 0.0f;
}

float ParaGap(const PageNode* page)
{
    return page != nullptr ? float(page->paraGap) : 0.0f;
}

void SizeOf(const Node* n, float* w, float* h)
{
    if (n->kind == kNode_Word)
    {
        *w = static_cast<const WordNode*>(n)->width;
        *h = static_cast<const WordNode*>(n)->height;
    }
    else
    {
        *w = static_cast<const ItemNode*>(n)->width;
        *h = static_cast<const ItemNode*>(n)->height;
    }
}

class Search
{
public:
    Search(const Document& document, const Vector2& size)
        : m_document(document), m_size(size), m_buckets(new State*[kBuckets]()), m_bucketCount(kBuckets)
    {
    }

    // The final state, or none when the queue runs dry first.
    State* Run()
    {
        State start;
        start.lineStart = start.position = m_document.GetFirst() != nullptr ? m_document.GetFirst()->next : nullptr;
        start.bottom = start.top = m_size.y;
        Offer(start);
        while (m_pRoot != nullptr)
        {
            State* s = m_pRoot;
            m_pRoot = MergePairs(s->child);
            if (m_pRoot != nullptr)
                m_pRoot->prev = nullptr;
            s->child = s->sibling = s->prev = nullptr;
            s->queued = false;
            if (s->position == nullptr)
                return s;
            Expand(s);
        }
        return nullptr;
    }

    uint32_t GetBlockCount() const { return m_arena.GetBlockCount(); }

private:
    float Avail(float bottom, float top) const { return AvailableWidth(m_document, m_size, bottom, top); }

    void Expand(State* s)
    {
        const float x = s->cost + 1.0f;
        Node* const n = s->position;
        Node* const next = n->next;
        const float H = m_size.y;
        State t = *s;
        t.position = next;
        t.cost = x;
        // A new line (or page) whose first node is start, at the height given.
        auto line = [&](Node* start, float height, float cost) {
            State l = *s;
            l.lineStart = start;
            l.position = next;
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
            const float space = s->font != nullptr ? float(s->font->space) : 0.0f;
            if (s->width + space < a)
            {
                t.width += space;
                Offer(t);
            }
            const float broken = x + (a - s->width) * (a - s->width) + kBreakCost;
            const float g = s->bottom - LineGap(s->paragraph);
            if (g > 0.0f)
                Offer(line(next, g, broken));
            Offer(line(next, H, broken + s->bottom * s->bottom + kBreakCost));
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
            auto* paragraph = static_cast<ParagraphNode*>(n);
            if (s->bottom == H)
            {
                t.paragraph = paragraph;
                Offer(t);
                break;
            }
            const float g = s->bottom - ParaGap(s->page);
            State l = line(n, g, x);
            l.paragraph = paragraph;
            if (g > 0.0f)
                Offer(l);
            l = line(n, H, s->cost + s->bottom * s->bottom + kBreakCost);
            l.paragraph = paragraph;
            Offer(l);
            break;
        }
        case kNode_Page:
        {
            auto* page = static_cast<PageNode*>(n);
            if (s->bottom == H)
            {
                t.page = page;
                Offer(t);
                break;
            }
            State l = line(n, H, x);
            l.page = page;
            Offer(l);
            break;
        }
        case kNode_Font:
            t.font = static_cast<FontNode*>(n);
            Offer(t);
            break;
        default:
            Offer(t);
            break;
        }
    }

    // Into the table: an equal state no dearer keeps its place; a dearer one takes this one's
    // way there and cost, and moves up the queue.
    void Offer(const State& candidate)
    {
        const uint32_t key = Term(candidate.position) ^ Term(candidate.font) ^ Term(candidate.paragraph) ^
                             Term(candidate.page) ^ Term(candidate.bottom) ^ Term(candidate.width);
        State** head = &m_buckets[key % m_bucketCount];
        for (State* e = *head; e != nullptr; e = e->bucketNext)
        {
            if (!SameIdentity(*e, candidate))
                continue;
            if (!(candidate.cost < e->cost))
                return;
            e->lineStart = candidate.lineStart;
            e->back = candidate.back;
            e->top = candidate.top;
            e->cost = candidate.cost;
            Requeue(e);
            return;
        }
        State* made = m_arena.Make<State>();
        *made = candidate;
        made->key = key;
        made->bucketNext = *head;
        made->child = made->sibling = made->prev = nullptr;
        made->queued = false;
        *head = made;
        Requeue(made);
        if (++m_stateCount > kMaxLoad * m_bucketCount)
            Grow();
    }

    // A long text keeps hundreds of states a word: the table grows with them, so a lookup walks
    // a few entries however long the text (which state is found never depends on it).
    void Grow()
    {
        const uint32_t count = m_bucketCount * 2 + 1;
        std::unique_ptr<State*[]> buckets(new State*[count]());
        for (uint32_t i = 0; i < m_bucketCount; ++i)
            for (State* e = m_buckets[i]; e != nullptr;)
            {
                State* next = e->bucketNext;
                State*& head = buckets[e->key % count];
                e->bucketNext = head;
                head = e;
                e = next;
            }
        m_buckets = std::move(buckets);
        m_bucketCount = count;
    }

    void Requeue(State* s)
    {
        s->serial = ++m_serial;
        if (s->queued && s != m_pRoot)
        {
            if (s->prev->child == s)
                s->prev->child = s->sibling;
            else
                s->prev->sibling = s->sibling;
            if (s->sibling != nullptr)
                s->sibling->prev = s->prev;
            s->sibling = s->prev = nullptr;
        }
        else if (s == m_pRoot)
            return;
        s->queued = true;
        m_pRoot = m_pRoot != nullptr ? Meld(m_pRoot, s) : s;
    }

    const Document& m_document;
    Vector2 m_size;
    Arena m_arena;
    std::unique_ptr<State*[]> m_buckets;
    uint32_t m_bucketCount;
    uint32_t m_stateCount = 0;
    State* m_pRoot = nullptr;
    uint32_t m_serial = 0;
};

bool HoldsContent(const State* line)
{
    for (const Node* n = line->lineStart; n != nullptr && n != line->position; n = n->next)
        if (n->kind != kNode_Space)
            return true;
    return false;
}

// Across: the line's words and items from its left edge by the paragraph's alignment; the
// items go to the front of the page's list.
void PlaceAcross(const Document& document, const Vector2& size, const State* line, Page* page, Pagination* out)
{
    // The spaces between the line's words and items: blanks before the first were dropped by
    // the search, and the document's closing blank after the last sits at no edge.
    float content = 0.0f;
    int32_t spaces = 0;
    int32_t pending = 0;
    bool started = false;
    for (const Node* n = line->lineStart; n != nullptr && n != line->position; n = n->next)
    {
        if (n->kind == kNode_Word || n->kind == kNode_Item)
        {
            float w = 0.0f, h = 0.0f;
            SizeOf(n, &w, &h);
            content += w;
            spaces += pending;
            pending = 0;
            started = true;
        }
        else if (n->kind == kNode_Space && started)
            ++pending;
    }
    float right = AvailableWidth(document, size, line->bottom, line->top);
    float left = 0.0f;
    const Vector2 bl = document.GetCornerSize(kCorner_BottomLeft);
    const Vector2 tl = document.GetCornerSize(kCorner_TopLeft);
    if (document.GetCorner(kCorner_BottomLeft) != nullptr && line->bottom < bl.y)
    {
        left += bl.x;
        right += bl.x;
    }
    if (document.GetCorner(kCorner_TopLeft) != nullptr && line->top > size.y - tl.y)
    {
        left += tl.x;
        right += tl.x;
    }
    const float free = right - left - content;
    const float minSpace = line->font != nullptr ? float(line->font->minSpace) : 0.0f;
    const float maxSpace = line->font != nullptr ? float(line->font->maxSpace) : 0.0f;
    float d = 0.0f;
    if (spaces > 0)
    {
        d = free / float(spaces);
        if (d < minSpace)
            d = minSpace;
        else if (d > maxSpace)
            d = maxSpace;
    }
    float x = left;
    switch (line->paragraph != nullptr ? line->paragraph->align : -1)
    {
    case 4:
        break;
    case 8:
        x = right - content - float(spaces) * d;
        break;
    case 12:
        if (spaces > 0)
            d = free / float(spaces);
        break;
    default:
        x = left + (free - float(spaces) * d) / 2.0f;
        break;
    }
    started = false;
    for (Node* n = line->lineStart; n != nullptr && n != line->position; n = n->next)
    {
        if (n->kind == kNode_Space && started)
            x += d;
        else if (n->kind == kNode_Word)
        {
            auto* word = static_cast<WordNode*>(n);
            word->x = x;
            word->y = line->bottom;
            x += word->width;
            started = true;
        }
        else if (n->kind == kNode_Item)
        {
            auto* item = static_cast<ItemNode*>(n);
            item->x = x;
            item->y = line->bottom;
            x += item->width;
            started = true;
            ItemEntry* entry = out->NewItemEntry();
            entry->node = item;
            entry->next = page->items;
            page->items = entry;
        }
    }
}

// Down the page from y: each line below the one before by its line gap, a paragraph by the
// page's paragraph gap in place of it, every gap scaled by k. The gaps' sum at scale 1.
float PlaceDown(const State* first, const State* last, float y, float k, bool write)
{
    float gaps = 0.0f;
    float prev = 0.0f;
    float q = 0.0f;
    for (const State* line = first;; line = line->back)
    {
        if (HoldsContent(line))
        {
            y -= line->top - line->bottom;
            const float paraGap = ParaGap(line->page);
            for (Node* n = line->lineStart; n != nullptr && n != line->position; n = n->next)
            {
                if (n->kind == kNode_Word || n->kind == kNode_Item)
                {
                    if (write)
                        (n->kind == kNode_Word ? static_cast<WordNode*>(n)->y : static_cast<ItemNode*>(n)->y) = y;
                    q = paraGap;
                }
                else if (n->kind == kNode_Paragraph)
                {
                    y -= k * (q - prev);
                    gaps += q - prev;
                    q = paraGap;
                }
            }
            prev = LineGap(line->paragraph);
            y -= k * prev;
            gaps += prev;
        }
        if (line == last)
            break;
    }
    return gaps;
}

void PlacePage(const Document& document, const Vector2& size, const State* first, const State* last, Page* page,
               Pagination* out)
{
    float heights = 0.0f;
    for (const State* line = first;; line = line->back)
    {
        if (HoldsContent(line))
        {
            heights += line->top - line->bottom;
            PlaceAcross(document, size, line, page, out);
        }
        if (line == last)
            break;
    }
    const float H = size.y;
    const float G = PlaceDown(first, last, 0.0f, 1.0f, false);
    float y = H - (H - heights - G) / 2.0f;
    float k = 1.0f;
    switch (first->page != nullptr ? first->page->vAlign : -1)
    {
    case 1:
        y = H;
        break;
    case 2:
        y = heights + G;
        break;
    case 3:
        // Spread: the gaps grow (or shrink) to fill the page from the top; a page without gaps
        // stays at the top.
        y = H;
        k = G > 0.0f ? (H - heights) / G : 1.0f;
        break;
    default:
        break;
    }
    PlaceDown(first, last, y, k, true);
}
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

Page* Pagination::GetPage(int32_t index) const
{
    Page* page = m_pFirst;
    for (int32_t i = 0; page != nullptr && i < index; ++i)
        page = page->next;
    return index >= 0 ? page : nullptr;
}

Page* Pagination::AddPage()
{
    Page* page = m_arena.Make<Page>();
    if (m_pLast != nullptr)
        m_pLast->next = page;
    else
        m_pFirst = page;
    m_pLast = page;
    ++m_count;
    return page;
}

ItemEntry* Pagination::NewItemEntry()
{
    if (m_pFreeItems != nullptr)
    {
        ItemEntry* entry = m_pFreeItems;
        m_pFreeItems = entry->next;
        *entry = ItemEntry();
        return entry;
    }
    return m_arena.Make<ItemEntry>();
}

TextEntry* Pagination::TakeTextEntry()
{
    if (m_pFreeTexts != nullptr)
    {
        TextEntry* entry = m_pFreeTexts;
        m_pFreeTexts = entry->next;
        *entry = TextEntry();
        return entry;
    }
    return m_arena.Make<TextEntry>();
}

void Pagination::GiveBack(TextEntry* entry)
{
    entry->next = m_pFreeTexts;
    entry->font = nullptr;
    m_pFreeTexts = entry;
}

bool Paginate(const Document& document, const Vector2& size, Pagination* out)
{
    // An endless page has no foot to break at nor a free width to share out: its lines would
    // stand at infinity less infinity.
    if (!std::isfinite(size.x) || !std::isfinite(size.y))
        return false;
    Search search(document, size);
    State* done = search.Run();
    out->SetSearchBlocks(search.GetBlockCount());
    if (done == nullptr)
        return false;
    out->SetCost(done->cost);
    // The lines in text order, each state's back link now the next line.
    State* first = nullptr;
    for (State* s = done; s != nullptr;)
    {
        State* back = s->back;
        s->back = first;
        first = s;
        s = back;
    }
    Page* page = nullptr;
    const State* pageFirst = nullptr;
    const State* kept = nullptr;
    FontNode* fontBefore = nullptr;
    for (const State* line = first; line != nullptr; line = line->back)
    {
        if (HoldsContent(line))
        {
            if (page == nullptr || line->top > kept->bottom)
            {
                if (page != nullptr)
                    PlacePage(document, size, pageFirst, kept, page, out);
                page = out->AddPage();
                page->first = line->lineStart;
                // The font the page's first words are in is the one the line before ended in.
                page->startFont = fontBefore;
                pageFirst = line;
            }
            page->end = line->position;
            kept = line;
        }
        fontBefore = line->font;
    }
    if (page != nullptr)
        PlacePage(document, size, pageFirst, kept, page, out);
    return true;
}
} // namespace Gui::Flow
