// The flow's line and page breaking: a cheapest-first search over layout states (a line break
// costs the square of the width it leaves plus 10000, a page break the square of the height it
// leaves on top), equal states merged in a table, then the chosen lines cut into pages and
// every word and item placed: across by the paragraph's alignment beside the corner items, up
// and down by the page's alignment and the line and paragraph gaps. Coordinates start at the
// page's bottom-left corner, y upward; a line's y is its bottom.
#pragma once

#include <cstdint>

#include "Skurls/Gui/Items/GuiFlowItem.h"
#include "Skurls/Gui/Items/GuiFlowSearch.h"

namespace Gui::Flow
{
struct TextEntry
{
    TextEntry* next = nullptr;
    FontNode* font = nullptr;
};

struct ItemEntry
{
    ItemEntry* next = nullptr;
    ItemNode* node = nullptr;
};

struct Page
{
    int32_t kind = kNode_FlowPage;
    Page* next = nullptr;
    Node* first = nullptr;
    // Exclusive; none when the page runs to the document's end.
    Node* end = nullptr;
    // The font in effect where the page starts (none before the document's first font).
    FontNode* startFont = nullptr;
    // Made by the item's acquisition, newest first.
    TextEntry* texts = nullptr;
    // The page's items in reverse text order.
    ItemEntry* items = nullptr;
};

class Pagination
{
public:
    Pagination() = default;
    Pagination(const Pagination&) = delete;
    Pagination& operator=(const Pagination&) = delete;

    int32_t GetPageCount() const { return m_count; }
    Page* GetFirst() const { return m_pFirst; }
    // None past the pages.
    Page* GetPage(int32_t index) const;
    // The search's cost of the chosen layout.
    float GetCost() const { return m_cost; }
    // The arena blocks the search took for its states, tables and queue (given back when it
    // ended).
    uint32_t GetSearchBlocks() const { return m_searchBlocks; }
    // The most memory the search held at once, in bytes.
    uint64_t GetSearchBytes() const { return m_searchBytes; }
    const Arena& GetArena() const { return m_arena; }

    Page* AddPage();
    ItemEntry* NewItemEntry();
    // Entries come back to a free list and are handed out again.
    TextEntry* TakeTextEntry();
    void GiveBack(TextEntry* entry);
    void SetCost(float cost) { m_cost = cost; }
    void SetSearchBlocks(uint32_t blocks) { m_searchBlocks = blocks; }
    void SetSearchBytes(uint64_t bytes) { m_searchBytes = bytes; }

private:
    Arena m_arena;
    int32_t m_count = 0;
    Page* m_pFirst = nullptr;
    Page* m_pLast = nullptr;
    TextEntry* m_pFreeTexts = nullptr;
    ItemEntry* m_pFreeItems = nullptr;
    float m_cost = 0.0f;
    uint32_t m_searchBlocks = 0;
    uint64_t m_searchBytes = 0;
};

// The document's pages for a page area of that size, its words and items placed. False when
// no layout exists (a word or item that fits nowhere): out is then left with no page.
bool Paginate(const Document& document, const Vector2& size, Pagination* out);
} // namespace Gui::Flow
