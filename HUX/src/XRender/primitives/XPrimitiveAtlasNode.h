// XPrimitiveAtlasNode: one area of the capture atlas, a node of the guillotine packing tree
// that hands out areas of the scratch texture. The capture owns the root and the tree owns
// its nodes; an occupied leaf is the handle a caller keeps until it frees it, and freeing
// merges free siblings back into their parent.
#pragma once

#include <cstdint>
#include <memory>

struct XPrimitiveUVRect
{
    float uLeft, vTop, uRight, vBottom;
};

struct XPrimitiveAtlasNode
{
    uint8_t occupied = 0;
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f; // texels, (0, 0) at the first row and column
    std::unique_ptr<XPrimitiveAtlasNode> child0;
    std::unique_ptr<XPrimitiveAtlasNode> child1;
    XPrimitiveAtlasNode* parent = nullptr;
    // The captured primitives' bounding box in the scratch layer's coordinates.
    float centreX = 0.0f, centreY = 0.0f, contentWidth = 1.0f, contentHeight = 1.0f;

    XPrimitiveAtlasNode() = default;
    XPrimitiveAtlasNode(float areaX, float areaY, float areaWidth, float areaHeight)
        : x(areaX), y(areaY), width(areaWidth), height(areaHeight)
    {
    }

    bool IsLeaf() const { return !child0 && !child1; }

    // A free area of exactly width x height under node, split off a free leaf; null when the
    // size is not positive or nothing free is large enough.
    static XPrimitiveAtlasNode* Insert(XPrimitiveAtlasNode* node, float width, float height);
    // Frees an occupied leaf, then merges every parent whose two children are free leaves.
    static void Free(XPrimitiveAtlasNode* node);
    // Deletes the subtree below node and resets node to a unit area with no content.
    static void Clear(XPrimitiveAtlasNode* node);
    // The node's texture rectangle in the atlas of the render manager's primitive system;
    // zeros when there is no atlas.
    static XPrimitiveUVRect GetUVRect(const XPrimitiveAtlasNode* node);
    // The same for an atlas of atlasWidth x atlasHeight texels.
    static XPrimitiveUVRect GetUVRect(const XPrimitiveAtlasNode* node, float atlasWidth, float atlasHeight);
};
