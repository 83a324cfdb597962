/*
 * Gives access to a Metal buffer's bytes, length and object, answering null, zero or an empty
 * pointer while the wrapper has no implementation.
 */
#include "XRender/metal/HMetalBuffer.h"

#include "metal/MTLBuffer.h"

namespace
{
// GetMTLBuffer returns a reference, so its empty answer must outlive the call.
const std::shared_ptr<host::MTLBuffer> s_none;
}

void* HMetalBuffer::GetContents() const
{
    const HMetalBufferImpl* impl = GetImpl();
    return impl != nullptr && impl->buffer ? impl->buffer->contents() : nullptr;
}

uint32_t HMetalBuffer::GetLength() const
{
    return GetImpl() != nullptr ? GetImpl()->length : 0;
}

const std::shared_ptr<host::MTLBuffer>& HMetalBuffer::GetMTLBuffer() const
{
    return GetImpl() != nullptr ? GetImpl()->buffer : s_none;
}
