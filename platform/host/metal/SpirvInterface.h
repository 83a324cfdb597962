// What a compiled shader function declares to the pipeline that runs it, read from its SPIR-V
// words by SPIRV-Cross's reflection: the vertex attributes it reads (by location, the Metal attribute index)
// and the uniform blocks and textures it binds (by binding number, see MetalShaderSlots.h). Pipelines check a
// vertex descriptor against it and the Vulkan back end binds only what a function uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host
{
struct SpirvInterface
{
    bool valid = false;
    // 0 vertex, 4 fragment (SPIR-V execution models); other stages are not used.
    uint32_t executionModel = ~0u;
    // Bit n: the function reads input location n (vertex functions: attribute n).
    uint32_t inputLocations = 0;
    // Bit n: a uniform block at binding n.
    uint32_t uniformBindings = 0;
    // The bytes the block at binding n spans (its last member's end); 0 when unknown.
    uint32_t uniformSizes[32] = {};
    // Bit n: a combined image and sampler at binding n.
    uint32_t textureBindings = 0;
    // Bindings of any other kind (storage buffers and images, separate images and samplers, ...),
    // or outside set 0 or bindings 0 to 31: the layer cannot bind them.
    bool unsupportedBindings = false;
};

SpirvInterface ReadSpirvInterface(const uint32_t* words, size_t wordCount);

// The byte offsets of the members of the uniform block at the binding (set 0), in member order;
// empty when the function has no block there. Tests hold them against the engine's uniform
// layouts.
std::vector<uint32_t> ReadSpirvUniformOffsets(const uint32_t* words, size_t wordCount, uint32_t binding);
} // namespace host
