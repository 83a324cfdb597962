// The enumerations of the render-state attributes: compare functions, stencil operations,
// shade, cull, fill and normalise modes, blend factors and material colour sources. Values are
// the positions in the item tables; the Metal draw action maps them to device states.
#pragma once

#include <cstdint>

#include "XCtr/XFieldRecord.h"

// The values combine as bits: less is 1, equal 2 and greater 4, so less-equal is 1 + 2 = 3,
// not-equal 1 + 4 = 5 and always 7. Renumbering would break both this pattern and the table
// positions.
enum CompareFunction : uint32_t
{
    kCompareFunctionNever = 0,
    kCompareFunctionLess = 1,
    kCompareFunctionEqual = 2,
    kCompareFunctionLessEqual = 3,
    kCompareFunctionGreater = 4,
    kCompareFunctionNotEqual = 5,
    kCompareFunctionGreaterEqual = 6,
    kCompareFunctionAlways = 7
};
extern const XSubTypeRecord g_SubType_CompareFunction;

// Zero is keep, the operation XStencilTest starts with for its three outcomes.
enum StencilOp : uint32_t
{
    kStencilOpKeep = 0,
    kStencilOpZero = 1,
    kStencilOpReplace = 2,
    kStencilOpIncrClamp = 3,
    kStencilOpDecrClamp = 4,
    kStencilOpInvert = 5,
    kStencilOpIncrWrap = 6,
    kStencilOpDecrWrap = 7
};
extern const XSubTypeRecord g_SubType_StencilOp;

// Zero is the invalid mode here, so a zeroed field is no usable default; XShadeMode starts at
// smooth, 2.
enum ShadeMode : uint32_t
{
    kShadeModeInvalid = 0,
    kShadeModeFlat = 1,
    kShadeModeSmooth = 2,
    kShadeModePhong = 3
};
extern const XSubTypeRecord g_SubType_ShadeMode;

// Each forced mode is its plain mode plus 2: front 1 becomes 3, back 2 becomes 4.
enum CullMode : uint32_t
{
    kCullModeOff = 0,
    kCullModeFront = 1,
    kCullModeBack = 2,
    kCullModeForceFront = 3,
    kCullModeForceBack = 4
};
extern const XSubTypeRecord g_SubType_CullMode;

enum FillMode : uint32_t
{
    kFillModeInvalid = 0,
    kFillModePoint = 1,
    kFillModeWireFrame = 2,
    kFillModeSolid = 3
};
extern const XSubTypeRecord g_SubType_FillMode;

enum NormalizeMode : uint32_t
{
    kNormalizeNever = 0,
    kNormalizeAlways = 1,
    kNormalizeIfRequired = 2
};
extern const XSubTypeRecord g_SubType_NormalizeMode;

// From 2 to 9 each even factor is followed by its complement, as source alpha 6 by
// one-minus-source-alpha 7; 10 and 11 have no such partner.
enum BlendFactor : uint32_t
{
    kBlendFactorZero = 0,
    kBlendFactorOne = 1,
    kBlendFactorDestColor = 2,
    kBlendFactorOneMinusDestColor = 3,
    kBlendFactorSrcColor = 4,
    kBlendFactorOneMinusSrcColor = 5,
    kBlendFactorSrcAlpha = 6,
    kBlendFactorOneMinusSrcAlpha = 7,
    kBlendFactorDestAlpha = 8,
    kBlendFactorOneMinusDestAlpha = 9,
    kBlendFactorSrcAlphaSaturate = 10,
    kBlendFactorMinusOne = 11
};
extern const XSubTypeRecord g_SubType_BlendFactor;

enum MaterialColorSource : uint32_t
{
    kMaterialColorSourceMaterial = 0,
    kMaterialColorSourceColor1 = 1,
    kMaterialColorSourceColor2 = 2
};
extern const XSubTypeRecord g_SubType_MaterialColorSource;
