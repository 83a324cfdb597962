// The device of the host's Metal layer: one per process, made by MTLCreateSystemDefaultDevice
// unless the host has no Metal ("--no-metal"). It makes command queues and textures and holds
// the application's default shader library, to which the host's program adds its functions.
#pragma once

#include <memory>
#include <string>

#include "metal/MTLTexture.h"

namespace host
{
class MTLCommandQueue;
class MTLLibrary;

class MTLDevice
{
public:
    MTLDevice();
    ~MTLDevice();
    MTLDevice(const MTLDevice&) = delete;
    MTLDevice& operator=(const MTLDevice&) = delete;

    const std::string& name() const { return m_name; }
    std::shared_ptr<MTLCommandQueue> newCommandQueue();
    // The application's default library, the same object on every call.
    std::shared_ptr<MTLLibrary> newDefaultLibrary();
    std::shared_ptr<MTLTexture> newTextureWithDescriptor(const MTLTextureDescriptor& descriptor);

private:
    std::string m_name = "Host Metal Device";
    std::shared_ptr<MTLLibrary> m_defaultLibrary;
};

// The process's device, or null when the host has no Metal.
std::shared_ptr<MTLDevice> MTLCreateSystemDefaultDevice();
} // namespace host
