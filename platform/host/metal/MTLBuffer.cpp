/*
 * Takes over the implementation, which must not be null, and reads its contents pointer once,
 * relying on m_impl being declared before m_contents.
 */
#include "metal/MTLBuffer.h"

namespace host
{
MTLBuffer::MTLBuffer(std::shared_ptr<MetalObjectCounts> counts, size_t length, MTLResourceOptions options,
                     std::unique_ptr<MetalBufferImpl> impl)
    : MetalObject(std::move(counts), MTLObjectKind::Buffer), m_length(length), m_options(options),
      m_impl(std::move(impl)), m_contents(m_impl->Contents())
{
}

MTLBuffer::~MTLBuffer() = default;
} // namespace host
