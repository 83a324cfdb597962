/*
 * Gives objects their log names and keeps the per-kind counts behind them. An object's constructor
 * calls Born, which raises the live count and hands back a serial; its destructor lowers the count
 * again, while serials go on rising and are not reused.
 */
#include "metal/MetalObject.h"

namespace host
{
const char* MTLObjectKindName(MTLObjectKind kind)
{
    switch (kind)
    {
    case MTLObjectKind::Buffer:
        return "buffer";
    case MTLObjectKind::Texture:
        return "texture";
    case MTLObjectKind::SamplerState:
        return "sampler";
    case MTLObjectKind::DepthStencilState:
        return "depthStencil";
    case MTLObjectKind::RenderPipelineState:
        return "pipeline";
    case MTLObjectKind::Function:
        return "function";
    case MTLObjectKind::Library:
        return "library";
    case MTLObjectKind::CommandQueue:
        return "queue";
    case MTLObjectKind::CommandBuffer:
        return "commandBuffer";
    case MTLObjectKind::RenderCommandEncoder:
        return "encoder";
    case MTLObjectKind::Count:
        break;
    }
    return "object";
}

uint64_t MetalObjectCounts::Born(MTLObjectKind kind)
{
    m_live[Index(kind)].fetch_add(1, std::memory_order_relaxed);
    // fetch_add returns the value before the addition, so the first object gets 0 + 1 = 1.
    return m_serial[Index(kind)].fetch_add(1, std::memory_order_relaxed) + 1;
}

// m_serial must read the member m_counts, declared and so set before it, because the parameter has
// been moved from. Without a count the serial is 0.
MetalObject::MetalObject(std::shared_ptr<MetalObjectCounts> counts, MTLObjectKind kind)
    : m_counts(std::move(counts)), m_kind(kind), m_serial(m_counts ? m_counts->Born(kind) : 0)
{
}

MetalObject::~MetalObject()
{
    if (m_counts)
        m_counts->Died(m_kind);
}

std::string MetalObject::GetLogName() const
{
    return std::string(MTLObjectKindName(m_kind)) + "#" + std::to_string(m_serial);
}
} // namespace host
