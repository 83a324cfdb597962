/*
 * Packs glyph rectangles into a page by splitting free rectangles in two until one fits exactly.
 * Insert walks down, calls Split on a free leaf that is too large, and after placing a glyph calls
 * RefreshUpwards so the bounds that steer later walks stay right.
 */
#include "ui/FM_AtlasNode.h"

#include <algorithm>

FM_AtlasNode* FM_AtlasNode::Insert(FM_Glyph* glyph, float rw, float rh)
{
    FM_AtlasNode* n = this;
    while (n != nullptr)
    {
        // The two bounds may come from different leaves, so passing this test does not promise a
        // place.
        if (rw > n->freeWidth || rh > n->freeHeight)
            return nullptr;
        if (n->first && n->second)
        {
            // Depth first, so the first child fills before the space beside it is touched.
            if (FM_AtlasNode* found = n->first->Insert(glyph, rw, rh))
                return found;
            n = n->second.get();
            continue;
        }
        if (n->used || rw > n->width || rh > n->height)
            return nullptr;
        // Exact float comparison works because Split hands the child rw or rh itself. In a free
        // 100 x 50 leaf, a 30 x 20 glyph first cuts off 30 x 50, then 30 x 20, which matches here.
        if (rw == n->width && rh == n->height)
        {
            n->used = true;
            n->payload = glyph;
            n->RefreshUpwards();
            return n;
        }
        n->Split(rw, rh);
        n = n->first.get();
    }
    return nullptr;
}

void FM_AtlasNode::Split(float rw, float rh)
{
    first = std::make_unique<FM_AtlasNode>();
    second = std::make_unique<FM_AtlasNode>();
    for (FM_AtlasNode* child : {first.get(), second.get()})
    {
        // Plain back pointers: the parent owns its children, and RefreshUpwards climbs through
        // parent.
        child->parent = this;
        child->tree = tree;
    }
    // Cut along the longer leftover so the larger free piece stays whole; a tie cuts across.
    if (width - rw > height - rh)
    {
        first->MakeFreeLeaf(x, y, rw, height);
        second->MakeFreeLeaf(x + rw, y, width - rw, height);
    }
    else
    {
        first->MakeFreeLeaf(x, y, width, rh);
        second->MakeFreeLeaf(x, y + rh, width, height - rh);
    }
}

void FM_AtlasNode::MakeFreeLeaf(float left, float top, float w, float h)
{
    x = left;
    y = top;
    width = w;
    height = h;
    freeWidth = w;
    freeHeight = h;
}

// Runs from the changed leaf to the root, since each parent's bound is computed from its
// children's. In the example above the root ends with 70 and 50.
void FM_AtlasNode::RefreshUpwards()
{
    for (FM_AtlasNode* n = this; n != nullptr; n = n->parent)
    {
        if (n->first && n->second)
        {
            n->freeWidth = std::max(n->first->freeWidth, n->second->freeWidth);
            n->freeHeight = std::max(n->first->freeHeight, n->second->freeHeight);
        }
        else
        {
            n->freeWidth = n->used ? 0.0f : n->width;
            n->freeHeight = n->used ? 0.0f : n->height;
        }
    }
}
