// Buffers of the host's Metal layer: memory the CPU writes through contents() and the GPU reads
// when a command buffer that binds it executes, as on a phone with shared memory. Made by a
// device; a command buffer that uses one keeps it alive until it has completed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "metal/MTLTypes.h"
#include "metal/MetalObject.h"

namespace host
{
class MetalBufferImpl
{
public:
    virtual ~MetalBufferImpl() = default;
    virtual void* Contents() = 0;
};

class MTLBuffer : public MetalObject
{
public:
    MTLBuffer(std::shared_ptr<MetalObjectCounts> counts, size_t length, MTLResourceOptions options,
              std::unique_ptr<MetalBufferImpl> impl);
    ~MTLBuffer();

    size_t length() const { return m_length; }
    MTLResourceOptions resourceOptions() const { return m_options; }
    // The buffer's bytes; the GPU sees what is there when it executes.
    void* contents() { return m_contents; }
    const void* contents() const { return m_contents; }

    MetalBufferImpl* GetImpl() const { return m_impl.get(); }

private:
    size_t m_length;
    MTLResourceOptions m_options;
    std::unique_ptr<MetalBufferImpl> m_impl;
    void* m_contents;
};
} // namespace host
