// The fixed pipeline table of the Metal primitive system: nine shader groups of seventeen
// entries, each entry a labelled pipeline of the group's two functions with its colour and
// depth formats and its blending; and the rule that picks an entry for a batch from its flags
// and the target it is drawn into. The system builds one state per row when it initialises.
#pragma once

#include <cstdint>

#include "XRender/metal/HMetalKeys.h"

namespace XMetalPrimitivePipelines
{
constexpr uint32_t kGroupCount = 9;
constexpr uint32_t kEntryCount = 17;

// Shader groups.
constexpr uint32_t kGroup_Poly = 1;
constexpr uint32_t kGroup_Tex = 2;
constexpr uint32_t kGroup_Silhouette = 3;
constexpr uint32_t kGroup_WLD = 4;
constexpr uint32_t kGroup_Font = 5;
constexpr uint32_t kGroup_FX = 6;
constexpr uint32_t kGroup_Bake = 8;

// Engine pixel formats of the table.
constexpr uint32_t kFormat_None = 0;
constexpr uint32_t kFormat_R8Unorm = 2;
constexpr uint32_t kFormat_RGBA8Unorm = 29;
constexpr uint32_t kFormat_BGRA8Unorm = 34;
constexpr uint32_t kFormat_Depth32Float = 103;

// The blendings the rows use.
enum Blending : uint32_t
{
    kBlend_Standard,        // rgb and alpha Add(SourceAlpha, OneMinusSourceAlpha)
    kBlend_AlphaMax,        // rgb standard, alpha Max
    kBlend_Capturing,       // rgb standard, alpha Add(One, OneMinusSourceAlpha)
    kBlend_Replace,         // rgb and alpha Add(One, Zero)
    kBlend_SolidAddAlpha,   // rgb Add(One, Zero), alpha Add(One, One)
    kBlend_Premultiplied,   // rgb and alpha Add(One, OneMinusSourceAlpha)
    kBlend_AddMax,          // rgb Add(One, One), alpha Max
    kBlend_ReplaceNoAlpha,  // rgb Add(One, Zero), alpha Add(Zero, Zero)
    kBlend_ReverseSubtract, // rgb and alpha ReverseSubtract(One, One)
};

struct Row
{
    uint32_t group;
    uint32_t entry;
    const char* label;
    uint32_t colourFormat;
    uint32_t depthFormat;
    Blending blending;
};

// The group's two library functions; null names for the empty groups 0 and 7.
const char* GetVertexFunction(uint32_t group);
const char* GetFragmentFunction(uint32_t group);
// Every row of the table, in group order.
const Row* GetRows(uint32_t* count);
// The key of a row: the 40-byte vertex (float4 at 0, float4 at 16, float2 at 32, buffer 0),
// one colour attachment of the row's format and blending writing all channels, the row's depth
// format, no stencil, no render pass, the row's label.
PipelineKey MakeKey(const Row& row, HMetalFunction* vertex, HMetalFunction* fragment);

// What SelectPipeline's entry rule looks at.
struct Target
{
    bool bgra;            // colour attachment 0 is BGRA8Unorm or BGRA8Unorm_sRGB
    bool depthHasTexture; // the depth attachment has a texture
};
// The entry the flags ask for, first rule that applies; kFallback where the rule falls back.
constexpr uint32_t kFallback = 0xFFFFFFFFu;
uint32_t ChooseEntry(uint32_t flags, bool capturing, const Target& target);
// The fallback: entry 0 on a BGRA target, 1 otherwise.
inline uint32_t FallbackEntry(const Target& target)
{
    return target.bgra ? 0 : 1;
}
} // namespace XMetalPrimitivePipelines
