// FM_AtlasTree: the packing tree of one glyph page (the font manager keeps one for the main
// page and one for the special page). Every glyph is given 4 pixels of empty border to its
// right and below it, so sampling never bleeds into a neighbour.
#pragma once

#include <memory>

#include "ui/FM_AtlasNode.h"

class FM_AtlasTree
{
public:
    static constexpr float kPadding = 4.0f;
    static constexpr float kMinimumSide = 32.0f;

    // One free leaf of w x h; false (the old tree kept) when either side is under 32.
    bool Initialise(float w, float h);
    // Every node gone; the size stays.
    void Reset() { root.reset(); }
    // The node holding the glyph's padded w x h rectangle, or null.
    FM_AtlasNode* Insert(FM_Glyph* glyph, float w, float h);

    std::unique_ptr<FM_AtlasNode> root;
    float width = 0.0f;
    float height = 0.0f;
};
