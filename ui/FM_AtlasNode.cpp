#include "ui/FM_AtlasNode.h"

FM_AtlasNode* FM_AtlasNode::Insert(FM_Glyph* glyph, float rw, float rh)
{
    FM_AtlasNode* n = this;
    while (n != nullptr)
    {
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
        if (rw == n->width && rh == n->height)
        {
            n->used = true;
            n->payload = glyph;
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
        child->x = x;
        child->y = y;
        child->width = width;
        child->height = height;
        child->parent = this;
        child->tree = tree;
    }
    // Cut along the longer leftover so the larger free piece stays whole; a tie cuts across.
    if (width - rw > height - rh)
    {
        first->width = rw;
        second->x = x + rw;
        second->width = width - rw;
    }
    else
    {
        first->height = rh;
        second->y = y + rh;
        second->height = height - rh;
    }
}
