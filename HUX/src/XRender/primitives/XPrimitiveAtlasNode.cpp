/*
 * Packs rectangles into the atlas by cutting free leaves until one matches the request exactly,
 * and undoes the cuts as areas are freed. A node has two children or none and just leaves get
 * marked occupied, so Insert descends through inner nodes while Free climbs the parent links. The
 * handles point into the tree itself and die with a merge or a Clear.
 */
#include "XRender/primitives/XPrimitiveAtlasNode.h"

#include "XRender/XMetalRenderManager.h"
#include "XRender/primitives/XPrimitiveSystem.h"

namespace
{
// Cuts a free leaf in two along the side with more room to spare, so that child0 fits the
// request in that direction; both children start free.
void Split(XPrimitiveAtlasNode* leaf, float w, float h)
{
    // A 60 x 30 request in a 100 x 100 leaf has 40 to spare across and 70 down, so the height is
    // cut: 100 x 30 and 100 x 70. Insert then splits the first again, by width, into 60 x 30 and
    // 40 x 30, and the 60 x 30 fits exactly.
    auto first = std::make_unique<XPrimitiveAtlasNode>(leaf->x, leaf->y, leaf->width, leaf->height);
    auto second = std::make_unique<XPrimitiveAtlasNode>(leaf->x, leaf->y, leaf->width, leaf->height);
    if (leaf->width - w > leaf->height - h)
    {
        first->width = w;
        second->x += w;
        second->width -= w;
    }
    else
    {
        first->height = h;
        second->y += h;
        second->height -= h;
    }
    first->parent = leaf;
    second->parent = leaf;
    leaf->child0 = std::move(first);
    leaf->child1 = std::move(second);
}
} // namespace

XPrimitiveAtlasNode* XPrimitiveAtlasNode::Insert(XPrimitiveAtlasNode* node, float width, float height)
{
    // Not positive (NaN included) would split forever without ever fitting exactly.
    if (!(width > 0.0f) || !(height > 0.0f))
        return nullptr;
    while (node != nullptr)
    {
        if (node->child0 && node->child1)
        {
            // The first child is searched by recursion, the second by going round the loop; the
            // first fit wins, not the tightest.
            if (XPrimitiveAtlasNode* found = Insert(node->child0.get(), width, height))
                return found;
            node = node->child1.get();
            continue;
        }
        if (node->occupied != 0 || width > node->width || height > node->height)
            return nullptr;
        if (width == node->width && height == node->height)
        {
            node->occupied = 1;
            return node;
        }
        Split(node, width, height);
        node = node->child0.get();
    }
    return nullptr;
}

void XPrimitiveAtlasNode::Free(XPrimitiveAtlasNode* node)
{
    if (node == nullptr)
        return;
    node->occupied = 0;
    // A merge can delete node itself, so the loop uses parent alone. It stops at the first parent
    // with a child still occupied or divided.
    for (XPrimitiveAtlasNode* parent = node->parent; parent != nullptr; parent = parent->parent)
    {
        XPrimitiveAtlasNode* a = parent->child0.get();
        XPrimitiveAtlasNode* b = parent->child1.get();
        if (parent->occupied != 0 || a == nullptr || b == nullptr || a->occupied != 0 || b->occupied != 0 ||
            !a->IsLeaf() || !b->IsLeaf())
            break;
        parent->child0.reset();
        parent->child1.reset();
    }
}

void XPrimitiveAtlasNode::Clear(XPrimitiveAtlasNode* node)
{
    if (node == nullptr)
        return;
    node->child0.reset();
    node->child1.reset();
    node->parent = nullptr;
    node->x = 0.0f;
    node->y = 0.0f;
    node->width = 1.0f;
    node->height = 1.0f;
    node->centreX = 0.0f;
    node->centreY = 0.0f;
    node->contentWidth = 0.0f;
    node->contentHeight = 0.0f;
    node->occupied = 0;
}

XPrimitiveUVRect XPrimitiveAtlasNode::GetUVRect(const XPrimitiveAtlasNode* node)
{
    XMetalRenderManager* manager = XMetalRenderManager::GetInstance();
    XPrimitiveSystem* system = manager != nullptr ? manager->GetPrimitiveSystem() : nullptr;
    if (system == nullptr)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    const XPrimitiveCapture& capture = system->GetCapture();
    return GetUVRect(node, capture.GetAtlasWidth(), capture.GetAtlasHeight());
}

XPrimitiveUVRect XPrimitiveAtlasNode::GetUVRect(const XPrimitiveAtlasNode* node, float atlasWidth,
                                                float atlasHeight)
{
    if (node == nullptr || !(atlasWidth > 0.0f) || !(atlasHeight > 0.0f))
        return {0.0f, 0.0f, 0.0f, 0.0f};
    // Half a texel is taken off each side to sample at texel centres, and v is flipped because
    // rows count from the top. A 64 x 32 area at (0, 0) of a 128 x 128 atlas gives u 0.0039 to
    // 0.4961 and v 0.9961 down to 0.7539.
    return {(node->x + 0.5f) / atlasWidth, 1.0f - (node->y + 0.5f) / atlasHeight,
            (node->x + node->width - 0.5f) / atlasWidth,
            1.0f - (node->y + node->height - 0.5f) / atlasHeight};
}
