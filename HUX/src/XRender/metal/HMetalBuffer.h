// HMetalBuffer: the wrapper of a Metal buffer (vertices, indices, uniforms). Made and remade in
// place by the Metal device (CreateBuffer, CreateBufferWithBytes); the node or renderer part that
// asked for it keeps it, and the device's ReleaseTexture frees it.
#pragma once

#include <cstddef>
#include <memory>

#include "XRender/metal/HMetalRes.h"

namespace host
{
class MTLBuffer;
}

class HMetalBufferImpl : public HMetalResImpl
{
public:
    std::shared_ptr<host::MTLBuffer> buffer;
    uint32_t length = 0;
};

class HMetalBuffer final : public HMetalResOf<HMetalBufferImpl, kHMetalRes_Buffer>
{
public:
    // The bytes the GPU reads when a command buffer that binds the buffer runs; null without one.
    void* GetContents() const;
    uint32_t GetLength() const;
    const std::shared_ptr<host::MTLBuffer>& GetMTLBuffer() const;
};
