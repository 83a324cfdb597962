// The layer's enumerations carry the phone's numbers: the renderer passes them straight on from
// its own tables and data, so each value here is one the renderer relies on.
#include <gtest/gtest.h>

#include <cstdint>

#include "metal/MTLCommandBuffer.h"
#include "metal/MTLPixelFormat.h"
#include "metal/MTLSamplerState.h"
#include "metal/MTLTexture.h"
#include "metal/MTLTypes.h"
#include "metal/MTLVertexDescriptor.h"

namespace
{
// One row of the table. Both numbers are 64 bits wide so that constants from different
// enumerations can share one array and one comparison.
struct Number
{
    // The constant's spelling, printed when a row fails. The number would not identify it, since
    // many constants share a value: 0 alone stands for an invalid pixel format, a blend factor, a
    // cull mode and more.
    const char* name;
    // What the layer's header gives the constant at present, taken when the test is compiled.
    uint64_t value;
    // The expected number, written out by hand in the table. It must not be derived from the
    // layer's own constants, or the comparison would hold whatever they were.
    uint64_t phone;
};

// Writes the name once and uses it twice, as text and as a value, so the two cannot drift apart.
// HOST_NUMBER(MTLLoadActionClear, 2) becomes {"MTLLoadActionClear",
// static_cast<uint64_t>(host::MTLLoadActionClear), 2}. The cast lets any enumeration or integer
// constant fill the field, and a constant that is renamed or removed stops the build instead of
// dropping out of the test.
#define HOST_NUMBER(constant, phone) {#constant, static_cast<uint64_t>(host::constant), phone}

// A selection, not the full enumerations: the stencil rows, for instance, check 0, 2, 5 and 7 and
// leave the numbers between them unchecked. The order of the rows does not matter, and a new
// constant is covered only once it has a row. Some values are bit flags and not a running count:
// the write mask for all channels is 15, the four bits 1, 2, 4 and 8 together. The private
// resource option, 0x20, is the private storage mode 2 shifted left by four bits, so those two
// rows must change together.
const Number kNumbers[] = {
    // Pixel formats the renderer's tables name.
    HOST_NUMBER(MTLPixelFormatInvalid, 0), HOST_NUMBER(MTLPixelFormatA8Unorm, 1),
    HOST_NUMBER(MTLPixelFormatR8Unorm, 10), HOST_NUMBER(MTLPixelFormatRG8Unorm, 30),
    HOST_NUMBER(MTLPixelFormatRG16Float, 65), HOST_NUMBER(MTLPixelFormatRGBA8Unorm, 70),
    HOST_NUMBER(MTLPixelFormatRGBA8Unorm_sRGB, 71), HOST_NUMBER(MTLPixelFormatBGRA8Unorm, 80),
    HOST_NUMBER(MTLPixelFormatBGRA8Unorm_sRGB, 81), HOST_NUMBER(MTLPixelFormatRGBA16Float, 115),
    HOST_NUMBER(MTLPixelFormatRGBA32Float, 125), HOST_NUMBER(MTLPixelFormatEAC_R11Unorm, 170),
    HOST_NUMBER(MTLPixelFormatEAC_R11Snorm, 172), HOST_NUMBER(MTLPixelFormatEAC_RG11Unorm, 174),
    HOST_NUMBER(MTLPixelFormatEAC_RG11Snorm, 176), HOST_NUMBER(MTLPixelFormatEAC_RGBA8, 178),
    HOST_NUMBER(MTLPixelFormatEAC_RGBA8_sRGB, 179), HOST_NUMBER(MTLPixelFormatETC2_RGB8, 180),
    HOST_NUMBER(MTLPixelFormatETC2_RGB8_sRGB, 181), HOST_NUMBER(MTLPixelFormatETC2_RGB8A1, 182),
    HOST_NUMBER(MTLPixelFormatETC2_RGB8A1_sRGB, 183), HOST_NUMBER(MTLPixelFormatDepth32Float, 252),
    HOST_NUMBER(MTLPixelFormatStencil8, 253), HOST_NUMBER(MTLPixelFormatDepth32Float_Stencil8, 260),
    // Blend factors and operations.
    HOST_NUMBER(MTLBlendFactorZero, 0), HOST_NUMBER(MTLBlendFactorOne, 1),
    HOST_NUMBER(MTLBlendFactorSourceColor, 2), HOST_NUMBER(MTLBlendFactorOneMinusSourceColor, 3),
    HOST_NUMBER(MTLBlendFactorSourceAlpha, 4), HOST_NUMBER(MTLBlendFactorOneMinusSourceAlpha, 5),
    HOST_NUMBER(MTLBlendFactorDestinationColor, 6), HOST_NUMBER(MTLBlendFactorOneMinusDestinationColor, 7),
    HOST_NUMBER(MTLBlendFactorDestinationAlpha, 8), HOST_NUMBER(MTLBlendFactorOneMinusDestinationAlpha, 9),
    HOST_NUMBER(MTLBlendFactorSourceAlphaSaturated, 10), HOST_NUMBER(MTLBlendFactorBlendColor, 11),
    HOST_NUMBER(MTLBlendFactorOneMinusBlendColor, 12), HOST_NUMBER(MTLBlendFactorBlendAlpha, 13),
    HOST_NUMBER(MTLBlendFactorOneMinusBlendAlpha, 14), HOST_NUMBER(MTLBlendFactorSource1Color, 15),
    HOST_NUMBER(MTLBlendFactorOneMinusSource1Color, 16), HOST_NUMBER(MTLBlendFactorSource1Alpha, 17),
    HOST_NUMBER(MTLBlendFactorOneMinusSource1Alpha, 18), HOST_NUMBER(MTLBlendOperationAdd, 0),
    HOST_NUMBER(MTLBlendOperationSubtract, 1), HOST_NUMBER(MTLBlendOperationReverseSubtract, 2),
    HOST_NUMBER(MTLBlendOperationMin, 3), HOST_NUMBER(MTLBlendOperationMax, 4),
    HOST_NUMBER(MTLColorWriteMaskAlpha, 1), HOST_NUMBER(MTLColorWriteMaskRed, 8),
    HOST_NUMBER(MTLColorWriteMaskAll, 15),
    // Compare functions and stencil operations (one table serves both).
    HOST_NUMBER(MTLCompareFunctionNever, 0), HOST_NUMBER(MTLCompareFunctionLess, 1),
    HOST_NUMBER(MTLCompareFunctionEqual, 2), HOST_NUMBER(MTLCompareFunctionLessEqual, 3),
    HOST_NUMBER(MTLCompareFunctionGreater, 4), HOST_NUMBER(MTLCompareFunctionNotEqual, 5),
    HOST_NUMBER(MTLCompareFunctionGreaterEqual, 6), HOST_NUMBER(MTLCompareFunctionAlways, 7),
    HOST_NUMBER(MTLStencilOperationKeep, 0), HOST_NUMBER(MTLStencilOperationReplace, 2),
    HOST_NUMBER(MTLStencilOperationInvert, 5), HOST_NUMBER(MTLStencilOperationDecrementWrap, 7),
    // Sampling.
    HOST_NUMBER(MTLSamplerAddressModeClampToEdge, 0), HOST_NUMBER(MTLSamplerAddressModeRepeat, 2),
    HOST_NUMBER(MTLSamplerAddressModeMirrorRepeat, 3), HOST_NUMBER(MTLSamplerAddressModeClampToZero, 4),
    HOST_NUMBER(MTLSamplerMinMagFilterNearest, 0), HOST_NUMBER(MTLSamplerMinMagFilterLinear, 1),
    HOST_NUMBER(MTLSamplerMipFilterNotMipmapped, 0), HOST_NUMBER(MTLSamplerMipFilterNearest, 1),
    HOST_NUMBER(MTLSamplerMipFilterLinear, 2),
    // Drawing.
    HOST_NUMBER(MTLPrimitiveTypeLine, 1), HOST_NUMBER(MTLPrimitiveTypeTriangle, 3),
    HOST_NUMBER(MTLPrimitiveTypeTriangleStrip, 4), HOST_NUMBER(MTLIndexTypeUInt16, 0),
    HOST_NUMBER(MTLIndexTypeUInt32, 1), HOST_NUMBER(MTLCullModeNone, 0), HOST_NUMBER(MTLCullModeFront, 1),
    HOST_NUMBER(MTLCullModeBack, 2), HOST_NUMBER(MTLWindingClockwise, 0),
    HOST_NUMBER(MTLWindingCounterClockwise, 1), HOST_NUMBER(MTLTriangleFillModeFill, 0),
    HOST_NUMBER(MTLTriangleFillModeLines, 1),
    // Render passes.
    HOST_NUMBER(MTLLoadActionDontCare, 0), HOST_NUMBER(MTLLoadActionLoad, 1), HOST_NUMBER(MTLLoadActionClear, 2),
    HOST_NUMBER(MTLStoreActionDontCare, 0), HOST_NUMBER(MTLStoreActionStore, 1),
    HOST_NUMBER(MTLStoreActionMultisampleResolve, 2),
    // Vertex formats: 0 to 42 as numbered, then the one-component formats from 45.
    HOST_NUMBER(MTLVertexFormatUChar2, 1), HOST_NUMBER(MTLVertexFormatUChar4Normalized, 9),
    HOST_NUMBER(MTLVertexFormatShort2, 16), HOST_NUMBER(MTLVertexFormatHalf2, 25),
    HOST_NUMBER(MTLVertexFormatFloat, 28), HOST_NUMBER(MTLVertexFormatFloat2, 29),
    HOST_NUMBER(MTLVertexFormatFloat3, 30), HOST_NUMBER(MTLVertexFormatFloat4, 31),
    HOST_NUMBER(MTLVertexFormatUInt4, 39), HOST_NUMBER(MTLVertexFormatUChar4Normalized_BGRA, 42),
    HOST_NUMBER(MTLVertexFormatUChar, 45), HOST_NUMBER(MTLVertexFormatShortNormalized, 52),
    HOST_NUMBER(MTLVertexFormatHalf, 53), HOST_NUMBER(MTLVertexStepFunctionConstant, 0),
    HOST_NUMBER(MTLVertexStepFunctionPerVertex, 1), HOST_NUMBER(MTLVertexStepFunctionPerInstance, 2),
    // Textures and the storage the renderer asks for.
    HOST_NUMBER(MTLTextureType2D, 2), HOST_NUMBER(MTLTextureType3D, 7), HOST_NUMBER(MTLTextureTypeTextureBuffer, 9),
    HOST_NUMBER(MTLTextureUsageShaderRead, 1), HOST_NUMBER(MTLTextureUsageRenderTarget, 4),
    HOST_NUMBER(MTLStorageModeShared, 0), HOST_NUMBER(MTLStorageModePrivate, 2),
    HOST_NUMBER(MTLResourceStorageModePrivate, 0x20), HOST_NUMBER(MTLResourceCPUCacheModeWriteCombined, 1),
    // Command buffer status, read by the renderer's idle check.
    HOST_NUMBER(MTLCommandBufferStatusCommitted, 2), HOST_NUMBER(MTLCommandBufferStatusCompleted, 4),
    HOST_NUMBER(MTLCommandBufferStatusError, 5),
};
#undef HOST_NUMBER
} // namespace

// Needs no device, so unlike the Vulkan tests it has no reason to skip and gives its answer on any
// machine that can build it.
TEST(MetalNumbering, EveryValueIsThePhones)
{
    // EXPECT and not ASSERT, so one run reports each row that is wrong, by name, instead of
    // stopping at the first.
    for (const Number& number : kNumbers)
        EXPECT_EQ(number.value, number.phone) << number.name;
}
