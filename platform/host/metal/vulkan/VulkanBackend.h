// The Vulkan back end of the host's Metal layer: the layer's objects over a Vulkan 1.3 device
// (a GPU, or Mesa's CPU driver on machines without one). MTLDevice.h tells how each call maps.
#pragma once

#include <memory>
#include <string>

#include "metal/MetalBackend.h"

namespace host
{
// Null, with the reason, when the machine has no Vulkan 1.3 device with push descriptors.
// decodeCompressed decodes ETC2 and EAC textures even when the device could sample them; the
// first failingTransfers copies of texture bytes fail on purpose.
std::shared_ptr<MetalBackend> MakeVulkanBackend(bool decodeCompressed, uint32_t failingTransfers,
                                                std::string* error);
} // namespace host
