#include "ui/Fonts/FM_AtlasNode.h"

#include "ui/Fonts/FM_AtlasTree.h"

#include <algorithm>

FM_AtlasNode* FM_AtlasNode::Insert(FM_Glyph* glyph, float rw, float rh)
{
    if (Refuses(rw, rh))
        return nullptr;
    FM_AtlasNode* found = Place(glyph, rw, rh);
    if (found == nullptr)
        NoteRefusal(rw, rh);
    return found;
}

FM_AtlasNode* FM_AtlasNode::Place(FM_Glyph* glyph, float rw, float rh)
{
    FM_AtlasNode* n = this;
    while (n != nullptr)
    {
        if (rw > n->freeWidth || rh > n->freeHeight)
            return nullptr;
        if (n->first && n->second)
        {
            // Depth first, so the first child fills before the space beside it is touched.
            // Along a row the first children are mostly the slivers beside placed glyphs: their
            // bounds are read here rather than in a call.
            FM_AtlasNode* f = n->first;
            if (rw <= f->freeWidth && rh <= f->freeHeight)
            {
                if (FM_AtlasNode* found = f->Insert(glyph, rw, rh))
                    return found;
            }
            n = n->second;
            if (n->Refuses(rw, rh))
                return nullptr;
            continue;
        }
        if (n->used || rw > n->width || rh > n->height)
            return nullptr;
        if (rw == n->width && rh == n->height)
        {
            n->used = true;
            n->payload = glyph;
            n->RefreshUpwards();
            return n;
        }
        n->Split(rw, rh);
        n = n->first;
    }
    return nullptr;
}

bool FM_AtlasNode::Refuses(float rw, float rh) const
{
    for (uint32_t i = 0; i < refusalCount; ++i)
    {
        if (rw >= refusedWidth[i] && rh >= refusedHeight[i])
            return true;
    }
    return false;
}

void FM_AtlasNode::NoteRefusal(float rw, float rh)
{
    // A noted refusal the new one covers says nothing more: it gives its place.
    for (uint32_t i = 0; i < refusalCount; ++i)
    {
        if (refusedWidth[i] >= rw && refusedHeight[i] >= rh)
        {
            refusedWidth[i] = rw;
            refusedHeight[i] = rh;
            return;
        }
    }
    const uint32_t at = refusalCount < kRefusals ? refusalCount++ : nextRefusal;
    nextRefusal = (at + 1) % kRefusals;
    refusedWidth[at] = rw;
    refusedHeight[at] = rh;
}

void FM_AtlasNode::Split(float rw, float rh)
{
    first = tree->NewNode();
    second = tree->NewNode();
    first->parent = second->parent = this;
    first->resume = this;
    second->resume = resume;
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
    refusalCount = 0;
    nextRefusal = 0;
}

void FM_AtlasNode::RefreshUpwards()
{
    // The bounds are only ever too large, never too small: free space only shrinks, so the
    // walk may stop early (an ancestor left as it was still bounds what lies below it). Long
    // chains of nodes form along a page's rows; refreshing them whole at every glyph would cost
    // more than the walks it saves.
    uint32_t levels = 0;
    for (FM_AtlasNode* n = this; n != nullptr && levels < kRefreshLevels; n = n->parent, ++levels)
    {
        float w = n->used ? 0.0f : n->width;
        float h = n->used ? 0.0f : n->height;
        if (n->first && n->second)
        {
            w = std::max(n->first->freeWidth, n->second->freeWidth);
            h = std::max(n->first->freeHeight, n->second->freeHeight);
        }
        // The nodes above depend on this one alone along the path: unchanged, so are they.
        if (n != this && w == n->freeWidth && h == n->freeHeight)
            return;
        n->freeWidth = w;
        n->freeHeight = h;
    }
}
