/*
 * Describes pipelines as constant data, turns each description into a device key, and separately
 * decides which pipeline a batch wants. For building, a caller walks the rows, looks up the two
 * function names by the row's group and hands the resolved functions to MakeKey. For drawing,
 * ChooseEntry turns flags and target into an entry number without looking at the group, so the
 * slot it names can be empty for some groups. Nothing here changes at run time, but the entry
 * numbers in the rows and those ChooseEntry returns have to stay in step.
 */
#include "XRender/primitives/metal/XMetalPrimitivePipelines.h"

#include "XRender/primitives/XPrimitive.h"

namespace XMetalPrimitivePipelines
{
namespace
{
// Metal's blend factors and operations, as the engine's identity tables pass them.
constexpr uint32_t kZero = 0;
constexpr uint32_t kOne = 1;
constexpr uint32_t kSourceAlpha = 4;
constexpr uint32_t kOneMinusSourceAlpha = 5;
constexpr uint32_t kAdd = 0;
constexpr uint32_t kReverseSubtract = 2;
constexpr uint32_t kMax = 4;

// Engine vertex formats.
constexpr uint32_t kFloat2 = 29;
constexpr uint32_t kFloat4 = 31;

// Pixel formats are numbered apart from the vertex formats above: kRGBA and kFloat2 are both 29,
// so the two sets must not be mixed.
constexpr uint32_t kBGRA = kFormat_BGRA8Unorm;
constexpr uint32_t kRGBA = kFormat_RGBA8Unorm;
constexpr uint32_t kR8 = kFormat_R8Unorm;
constexpr uint32_t kDepth = kFormat_Depth32Float;
constexpr uint32_t kNoDepth = kFormat_None;

// Group and entry identify a row; labels do not, since some appear twice. An entry number carries
// the same formats and blending in each group that has it, which lets ChooseEntry ignore the
// group. A new row needs a group below kGroupCount and an entry below kEntryCount, because the
// pipeline builder uses both as array indices without checking them.
constexpr Row kRows[] = {
    {kGroup_Poly, 0, "PolyStandard", kBGRA, kDepth, kBlend_Standard},
    {kGroup_Poly, 1, "PolyStandardRGBA", kRGBA, kDepth, kBlend_Standard},
    {kGroup_Poly, 6, "PolyCompositeBlended", kBGRA, kDepth, kBlend_AlphaMax},
    {kGroup_Poly, 7, "PolyCapturing", kRGBA, kNoDepth, kBlend_Capturing},
    {kGroup_Poly, 8, "PolyCaptureClear", kRGBA, kNoDepth, kBlend_Replace},
    {kGroup_Tex, 0, "TexStandard", kBGRA, kDepth, kBlend_Standard},
    {kGroup_Tex, 1, "TexStandardRGBA", kRGBA, kDepth, kBlend_Standard},
    {kGroup_Tex, 2, "TexMaxAlpha", kRGBA, kNoDepth, kBlend_AlphaMax},
    {kGroup_Tex, 3, "TexMaxAlphaDepth", kRGBA, kDepth, kBlend_AlphaMax},
    {kGroup_Tex, 4, "TexCompositeSolid", kBGRA, kDepth, kBlend_SolidAddAlpha},
    {kGroup_Tex, 5, "TexCompositeMasked", kBGRA, kDepth, kBlend_Replace},
    {kGroup_Tex, 6, "TexCompositeBlended", kBGRA, kDepth, kBlend_AlphaMax},
    {kGroup_Tex, 7, "TexCapturing", kRGBA, kNoDepth, kBlend_Capturing},
    {kGroup_Tex, 8, "TexCaptureClear", kRGBA, kNoDepth, kBlend_Replace},
    {kGroup_Tex, 11, "TexBlendOriginalBGRA", kBGRA, kDepth, kBlend_Premultiplied},
    {kGroup_Tex, 12, "TexBlendOriginalRGBA", kRGBA, kDepth, kBlend_Premultiplied},
    {kGroup_Tex, 13, "TexBlendSolid", kRGBA, kDepth, kBlend_AddMax},
    {kGroup_Tex, 14, "TexBakePass1", kRGBA, kNoDepth, kBlend_ReplaceNoAlpha},
    {kGroup_Tex, 15, "TexBakePass2", kRGBA, kNoDepth, kBlend_AlphaMax},
    {kGroup_Tex, 16, "TexOMGOccluder", kR8, kNoDepth, kBlend_AddMax},
    {kGroup_Silhouette, 0, "SilhouetteStandard", kBGRA, kDepth, kBlend_Standard},
    {kGroup_Silhouette, 9, "SilhouetteBakeLogical", kRGBA, kNoDepth, kBlend_AddMax},
    {kGroup_Silhouette, 10, "SilhouetteBakeLogical", kRGBA, kNoDepth, kBlend_ReverseSubtract},
    {kGroup_WLD, 0, "WLDStandard", kBGRA, kDepth, kBlend_Standard},
    {kGroup_WLD, 2, "WLDMaxAlpha", kRGBA, kNoDepth, kBlend_AlphaMax},
    {kGroup_WLD, 3, "WLDMaxAlphaDepth", kRGBA, kDepth, kBlend_AlphaMax},
    {kGroup_WLD, 14, "WLDBakePass1", kRGBA, kNoDepth, kBlend_ReplaceNoAlpha},
    {kGroup_WLD, 15, "WLDBakePass2", kRGBA, kNoDepth, kBlend_AlphaMax},
    {kGroup_Font, 0, "FontStandard", kBGRA, kDepth, kBlend_Standard},
    {kGroup_Font, 1, "FontStandardRGBA", kRGBA, kDepth, kBlend_Standard},
    {kGroup_Font, 6, "FontCompositeBlended", kBGRA, kDepth, kBlend_AlphaMax},
    {kGroup_Font, 7, "FontCapturing", kRGBA, kNoDepth, kBlend_Capturing},
    {kGroup_FX, 0, "FXStandard", kBGRA, kDepth, kBlend_Standard},
    {kGroup_Bake, 0, "BakeStandard", kBGRA, kDepth, kBlend_Standard},
    {kGroup_Bake, 14, "WLDBakePass1", kRGBA, kNoDepth, kBlend_ReplaceNoAlpha},
    {kGroup_Bake, 15, "WLDBakePass2", kRGBA, kNoDepth, kBlend_AlphaMax},
};

// One pair per group, found by position: the order of kFunctions must follow the kGroup_ numbers,
// with null pairs holding the unused places.
struct Functions
{
    const char* vertex;
    const char* fragment;
};

// The WLD names keep the library's spelling: they name its functions.
constexpr Functions kFunctions[kGroupCount] = {
    {nullptr, nullptr},
    {"XPrim_PolyShaderV", "XPrim_PolyShaderF"},
    {"XPrim_TexShaderV", "XPrim_TexShaderF"},
    {"XPrim_SilhouetteV", "XPrim_SilhouetteF"},
    {"XPrim_SilhoutetteWLDTextureV", "XPrim_SilhoutetteWLDTextureF"},
    {"XPrim_FontShaderV", "XPrim_FontShaderF"},
    {"XPrim_FXShaderV", "XPrim_FXShaderF"},
    {nullptr, nullptr},
    {"XPrim_BakeV", "XPrim_BakeF"},
};

// Arguments run operation, source, destination, first for rgb and then for alpha. All are plain
// uint32_t, so a swapped pair still compiles.
void SetBlend(HMetalColourAttachmentKey* a, uint32_t rgbOp, uint32_t rgbSource, uint32_t rgbDest,
              uint32_t alphaOp, uint32_t alphaSource, uint32_t alphaDest)
{
    a->blendingEnabled = 1;
    a->rgbBlendOperation = rgbOp;
    a->sourceRGBFactor = rgbSource;
    a->destinationRGBFactor = rgbDest;
    a->alphaBlendOperation = alphaOp;
    a->sourceAlphaFactor = alphaSource;
    a->destinationAlphaFactor = alphaDest;
}

// Max takes no factors; One is what Metal's descriptor starts with.
void ApplyBlending(Blending blending, HMetalColourAttachmentKey* a)
{
    // There is no default case: a blending added to the enum without a case here leaves the
    // attachment key as it was constructed.
    switch (blending)
    {
    // Alpha is weighted by itself here: source alpha 0.5 over destination alpha 1 gives 0.5 * 0.5
    // + 1 * 0.5 = 0.75, so an opaque target loses alpha.
    case kBlend_Standard:
        SetBlend(a, kAdd, kSourceAlpha, kOneMinusSourceAlpha, kAdd, kSourceAlpha, kOneMinusSourceAlpha);
        break;
    // The larger alpha stays: 0.5 drawn over 1 leaves 1.
    case kBlend_AlphaMax:
        SetBlend(a, kAdd, kSourceAlpha, kOneMinusSourceAlpha, kMax, kOne, kOne);
        break;
    // Source alpha counts in full, so coverage builds up: 0.5 over 1 gives 0.5 + 0.5 = 1, and 0.5
    // over an empty target gives 0.5.
    case kBlend_Capturing:
        SetBlend(a, kAdd, kSourceAlpha, kOneMinusSourceAlpha, kAdd, kOne, kOneMinusSourceAlpha);
        break;
    case kBlend_Replace:
        SetBlend(a, kAdd, kOne, kZero, kAdd, kOne, kZero);
        break;
    // Colour is overwritten while alpha adds up, for example 0.25 over 0.5 gives 0.75.
    case kBlend_SolidAddAlpha:
        SetBlend(a, kAdd, kOne, kZero, kAdd, kOne, kOne);
        break;
    // The source colour is not multiplied by alpha again, so it must already contain that factor.
    case kBlend_Premultiplied:
        SetBlend(a, kAdd, kOne, kOneMinusSourceAlpha, kAdd, kOne, kOneMinusSourceAlpha);
        break;
    case kBlend_AddMax:
        SetBlend(a, kAdd, kOne, kOne, kMax, kOne, kOne);
        break;
    // Both alpha factors are zero, so the target's alpha becomes 0 whatever the shader returns.
    case kBlend_ReplaceNoAlpha:
        SetBlend(a, kAdd, kOne, kZero, kAdd, kZero, kZero);
        break;
    // Reverse subtract takes the source away from the destination: 0.25 drawn over 0.75 leaves
    // 0.5.
    case kBlend_ReverseSubtract:
        SetBlend(a, kReverseSubtract, kOne, kOne, kReverseSubtract, kOne, kOne);
        break;
    }
}
} // namespace

const char* GetVertexFunction(uint32_t group)
{
    // The group is unsigned, so one upper bound covers every bad value; an out-of-range group and
    // an empty one both give null.
    return group < kGroupCount ? kFunctions[group].vertex : nullptr;
}

const char* GetFragmentFunction(uint32_t group)
{
    return group < kGroupCount ? kFunctions[group].fragment : nullptr;
}

const Row* GetRows(uint32_t* count)
{
    *count = sizeof(kRows) / sizeof(kRows[0]);
    // The rows are static constants: the caller must not free them, and the pointer stays good for
    // the life of the program.
    return kRows;
}

PipelineKey MakeKey(const Row& row, HMetalFunction* vertex, HMetalFunction* fragment)
{
    PipelineKey key;
    // Offsets 0, 16 and 32 follow from the sizes, 16 bytes per float4 and 8 for the float2. They
    // must change together with XPrimitiveVertex, whose size is the stride below.
    key.attributeCount = 3;
    key.attributes[0] = {0, 0, 0, kFloat4};
    key.attributes[1] = {1, 16, 0, kFloat4};
    key.attributes[2] = {2, 32, 0, kFloat2};
    key.layoutCount = 1;
    key.layouts[0] = {0, static_cast<uint32_t>(sizeof(XPrimitiveVertex)), 1, 1};
    key.colourAttachmentCount = 1;
    ApplyBlending(row.blending, &key.colourAttachments[0]);
    // Metal requires these formats to match the attachments of the pass, which is why the table
    // has separate rows for BGRA, RGBA and depthless targets.
    key.colourFormats[0] = row.colourFormat;
    key.writeMasks[0] = 0x0F;
    key.depthFormat = row.depthFormat;
    key.stencilFormat = kFormat_None;
    key.vertexFunction = vertex;
    key.fragmentFunction = fragment;
    key.renderPass = nullptr;
    key.SetLabel(row.label);
    return key;
}

uint32_t ChooseEntry(uint32_t flags, bool capturing, const Target& target)
{
    // The tests run in priority order and the first match returns. A bake pass flag wins over
    // capturing, and capturing wins over every composite flag.
    const bool composite = (flags & kPrimitiveFlag_Composite) != 0;
    if ((flags & kPrimitiveFlag_BakePass1) != 0)
        return 14;
    if ((flags & kPrimitiveFlag_BakePass2) != 0)
        return 15;
    if (capturing)
        return 7;
    // The three composite variants count only together with the Composite flag. Composite with
    // CompositeSolid gives 4 on a BGRA target; on another target it gives kFallback, which
    // FallbackEntry turns into 1.
    if (composite && (flags & kPrimitiveFlag_CompositeSolid) != 0)
        return target.bgra ? 4 : kFallback;
    if (composite && (flags & kPrimitiveFlag_CompositeMasked) != 0)
        return target.bgra ? 5 : kFallback;
    if (composite && (flags & kPrimitiveFlag_CompositeBlended) != 0)
        return target.bgra ? 6 : kFallback;
    // Plain composite has a row for each channel order, so it needs no fallback.
    if (composite)
        return target.bgra ? 11 : 12;
    if ((flags & kPrimitiveFlag_BakeAdd) != 0)
        return 9;
    if ((flags & kPrimitiveFlag_BakeSubtract) != 0)
        return 10;
    if ((flags & kPrimitiveFlag_CaptureClear) != 0)
        return target.bgra ? kFallback : 8;
    // Standard ends the search, so MaxAlpha, BlendSolid and Occluder have no effect when it is
    // also set.
    if ((flags & kPrimitiveFlag_Standard) != 0)
        return kFallback;
    if ((flags & kPrimitiveFlag_MaxAlpha) != 0)
    {
        if (target.bgra)
            return kFallback;
        // Entries 2 and 3 blend alike and differ in depth format: 3 is for a pass with a depth
        // texture, 2 for one without.
        return target.depthHasTexture ? 3 : 2;
    }
    if ((flags & kPrimitiveFlag_BlendSolid) != 0)
        return 13;
    if ((flags & kPrimitiveFlag_Occluder) != 0)
        return 16;
    return kFallback;
}
} // namespace XMetalPrimitivePipelines
