// The binding of a curve: which component of which field of which scene object it drives. A
// clip library keeps one record per binding; the flag word picks the object of the node that
// is written (the node, its geometry, the geometry's colour set or the shader's texture
// generator) and how the values of several clips combine.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

struct XAnimBindingRecord
{
    XString NodePath;     // a node name, or names separated by '|'
    uint8_t Field = 0;    // index in the target's class field list
    uint8_t SubEntry = 0; // component of the field, 0 to 31
    uint16_t Flags = 0;   // kAnimBinding_*
};

constexpr uint16_t kAnimBinding_Geometry = 0x01;   // the node's Geometry
constexpr uint16_t kAnimBinding_ColorSet = 0x02;   // the ColorSet of the node's Geometry
constexpr uint16_t kAnimBinding_TextureGen = 0x04; // TextureGen of the Shader's first texture stage
constexpr uint16_t kAnimBinding_Normalise = 0x08;  // the blend is divided by its summed weights
constexpr uint16_t kAnimBinding_MaxBlend = 0x10;   // the largest contribution instead of the sum
constexpr uint16_t kAnimBinding_Node = 0x20;       // the node itself, whatever bits 1 and 2 say

enum class XAnimTarget : uint8_t
{
    Node,
    Geometry,
    ColorSet,
    TextureGen
};

// The object of a found node a binding writes: bit 0 wins over all others, bit 5 over bits 1
// and 2, bit 1 over bit 2; none of them means the node.
constexpr XAnimTarget XAnimTargetOf(uint16_t flags)
{
    if ((flags & kAnimBinding_Geometry) != 0)
        return XAnimTarget::Geometry;
    if ((flags & kAnimBinding_Node) != 0)
        return XAnimTarget::Node;
    if ((flags & kAnimBinding_ColorSet) != 0)
        return XAnimTarget::ColorSet;
    if ((flags & kAnimBinding_TextureGen) != 0)
        return XAnimTarget::TextureGen;
    return XAnimTarget::Node;
}
