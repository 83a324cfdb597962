#include "metal/MTLDevice.h"

#include "host/HostOptions.h"
#include "metal/MTLCommandQueue.h"
#include "metal/MTLLibrary.h"

namespace host
{
MTLDevice::MTLDevice() : m_defaultLibrary(std::make_shared<MTLLibrary>()) {}

MTLDevice::~MTLDevice() = default;

std::shared_ptr<MTLCommandQueue> MTLDevice::newCommandQueue()
{
    return std::make_shared<MTLCommandQueue>(this);
}

std::shared_ptr<MTLLibrary> MTLDevice::newDefaultLibrary()
{
    return m_defaultLibrary;
}

std::shared_ptr<MTLTexture> MTLDevice::newTextureWithDescriptor(const MTLTextureDescriptor& descriptor)
{
    if (descriptor.width == 0 || descriptor.height == 0 || descriptor.pixelFormat == MTLPixelFormatInvalid)
        return nullptr;
    return std::make_shared<MTLTexture>(descriptor);
}

std::shared_ptr<MTLDevice> MTLCreateSystemDefaultDevice()
{
    if (!IsMetalAvailable())
        return nullptr;
    // One device for the process, as the phone has one GPU.
    static std::shared_ptr<MTLDevice> device = std::make_shared<MTLDevice>();
    return device;
}
} // namespace host
