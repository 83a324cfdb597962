// The checks a render pass descriptor must pass before an encoder draws with it, and those a
// pipeline must pass to draw in a pass: the same for every back end, so that the recording back
// end refuses what the Vulkan back end could not run.
#pragma once

#include <cstdint>
#include <string>

#include "metal/MTLRenderPassDescriptor.h"
#include "metal/MTLRenderPipelineState.h"

namespace host
{
// "" and the pass's size, or the error.
std::string CheckRenderPass(const MTLRenderPassDescriptor& descriptor, uint32_t* width, uint32_t* height);
// "" when the pipeline's attachment formats are those of the pass's textures.
std::string CheckPipelineForPass(const MTLRenderPipelineState& pipeline, const MTLRenderPassDescriptor& pass);
} // namespace host
