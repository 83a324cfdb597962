// The Vulkan back end of the host's Metal layer: the layer's objects over a Vulkan 1.3 device
// (a GPU, or Mesa's CPU driver on machines without one). MTLDevice.h tells how each call maps.
#pragma once

#include <memory>
#include <string>

#include "metal/MetalBackend.h"

namespace host
{
// Null, with the reason, when the machine has no Vulkan 1.3 device with push descriptors.
// decodeCompressed decodes ETC2 and EAC textures even when the device could sample them.
std::shared_ptr<MetalBackend> MakeVulkanBackend(bool decodeCompressed, std::string* error);
} // namespace host
