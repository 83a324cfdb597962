#include "Skurls/Gui/Items/GuiFlowLayout.h"

#include <cmath>

#include "Skurls/Gui/Items/GuiFlowSearch.h"

namespace Gui::Flow
{
namespace
{
bool HoldsContent(const Line* line)
{
    for (const Node* n = line->start; n != nullptr && n != line->end; n = n->next)
        if (n->kind != kNode_Space)
            return true;
    return false;
}

// Across: the line's words and items from its left edge by the paragraph's alignment; the
// items go to the front of the page's list.
void PlaceAcross(const Document& document, const Vector2& size, const Line* line, Page* page, Pagination* out)
{
    // The spaces between the line's words and items: blanks before the first were dropped by
    // the search, and the document's closing blank after the last sits at no edge.
    float content = 0.0f;
    int32_t spaces = 0;
    int32_t pending = 0;
    bool started = false;
    for (const Node* n = line->start; n != nullptr && n != line->end; n = n->next)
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
    for (Node* n = line->start; n != nullptr && n != line->end; n = n->next)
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
float PlaceDown(const Line* first, const Line* last, float y, float k, bool write)
{
    float gaps = 0.0f;
    float prev = 0.0f;
    float q = 0.0f;
    for (const Line* line = first;; line = line->next)
    {
        if (HoldsContent(line))
        {
            y -= line->top - line->bottom;
            const float paraGap = ParaGap(line->page);
            for (Node* n = line->start; n != nullptr && n != line->end; n = n->next)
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

void PlacePage(const Document& document, const Vector2& size, const Line* first, const Line* last, Page* page,
               Pagination* out)
{
    float heights = 0.0f;
    for (const Line* line = first;; line = line->next)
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
    // The chosen lines are read once, to cut and place the pages.
    Arena lines;
    const SearchOutcome found = FindLines(document, size, &lines);
    out->SetSearchBlocks(found.blocks + lines.GetBlockCount());
    out->SetSearchBytes(found.peakBytes);
    if (!found.found)
        return false;
    out->SetCost(found.cost);
    Page* page = nullptr;
    const Line* pageFirst = nullptr;
    const Line* kept = nullptr;
    FontNode* fontBefore = nullptr;
    for (const Line* line = found.lines; line != nullptr; line = line->next)
    {
        if (HoldsContent(line))
        {
            if (page == nullptr || line->top > kept->bottom)
            {
                if (page != nullptr)
                    PlacePage(document, size, pageFirst, kept, page, out);
                page = out->AddPage();
                page->first = line->start;
                // The font the page's first words are in is the one the line before ended in.
                page->startFont = fontBefore;
                pageFirst = line;
            }
            page->end = line->end;
            kept = line;
        }
        fontBefore = line->font;
    }
    if (page != nullptr)
        PlacePage(document, size, pageFirst, kept, page, out);
    return true;
}
} // namespace Gui::Flow
