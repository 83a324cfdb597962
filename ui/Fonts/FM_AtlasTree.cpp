/*
 * Packs padded glyph rectangles into one page's node tree and keeps a small ring of hints that
 * shorten later walks. Insert starts after the newest hint that applies, else at the root, and a
 * success becomes a hint itself. Nothing can be placed until Initialise has succeeded, and Reset
 * drops root and hints together because hints point at nodes.
 */
#include "ui/Fonts/FM_AtlasTree.h"

bool FM_AtlasTree::Initialise(float w, float h)
{
    // The negated comparisons refuse NaN as well as small sides.
    if (!(w >= kMinimumSide) || !(h >= kMinimumSide))
        return false;
    Reset();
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
    const float rw = w + kPadding;
    const float rh = h + kPadding;
    // The latest hint that applies: later hints lie further along, as a rule.
    FM_AtlasNode* found = nullptr;
    bool walked = false;
    for (uint32_t i = 0; i < m_hintCount && !walked; ++i)
    {
        // Newest first: in a full ring with m_nextHint at 3, the slots read are 2, 1, 0, then 7
        // down to 3.
        const Hint& hint = m_hints[(m_nextHint + kHints - 1 - i) % kHints];
        if (rw >= hint.w && rh >= hint.h)
        {
            found = InsertAfter(hint.node, glyph, rw, rh);
            walked = true;
        }
    }
    if (!walked)
        found = root->Insert(glyph, rw, rh);
    if (found != nullptr)
        NoteHint(rw, rh, found);
    return found;
}

FM_AtlasNode* FM_AtlasTree::InsertAfter(FM_AtlasNode* node, FM_Glyph* glyph, float rw, float rh)
{
    for (FM_AtlasNode* done = node; done->resume != nullptr; done = done->resume)
    {
        if (FM_AtlasNode* found = done->resume->second->Insert(glyph, rw, rh))
            return found;
    }
    return nullptr;
}

void FM_AtlasTree::NoteHint(float rw, float rh, FM_AtlasNode* node)
{
    const uint32_t at = m_hintCount < kHints ? m_hintCount++ : m_nextHint;
    m_nextHint = (at + 1) % kHints;
    m_hints[at] = {rw, rh, node};
}

void FM_AtlasTree::Reset()
{
    root.reset();
    m_liveNodes = 0;
    m_hintCount = 0;
    m_nextHint = 0;
}

FM_AtlasNode* FM_AtlasTree::NewNode()
{
    if (m_liveNodes == m_nodes.size())
        m_nodes.emplace_back();
    // After a Reset the slot may hold an old node, so this copy clears its children, refusals and
    // payload.
    static const FM_AtlasNode kFresh;
    FM_AtlasNode* node = &m_nodes[m_liveNodes++];
    *node = kFresh;
    node->tree = this;
    return node;
}
