// FM_AtlasNode: one rectangle of a glyph page's packing tree. A leaf is free or holds exactly
// one glyph; an inner node was split into two children that share its rectangle. Owned by its
// FM_AtlasTree, which is the only caller of Insert.
#pragma once

#include <cstdint>

class FM_AtlasTree;
class FM_Glyph;

class FM_AtlasNode
{
public:
    static constexpr uint32_t kRefusals = 4;
    static constexpr uint32_t kRefreshLevels = 16;

    // The node that now holds the glyph in a rw x rh rectangle, or null when none is free.
    FM_AtlasNode* Insert(FM_Glyph* glyph, float rw, float rh);

    // What a walk reads at every node comes first, so a visit touches one cache line.
    // The widest and the tallest free leaf below (each on its own, so a bound): a subtree that
    // cannot hold the rectangle is passed over without a walk.
    float freeWidth = 0.0f, freeHeight = 0.0f;
    float width = 0.0f, height = 0.0f;
    // Both null for a leaf; made by the owning tree, which keeps them until it is reset.
    FM_AtlasNode* first = nullptr;
    FM_AtlasNode* second = nullptr;
    uint32_t refusalCount = 0, nextRefusal = 0;
    bool used = false;
    // The smallest rectangles the subtree refused, in the order noted (the oldest replaced).
    float refusedWidth[kRefusals] = {}, refusedHeight[kRefusals] = {};

    float x = 0.0f, y = 0.0f; // y downwards from the first row
    FM_AtlasNode* parent = nullptr;
    // The nearest ancestor whose first subtree holds this node (null for the root and the
    // nodes down its chain of second children): where a walk in packing order goes on once
    // this node's subtree is done, with that ancestor's second child.
    FM_AtlasNode* resume = nullptr;
    FM_AtlasTree* tree = nullptr;
    FM_Glyph* payload = nullptr;

    // A free leaf of the rectangle.
    void MakeFreeLeaf(float left, float top, float w, float h);

private:
    // The first node of the subtree that takes the rectangle, or null; no refusal noted.
    FM_AtlasNode* Place(FM_Glyph* glyph, float rw, float rh);
    // Free space under a node only shrinks until its tree is reset, so a rectangle the subtree
    // once refused is refused again, and so is any at least as wide and as tall.
    bool Refuses(float rw, float rh) const;
    void NoteRefusal(float rw, float rh);
    // The bounds of this node and its ancestors after a change below.
    void RefreshUpwards();
    // Two children over this node's rectangle, the first rw wide or rh high.
    void Split(float rw, float rh);
};
