// The work an encoder records into its command buffer, in call order: one record per render
// pass (its descriptor and its commands). Back ends read it when the buffer executes: the Vulkan
// back end turns it into Vulkan commands, the recording back end into log lines. Objects are
// named by plain pointers; the command buffer holds a reference to each until it has completed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "metal/MTLRenderPassDescriptor.h"

namespace host
{
class MetalObject;

enum class MetalCommandKind : uint8_t
{
    SetRenderPipelineState,
    SetDepthStencilState,
    SetStencilReferenceValue,
    SetViewport,
    SetScissorRect,
    SetCullMode,
    SetFrontFacingWinding,
    SetTriangleFillMode,
    SetDepthBias,
    SetVertexBuffer,
    SetFragmentBuffer,
    SetFragmentTexture,
    SetFragmentSamplerState,
    DrawPrimitives,
    DrawIndexedPrimitives,
};

struct MetalCommand
{
    explicit MetalCommand(MetalCommandKind commandKind) : kind(commandKind) {}

    MetalCommandKind kind;
    // SetVertexBuffer and kin: the slot; draws: primitive type; the set-mode calls: the mode.
    uint32_t a = 0;
    // Draws: vertex start or index count.
    uint32_t b = 0;
    // Draws: vertex count or index type.
    uint32_t c = 0;
    // Draws: instance count.
    uint32_t d = 0;
    // Buffer offset, or the index buffer offset of an indexed draw.
    uint64_t offset = 0;
    // The buffer, texture, sampler or state (null to unbind).
    const MetalObject* object = nullptr;
    // Viewport (origin x, origin y, width, height, near, far), scissor (x, y, width, height) or
    // depth bias (bias, slope scale, clamp).
    double numbers[6] = {};
};

struct MetalRenderPass
{
    MTLRenderPassDescriptor descriptor;
    std::string encoderName;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<MetalCommand> commands;
};
} // namespace host
