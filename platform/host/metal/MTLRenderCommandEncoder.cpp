/*
 * Translates encoder calls into MetalCommand entries appended to one pass of the command buffer;
 * nothing is drawn here. State setters check their arguments, have the buffer retain the object
 * and record a raw pointer to it. Draw calls first go through CanDraw, which tests the current
 * pipeline against the pass, and then check their own ranges. The encoder mirrors just the state
 * those checks need: the pipeline and the fragment textures. Once encoding has ended, further
 * calls are logged and record nothing.
 */
#include "metal/MTLRenderCommandEncoder.h"

#include <cmath>

#include "host/NSLog.h"
#include "metal/MTLBuffer.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLDepthStencilState.h"
#include "metal/MTLRenderPipelineState.h"
#include "metal/MTLSamplerState.h"
#include "metal/MTLTexture.h"
#include "metal/MTLVertexDescriptor.h"
#include "metal/MetalPassCheck.h"
#include "metal/MetalShaderSlots.h"

namespace host
{
MTLRenderCommandEncoder::MTLRenderCommandEncoder(std::shared_ptr<MetalObjectCounts> counts,
                                                 std::shared_ptr<MTLCommandBuffer> buffer, size_t passIndex)
    : MetalObject(std::move(counts), MTLObjectKind::RenderCommandEncoder), m_buffer(std::move(buffer)),
      m_passIndex(passIndex)
{
}

// An encoder dropped without endEncoding still reports its end to the buffer. The pointer passed
// here is to an object already being destroyed, so EncoderEnded must not keep it.
MTLRenderCommandEncoder::~MTLRenderCommandEncoder()
{
    if (!m_ended)
        m_buffer->EncoderEnded(this);
}

bool MTLRenderCommandEncoder::CanRecord(const char* call)
{
    if (!m_ended)
        return true;
    NSLog("%s: %s has ended", call, GetLogName().c_str());
    return false;
}

// Commands are kept in call order, and a state affects the draws recorded after it. Callers have
// done their checks by now; nothing is tested here.
void MTLRenderCommandEncoder::Record(const MetalCommand& command)
{
    m_buffer->GetPass(m_passIndex).commands.push_back(command);
}

// Null does not count as foreign, so a setter given a null buffer, texture or sampler goes on to
// record a command with a null object.
bool MTLRenderCommandEncoder::IsForeign(const char* call, const MetalObject* object) const
{
    // The back end reads an object through its own kind of memory: one of another device's
    // back end is not that kind.
    if (object == nullptr || object->IsOfDeviceOf(*this))
        return false;
    NSLog("%s: %s was made by another device than %s; refused", call, object->GetLogName().c_str(),
          GetLogName().c_str());
    return true;
}

void MTLRenderCommandEncoder::Refuse(const char* call, const char* reason)
{
    // One line per encoder: a frame of refused draws would otherwise flood the log.
    if (m_refused == 0)
        NSLog("%s: %s draws nothing: %s", call, GetLogName().c_str(), reason);
    // Counted on every refusal, although only the first one is logged; the count doubles as the
    // flag for that.
    ++m_refused;
}

void MTLRenderCommandEncoder::setRenderPipelineState(const std::shared_ptr<MTLRenderPipelineState>& state)
{
    if (!CanRecord("setRenderPipelineState"))
        return;
    if (!state)
        NSLog("setRenderPipelineState: %s was given no pipeline state; its draws are refused until one is set",
              GetLogName().c_str());
    // Set even for a null or foreign state, so that CanDraw can tell a pipeline that was given but
    // unusable from one that was never set.
    m_pipelineSet = true;
    // A refused state also clears the previous pipeline: later draws are refused instead of
    // running with a pipeline the caller meant to replace.
    m_pPipeline = IsForeign("setRenderPipelineState", state.get()) ? nullptr : state.get();
    if (m_pPipeline == nullptr)
        return;
    // The command holds a plain pointer, so the buffer has to share ownership: the caller may
    // release its own reference before the commands run. The other setters retain for the same
    // reason.
    m_buffer->Retain(state);
    MetalCommand command{MetalCommandKind::SetRenderPipelineState};
    command.object = state.get();
    Record(command);
}

void MTLRenderCommandEncoder::setDepthStencilState(const std::shared_ptr<MTLDepthStencilState>& state)
{
    // Unlike a foreign pipeline, a foreign depth-stencil state leaves the one set before it in
    // force, and draws go on.
    if (!CanRecord("setDepthStencilState") || IsForeign("setDepthStencilState", state.get()))
        return;
    m_buffer->Retain(state);
    MetalCommand command{MetalCommandKind::SetDepthStencilState};
    command.object = state.get();
    Record(command);
}

void MTLRenderCommandEncoder::setStencilReferenceValue(uint32_t value)
{
    if (!CanRecord("setStencilReferenceValue"))
        return;
    MetalCommand command{MetalCommandKind::SetStencilReferenceValue};
    command.a = value;
    Record(command);
}

void MTLRenderCommandEncoder::setViewport(const MTLViewport& viewport)
{
    if (!CanRecord("setViewport"))
        return;
    const double values[6] = {viewport.originX, viewport.originY, viewport.width,
                              viewport.height,  viewport.znear,   viewport.zfar};
    // All six values are tested before anything is recorded, so a bad viewport is never applied in
    // part.
    for (const double value : values)
    {
        if (!std::isfinite(value))
        {
            NSLog("setViewport: (%g, %g, %g x %g, %g to %g) is not finite; the viewport stays as it was",
                  values[0], values[1], values[2], values[3], values[4], values[5]);
            return;
        }
    }
    MetalCommand command{MetalCommandKind::SetViewport};
    for (int i = 0; i < 6; ++i)
        command.numbers[i] = values[i];
    Record(command);
}

void MTLRenderCommandEncoder::setScissorRect(const MTLScissorRect& rect)
{
    if (!CanRecord("setScissorRect"))
        return;
    // In a pass 100 wide, x = 60 leaves room for a width of 40; 41 is refused. Testing x first
    // keeps the subtraction from going below zero. An empty rectangle at the far edge, x = 100
    // with width 0, is accepted.
    const MetalRenderPass& pass = m_buffer->GetPass(m_passIndex);
    // Each side checked without a sum, which far values would wrap.
    if (rect.x > pass.width || rect.width > pass.width - rect.x || rect.y > pass.height ||
        rect.height > pass.height - rect.y)
    {
        NSLog("setScissorRect: (%llu, %llu, %llu x %llu) reaches outside the %u x %u pass; ignored",
              static_cast<unsigned long long>(rect.x), static_cast<unsigned long long>(rect.y),
              static_cast<unsigned long long>(rect.width), static_cast<unsigned long long>(rect.height), pass.width,
              pass.height);
        return;
    }
    MetalCommand command{MetalCommandKind::SetScissorRect};
    // Both ends were checked against the pass's 32-bit size, so these values convert to double
    // without loss.
    command.numbers[0] = static_cast<double>(rect.x);
    command.numbers[1] = static_cast<double>(rect.y);
    command.numbers[2] = static_cast<double>(rect.width);
    command.numbers[3] = static_cast<double>(rect.height);
    Record(command);
}

void MTLRenderCommandEncoder::setCullMode(MTLCullMode mode)
{
    if (!CanRecord("setCullMode"))
        return;
    // Relies on MTLCullModeBack being the last enumerator. A refused mode records nothing, so the
    // previous one stays in force; winding and fill mode work alike.
    if (mode > MTLCullModeBack)
    {
        NSLog("setCullMode: unknown mode %u", mode);
        return;
    }
    MetalCommand command{MetalCommandKind::SetCullMode};
    command.a = mode;
    Record(command);
}

void MTLRenderCommandEncoder::setFrontFacingWinding(MTLWinding winding)
{
    if (!CanRecord("setFrontFacingWinding"))
        return;
    if (winding > MTLWindingCounterClockwise)
    {
        NSLog("setFrontFacingWinding: unknown winding %u", winding);
        return;
    }
    MetalCommand command{MetalCommandKind::SetFrontFacingWinding};
    command.a = winding;
    Record(command);
}

void MTLRenderCommandEncoder::setTriangleFillMode(MTLTriangleFillMode mode)
{
    if (!CanRecord("setTriangleFillMode"))
        return;
    if (mode > MTLTriangleFillModeLines)
    {
        NSLog("setTriangleFillMode: unknown mode %u", mode);
        return;
    }
    MetalCommand command{MetalCommandKind::SetTriangleFillMode};
    command.a = mode;
    Record(command);
}

void MTLRenderCommandEncoder::setDepthBias(float depthBias, float slopeScale, float clamp)
{
    if (!CanRecord("setDepthBias"))
        return;
    MetalCommand command{MetalCommandKind::SetDepthBias};
    command.numbers[0] = depthBias;
    command.numbers[1] = slopeScale;
    command.numbers[2] = clamp;
    Record(command);
}

void MTLRenderCommandEncoder::setVertexBuffer(const std::shared_ptr<MTLBuffer>& buffer, uint64_t offset, uint32_t index)
{
    if (!CanRecord("setVertexBuffer") || IsForeign("setVertexBuffer", buffer.get()))
        return;
    // The index must fit the vertex descriptor's layouts, which are numbered the same way. An
    // offset equal to the length is accepted, and with a null buffer the offset is not looked at.
    if (index >= MTLVertexDescriptor::kMaxBuffers || (buffer && offset > buffer->length()))
    {
        NSLog("setVertexBuffer: index %u or offset %llu is out of range; ignored", index,
              static_cast<unsigned long long>(offset));
        return;
    }
    m_buffer->Retain(buffer);
    MetalCommand command{MetalCommandKind::SetVertexBuffer};
    command.a = index;
    command.offset = offset;
    command.object = buffer.get();
    Record(command);
}

void MTLRenderCommandEncoder::setFragmentBuffer(const std::shared_ptr<MTLBuffer>& buffer, uint64_t offset,
                                                uint32_t index)
{
    if (!CanRecord("setFragmentBuffer") || IsForeign("setFragmentBuffer", buffer.get()))
        return;
    // Fragment buffers have no vertex attributes among them, so the limit is the number of slots
    // per stage and not the larger vertex limit.
    if (index >= kMetalSlotsPerStage || (buffer && offset > buffer->length()))
    {
        NSLog("setFragmentBuffer: index %u or offset %llu is out of range; ignored", index,
              static_cast<unsigned long long>(offset));
        return;
    }
    m_buffer->Retain(buffer);
    MetalCommand command{MetalCommandKind::SetFragmentBuffer};
    command.a = index;
    command.offset = offset;
    command.object = buffer.get();
    Record(command);
}

void MTLRenderCommandEncoder::setFragmentTexture(const std::shared_ptr<MTLTexture>& texture, uint32_t index)
{
    if (!CanRecord("setFragmentTexture") || IsForeign("setFragmentTexture", texture.get()))
        return;
    if (index >= kMetalSlotsPerStage)
    {
        NSLog("setFragmentTexture: index %u is out of range; ignored", index);
        return;
    }
    m_buffer->Retain(texture);
    // Updated only after the checks have passed, so the array matches the recorded commands. A
    // null texture empties the slot, which CheckSampledTargets then skips.
    m_fragmentTextures[index] = texture.get();
    MetalCommand command{MetalCommandKind::SetFragmentTexture};
    command.a = index;
    command.object = texture.get();
    Record(command);
}

void MTLRenderCommandEncoder::setFragmentSamplerState(const std::shared_ptr<MTLSamplerState>& sampler, uint32_t index)
{
    if (!CanRecord("setFragmentSamplerState") || IsForeign("setFragmentSamplerState", sampler.get()))
        return;
    if (index >= kMetalSlotsPerStage)
    {
        NSLog("setFragmentSamplerState: index %u is out of range; ignored", index);
        return;
    }
    m_buffer->Retain(sampler);
    MetalCommand command{MetalCommandKind::SetFragmentSamplerState};
    command.a = index;
    command.object = sampler.get();
    Record(command);
}

// The tests run from cheap to costly, and each failure counts as one refused draw, except after
// the end of encoding, which is logged by CanRecord and not counted. The callers check their own
// counts and ranges afterwards, so passing here does not yet mean a draw is recorded.
bool MTLRenderCommandEncoder::CanDraw(const char* call, MTLPrimitiveType type)
{
    if (!CanRecord(call))
        return false;
    if (type > MTLPrimitiveTypeTriangleStrip)
    {
        Refuse(call, "unknown primitive type");
        return false;
    }
    if (m_pPipeline == nullptr)
    {
        Refuse(call, m_pipelineSet ? "its pipeline state is null" : "no pipeline state is set");
        return false;
    }
    // Remembers the last pipeline checked, whether it fitted or not, so repeated draws reuse the
    // answer. Only one is remembered: drawing with A, then B, then A again runs the check three
    // times and logs a misfit each time.
    if (m_pCheckedPipeline != m_pPipeline)
    {
        m_pCheckedPipeline = m_pPipeline;
        const std::string error = CheckPipelineForPass(*m_pPipeline, m_buffer->GetPass(m_passIndex).descriptor);
        m_pipelineFits = error.empty();
        if (!m_pipelineFits)
            NSLog("%s: %s", call, error.c_str());
    }
    if (!m_pipelineFits)
    {
        Refuse(call, "its pipeline does not fit the pass");
        return false;
    }
    // Reached only with a pipeline that is set and fits, which the call needs because it reads the
    // pipeline's bindings.
    CheckSampledTargets(call);
    return true;
}

void MTLRenderCommandEncoder::CheckSampledTargets(const char* call)
{
    if (m_warnedSampledTarget)
        return;
    const MTLRenderPassDescriptor& pass = m_buffer->GetPass(m_passIndex).descriptor;
    // One bit per binding number: texture slot 2 is bit kMetalFragmentTextureBinding + 2. A
    // texture left in a slot the pipeline does not sample causes no warning.
    const uint32_t sampled = m_pPipeline->GetBindings().textures;
    for (uint32_t slot = 0; slot < kMetalSlotsPerStage; ++slot)
    {
        const MTLTexture* texture = m_fragmentTextures[slot];
        if (texture == nullptr || (sampled & (1u << (kMetalFragmentTextureBinding + slot))) == 0)
            continue;
        // Textures are compared as whole objects, whatever level the attachment names.
        bool target = pass.depthAttachment.texture.get() == texture || pass.stencilAttachment.texture.get() == texture;
        for (const MTLRenderPassColorAttachmentDescriptor& colour : pass.colorAttachments)
            target = target || colour.texture.get() == texture;
        if (!target)
            continue;
        m_warnedSampledTarget = true;
        NSLog("%s: %s samples %s at texture %u, a target of its own pass; the result is undefined", call,
              GetLogName().c_str(), texture->GetLogName().c_str(), slot);
        return;
    }
}

void MTLRenderCommandEncoder::drawPrimitives(MTLPrimitiveType type, uint64_t vertexStart, uint64_t vertexCount,
                                             uint64_t instanceCount)
{
    if (!CanDraw("drawPrimitives", type))
        return;
    // The command stores these in 32-bit fields, so a larger value would be cut short: 4294967296
    // vertices would become 0.
    if (vertexStart > UINT32_MAX || vertexCount > UINT32_MAX || instanceCount > UINT32_MAX)
    {
        Refuse("drawPrimitives", "counts beyond 32 bits");
        return;
    }
    // An empty draw counts neither as recorded nor as refused. It comes after CanDraw, so an empty
    // draw without a pipeline is still refused.
    if (vertexCount == 0 || instanceCount == 0)
        return;
    MetalCommand command{MetalCommandKind::DrawPrimitives};
    command.a = type;
    command.b = static_cast<uint32_t>(vertexStart);
    command.c = static_cast<uint32_t>(vertexCount);
    command.d = static_cast<uint32_t>(instanceCount);
    Record(command);
    ++m_draws;
}

void MTLRenderCommandEncoder::drawIndexedPrimitives(MTLPrimitiveType type, uint64_t indexCount, MTLIndexType indexType,
                                                    const std::shared_ptr<MTLBuffer>& indexBuffer,
                                                    uint64_t indexBufferOffset, uint64_t instanceCount)
{
    static const char* const kCall = "drawIndexedPrimitives";
    if (!CanDraw(kCall, type))
        return;
    if (indexType > MTLIndexTypeUInt32 || !indexBuffer)
    {
        Refuse(kCall, "no index buffer or an unknown index type");
        return;
    }
    // IsForeign logs each time, while Refuse logs once per encoder but keeps count, so both are
    // called.
    if (IsForeign(kCall, indexBuffer.get()))
    {
        Refuse(kCall, "its index buffer belongs to another device");
        return;
    }
    const uint64_t size = indexType == MTLIndexTypeUInt16 ? 2 : 4;
    const uint64_t length = indexBuffer->length();
    // With 16-bit indices, a 100-byte buffer and offset 40, (100 - 40) / 2 allows 30 indices. The
    // offset is compared with the length before the subtraction, which would otherwise wrap, and
    // dividing the room left avoids the overflow that indexCount * size could have.
    if (indexBufferOffset % size != 0 || indexBufferOffset > length || indexCount > (length - indexBufferOffset) / size ||
        indexCount > UINT32_MAX || instanceCount > UINT32_MAX)
    {
        Refuse(kCall, "its indices lie outside the index buffer");
        return;
    }
    if (indexCount == 0 || instanceCount == 0)
        return;
    m_buffer->Retain(indexBuffer);
    // The fields differ from those of drawPrimitives: b is the index count, c the index type, and
    // offset is in bytes. Whatever runs the commands must go by the kind before reading them.
    MetalCommand command{MetalCommandKind::DrawIndexedPrimitives};
    command.a = type;
    command.b = static_cast<uint32_t>(indexCount);
    command.c = indexType;
    command.d = static_cast<uint32_t>(instanceCount);
    command.offset = indexBufferOffset;
    command.object = indexBuffer.get();
    Record(command);
    ++m_draws;
}

void MTLRenderCommandEncoder::endEncoding()
{
    if (m_ended)
        return;
    // Set before the buffer is told, so IsEnded already holds during that call, and the destructor
    // does not report the end a second time.
    m_ended = true;
    m_buffer->EncoderEnded(this);
}
} // namespace host
