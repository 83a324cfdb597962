// The flow's cheapest-first search for its line and page breaks, called by the layout
// (GuiFlowLayout.h) once per text and page size. What a reader must know: the styles in effect
// depend on the place in the document alone, so a state is its node, the line's width so far
// and its bottom, merged in a table of that node; a node's table goes once the queue holds no
// state before it, and a line's end is kept only while a state follows on from it, so the
// search holds the states between its queue's lowest and highest places, not the text's.
#pragma once

#include <cstdint>

#include "Skurls/Gui/Items/GuiFlowItem.h"

namespace Gui::Flow
{
// One line of the chosen layout: its nodes from start up to end (exclusive; none at the
// document's end), its edges and width, and the styles in effect where it ends.
struct Line
{
    Line* next = nullptr;
    Node* start = nullptr;
    Node* end = nullptr;
    float width = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    FontNode* font = nullptr;
    ParagraphNode* paragraph = nullptr;
    PageNode* page = nullptr;
};

struct SearchOutcome
{
    // In text order; none when no layout exists.
    const Line* lines = nullptr;
    bool found = false;
    float cost = 0.0f;
    // The 1 KB blocks the search's states and tables took, and its peak memory in bytes.
    uint32_t blocks = 0;
    uint64_t peakBytes = 0;
};

// A paragraph's line gap and a page style's paragraph gap, 0 before the first of each.
inline float LineGap(const ParagraphNode* paragraph)
{
    return paragraph != nullptr ? float(paragraph->lineGap) : 0.0f;
}

inline float ParaGap(const PageNode* page)
{
    return page != nullptr ? float(page->paraGap) : 0.0f;
}

// A word's or an item's measured size.
inline void SizeOf(const Node* n, float* w, float* h)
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

// The cheapest layout of the measured document on a page of that size; its lines are made in
// lines, which the caller keeps while it reads them.
SearchOutcome FindLines(const Document& document, const Vector2& size, Arena* lines);

// The width a line between the two heights has beside the document's corner items.
float AvailableWidth(const Document& document, const Vector2& size, float bottom, float top);
} // namespace Gui::Flow
