// The engine's Metal device on a fresh Vulkan device for the life of the object, for UI tests
// that read back what reached the GPU; started is false where the host has no Vulkan device.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "metal/MTKView.h"
#include "metal/MTLDevice.h"

class VulkanMetal
{
public:
    VulkanMetal()
    {
        HMetalDevice::GetInstance()->Shutdown();
        host::MTLDeviceOptions options;
        options.backend = host::MTLBackendKind::Vulkan;
        std::shared_ptr<host::MTLDevice> device = host::MTLCreateDevice(options);
        m_view->setDrawableSize(host::CGSize{64, 64});
        started = device && HMetalDevice::GetInstance()->Initialise(m_view.get(), device) == 0;
    }
    ~VulkanMetal() { HMetalDevice::GetInstance()->Shutdown(); }
    VulkanMetal(const VulkanMetal&) = delete;
    VulkanMetal& operator=(const VulkanMetal&) = delete;

    // Level 0 of a texture of w x h pixels of that many bytes, as the GPU holds it.
    static std::vector<uint8_t> ReadBack(const HMetalTexture* texture, uint32_t w, uint32_t h,
                                         uint32_t bytesPerPixel)
    {
        std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * bytesPerPixel, 0xCD);
        texture->GetBytes(bytes.data(), w * bytesPerPixel, {0, 0, w, h}, 0);
        return bytes;
    }

    bool started = false;

private:
    std::shared_ptr<host::MTKView> m_view = std::make_shared<host::MTKView>();
};
