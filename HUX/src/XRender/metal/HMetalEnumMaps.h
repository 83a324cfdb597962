// The engine's small enumerations of vertex formats, pixel formats, blend factors and
// operations, compare functions and stencil operations, texture types, address modes and
// filters, and the Metal value each stands for. The Metal device maps every key through them; a
// value outside a table has no Metal value (kHMetalNoValue), which callers refuse.
#pragma once

#include <cstdint>

constexpr uint32_t kHMetalNoValue = 0xFFFFFFFFu;

// 0-42 the same MTLVertexFormat; 43-51 are 45-53.
uint32_t HMetalVertexFormat(uint32_t engine);
// 0-106 (Invalid, A8Unorm, R8Unorm ... X32_Stencil8).
uint32_t HMetalPixelFormat(uint32_t engine);
// The identity tables: blend factors 0-18, blend operations and step functions 0-4, compare
// functions and stencil operations 0-7.
uint32_t HMetalBlendFactor(uint32_t engine);
uint32_t HMetalBlendOperation(uint32_t engine);
uint32_t HMetalStepFunction(uint32_t engine);
uint32_t HMetalCompareFunction(uint32_t engine);
uint32_t HMetalStencilOperation(uint32_t engine);
// 0-7 the same, 8 TextureBuffer (9).
uint32_t HMetalTextureType(uint32_t engine);
// ClampToEdge, Repeat, MirrorRepeat, ClampToZero.
uint32_t HMetalAddressMode(uint32_t engine);
// Nearest, Linear; and NotMipmapped, Nearest, Linear.
uint32_t HMetalMinMagFilter(uint32_t engine);
uint32_t HMetalMipFilter(uint32_t engine);
