/*
 * Holds the item names of the render-state enums and wraps each list in a named sub-type record.
 * The attribute classes put a record's address in their enum field entries, so fields of one kind
 * share one list: both blend factors use one, the four material sources another.
 */
#include "XS/attributes/XSRenderStateEnums.h"

namespace
{
// Lists carry names without numbers or a count: an item is told by its position, and the closing
// null marks the end. Here LessEqual is item 3 and Always item 7. A name inserted in the middle
// would shift all later ones.
const char* const kCompareFunctionItems[] = {
    "kCompareFunctionNever",        "kCompareFunctionLess",    "kCompareFunctionEqual",
    "kCompareFunctionLessEqual",    "kCompareFunctionGreater", "kCompareFunctionNotEqual",
    "kCompareFunctionGreaterEqual", "kCompareFunctionAlways",  nullptr};
const char* const kStencilOpItems[] = {"kStencilOpKeep",      "kStencilOpZero",      "kStencilOpReplace",
                                       "kStencilOpIncrClamp", "kStencilOpDecrClamp", "kStencilOpInvert",
                                       "kStencilOpIncrWrap",  "kStencilOpDecrWrap",  nullptr};
// The Invalid entry holds place 0, so Flat is item 1; dropping it would move every real mode down
// by one. The fill modes begin the same way.
const char* const kShadeModeItems[] = {"kShadeModeInvalid", "kShadeModeFlat", "kShadeModeSmooth",
                                       "kShadeModePhong", nullptr};
const char* const kCullModeItems[] = {"kCullModeOff",        "kCullModeFront",     "kCullModeBack",
                                      "kCullModeForceFront", "kCullModeForceBack", nullptr};
const char* const kFillModeItems[] = {"kFillModeInvalid", "kFillModePoint", "kFillModeWireFrame",
                                      "kFillModeSolid", nullptr};
const char* const kNormalizeModeItems[] = {"kNormalizeNever", "kNormalizeAlways", "kNormalizeIfRequired",
                                           nullptr};
// Twelve names, Zero at 0 to MinusOne at 11. The destination colour pair comes before the source
// pair, but source alpha before destination alpha.
const char* const kBlendFactorItems[] = {"kBlendFactorZero",
                                         "kBlendFactorOne",
                                         "kBlendFactorDestColor",
                                         "kBlendFactorOneMinusDestColor",
                                         "kBlendFactorSrcColor",
                                         "kBlendFactorOneMinusSrcColor",
                                         "kBlendFactorSrcAlpha",
                                         "kBlendFactorOneMinusSrcAlpha",
                                         "kBlendFactorDestAlpha",
                                         "kBlendFactorOneMinusDestAlpha",
                                         "kBlendFactorSrcAlphaSaturate",
                                         "kBlendFactorMinusOne",
                                         nullptr};
const char* const kMaterialColorSourceItems[] = {"kMaterialColorSourceMaterial", "kMaterialColorSourceColor1",
                                                 "kMaterialColorSourceColor2", nullptr};
} // namespace

// Field entries keep pointers to these records, and the records point to the lists above, so both
// have static lifetime.
const XSubTypeRecord g_SubType_CompareFunction = {"CompareFunction", 0, kCompareFunctionItems};
const XSubTypeRecord g_SubType_StencilOp = {"StencilOp", 0, kStencilOpItems};
const XSubTypeRecord g_SubType_ShadeMode = {"ShadeMode", 0, kShadeModeItems};
const XSubTypeRecord g_SubType_CullMode = {"CullMode", 0, kCullModeItems};
const XSubTypeRecord g_SubType_FillMode = {"FillMode", 0, kFillModeItems};
const XSubTypeRecord g_SubType_NormalizeMode = {"NormalizeMode", 0, kNormalizeModeItems};
const XSubTypeRecord g_SubType_BlendFactor = {"BlendFactor", 0, kBlendFactorItems};
const XSubTypeRecord g_SubType_MaterialColorSource = {"MaterialColorSource", 0, kMaterialColorSourceItems};
