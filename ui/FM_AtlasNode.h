// FM_AtlasNode: one rectangle of a glyph page's packing tree. A leaf is free or holds exactly
// one glyph; an inner node was split into two children that share its rectangle. Owned by its
// FM_AtlasTree, which is the only caller of Insert.
#pragma once

#include <cstdint>
#include <memory>

class FM_AtlasTree;
class FM_Glyph;

class FM_AtlasNode
{
public:
    static constexpr uint32_t kRefusals = 4;

    // The node that now holds the glyph in a rw x rh rectangle, or null when none is free.
    FM_AtlasNode* Insert(FM_Glyph* glyph, float rw, float rh);

    bool used = false;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f; // y downwards from the first row
    std::unique_ptr<FM_AtlasNode> first;
    std::unique_ptr<FM_AtlasNode> second;
    FM_AtlasNode* parent = nullptr;
    FM_AtlasTree* tree = nullptr;
    FM_Glyph* payload = nullptr;
    // The widest and the tallest free leaf below (each on its own, so a bound): a subtree that
    // cannot hold the rectangle is passed over without a walk.
    float freeWidth = 0.0f, freeHeight = 0.0f;
    // The smallest rectangles the subtree refused, in the order noted (the oldest replaced).
    float refusedWidth[kRefusals] = {}, refusedHeight[kRefusals] = {};
    uint32_t refusalCount = 0, nextRefusal = 0;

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
