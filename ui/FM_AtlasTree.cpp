/*
 * Makes the single free leaf that covers a glyph page and passes each padded glyph rectangle to
 * the tree's root.
 */
#include "ui/FM_AtlasTree.h"

bool FM_AtlasTree::Initialise(float w, float h)
{
    // Negated so that a NaN side is refused too.
    if (!(w >= kMinimumSide) || !(h >= kMinimumSide))
        return false;
    root = std::make_unique<FM_AtlasNode>();
    root->MakeFreeLeaf(0.0f, 0.0f, w, h);
    root->tree = this;
    width = w;
    height = h;
    return true;
}

FM_AtlasNode* FM_AtlasTree::Insert(FM_Glyph* glyph, float w, float h)
{
    if (!root)
        return nullptr;
    return root->Insert(glyph, w + kPadding, h + kPadding);
}
