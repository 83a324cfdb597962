#include "metal/MTLCommandQueue.h"

#include "metal/MTLCommandBuffer.h"

namespace host
{
std::shared_ptr<MTLCommandBuffer> MTLCommandQueue::commandBuffer()
{
    return std::make_shared<MTLCommandBuffer>(this);
}
} // namespace host
