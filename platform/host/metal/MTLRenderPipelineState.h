// Render pipeline states of the host's Metal layer: a vertex and a fragment function, the
// vertex layout, and per colour attachment its pixel format, blending and write mask, plus the
// depth and stencil formats. Made by a device, which answers null with the error text when a
// descriptor cannot be built (a missing function, a vertex attribute the descriptor lacks, a
// format that cannot be drawn into); immutable, bound with setRenderPipelineState.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "metal/MTLLibrary.h"
#include "metal/MTLPixelFormat.h"
#include "metal/MTLTypes.h"
#include "metal/MTLVertexDescriptor.h"
#include "metal/MetalShaderSlots.h"
#include "metal/MetalObject.h"

namespace host
{
struct MTLRenderPipelineColorAttachmentDescriptor
{
    MTLPixelFormat pixelFormat = MTLPixelFormatInvalid;
    bool blendingEnabled = false;
    MTLBlendOperation rgbBlendOperation = MTLBlendOperationAdd;
    MTLBlendOperation alphaBlendOperation = MTLBlendOperationAdd;
    MTLBlendFactor sourceRGBBlendFactor = MTLBlendFactorOne;
    MTLBlendFactor sourceAlphaBlendFactor = MTLBlendFactorOne;
    MTLBlendFactor destinationRGBBlendFactor = MTLBlendFactorZero;
    MTLBlendFactor destinationAlphaBlendFactor = MTLBlendFactorZero;
    uint32_t writeMask = MTLColorWriteMaskAll;
};

struct MTLRenderPipelineDescriptor
{
    static constexpr uint32_t kMaxColorAttachments = 8;
    std::string label;
    std::shared_ptr<MTLFunction> vertexFunction;
    std::shared_ptr<MTLFunction> fragmentFunction;
    MTLVertexDescriptor vertexDescriptor;
    MTLRenderPipelineColorAttachmentDescriptor colorAttachments[kMaxColorAttachments];
    MTLPixelFormat depthAttachmentPixelFormat = MTLPixelFormatInvalid;
    MTLPixelFormat stencilAttachmentPixelFormat = MTLPixelFormatInvalid;
    uint32_t rasterSampleCount = 1;
};

// What a pipeline reads from the encoder's argument tables, worked out once when it is made.
struct MetalPipelineBindings
{
    // Bit b: the vertex descriptor fetches attributes from vertex buffer index b.
    uint32_t vertexBuffers = 0;
    // Bit n of the bindings of MetalShaderSlots.h the functions use.
    uint32_t uniforms = 0;
    uint32_t textures = 0;
    // The bytes each uniform block binding spans, as the function declares it; 0 when unknown.
    uint32_t uniformSizes[kMetalBindingCount] = {};
};

class MetalPipelineImpl
{
public:
    virtual ~MetalPipelineImpl() = default;
};

class MTLRenderPipelineState : public MetalObject
{
public:
    MTLRenderPipelineState(std::shared_ptr<MetalObjectCounts> counts, const MTLRenderPipelineDescriptor& descriptor,
                           const MetalPipelineBindings& bindings, std::unique_ptr<MetalPipelineImpl> impl);
    ~MTLRenderPipelineState();

    const MTLRenderPipelineDescriptor& GetDescriptor() const { return m_descriptor; }
    const MetalPipelineBindings& GetBindings() const { return m_bindings; }
    MetalPipelineImpl* GetImpl() const { return m_impl.get(); }

private:
    MTLRenderPipelineDescriptor m_descriptor;
    MetalPipelineBindings m_bindings;
    std::unique_ptr<MetalPipelineImpl> m_impl;
};

// The checks every back end applies before it builds a pipeline: the error text, or "" with the
// bindings filled in.
std::string CheckRenderPipelineDescriptor(const MTLRenderPipelineDescriptor& descriptor,
                                          MetalPipelineBindings* bindings);
} // namespace host
