// FM_AtlasTree: the packing tree of one glyph page (the font manager keeps one for the main
// page and one for the special page). Every glyph is given 4 pixels of empty border to its
// right and below it, so sampling never bleeds into a neighbour.
#pragma once

#include <deque>
#include <memory>

#include "ui/Fonts/FM_AtlasNode.h"

class FM_AtlasTree
{
public:
    static constexpr float kPadding = 4.0f;
    static constexpr float kMinimumSide = 32.0f;

    // One free leaf of w x h; false (the old tree kept) when either side is under 32.
    bool Initialise(float w, float h);
    // Every node gone; the size stays.
    void Reset();
    // The node holding the glyph's padded w x h rectangle, or null.
    FM_AtlasNode* Insert(FM_Glyph* glyph, float w, float h);
    // A fresh node of this tree, alive until the next Reset or Initialise. A page is packed
    // again from nothing at each rebuild: the nodes' storage is kept for the next packing.
    FM_AtlasNode* NewNode();

    std::unique_ptr<FM_AtlasNode> root;
    float width = 0.0f;
    float height = 0.0f;

private:
    static constexpr uint32_t kHints = 8;

    // Where a rectangle placed lately went. Every free leaf before that node in packing order
    // refused it then, and free space only shrinks, so a rectangle at least as wide and as tall
    // fits nowhere before it either: its walk may start there.
    struct Hint
    {
        float w = 0.0f, h = 0.0f;
        FM_AtlasNode* node = nullptr;
    };
    // The walk in packing order that goes on after the node's subtree.
    static FM_AtlasNode* InsertAfter(FM_AtlasNode* node, FM_Glyph* glyph, float rw, float rh);
    void NoteHint(float rw, float rh, FM_AtlasNode* node);

    std::deque<FM_AtlasNode> m_nodes; // addresses stay put as it grows
    size_t m_liveNodes = 0;
    Hint m_hints[kHints];
    uint32_t m_hintCount = 0, m_nextHint = 0;
};
