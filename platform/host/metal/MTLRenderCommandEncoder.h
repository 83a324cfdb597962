// A render command encoder of the host's Metal layer: records one render pass of its command
// buffer, call by call (states, argument-table bindings, viewport, scissor, culling, draws),
// for the back end to run when the buffer executes. A draw that cannot run is refused with an
// error in the log and draws nothing: no pipeline state (setRenderPipelineState with null, as
// when a pipeline failed to build), a pipeline whose formats are not the pass's, or an index
// range outside its buffer. An object made by another device is refused as well: the binding
// call is ignored, and a pipeline or index buffer of another device refuses the draws. Made by a
// command buffer; one per buffer may be open at a time.
#pragma once

#include <cstdint>
#include <memory>

#include "metal/MTLTypes.h"
#include "metal/MetalShaderSlots.h"
#include "metal/MetalCommands.h"
#include "metal/MetalObject.h"

namespace host
{
class MTLBuffer;
class MTLCommandBuffer;
class MTLDepthStencilState;
class MTLRenderPipelineState;
class MTLSamplerState;
class MTLTexture;

class MTLRenderCommandEncoder : public MetalObject
{
public:
    MTLRenderCommandEncoder(std::shared_ptr<MetalObjectCounts> counts, std::shared_ptr<MTLCommandBuffer> buffer,
                            size_t passIndex);
    ~MTLRenderCommandEncoder();

    void setRenderPipelineState(const std::shared_ptr<MTLRenderPipelineState>& state);
    void setDepthStencilState(const std::shared_ptr<MTLDepthStencilState>& state);
    void setStencilReferenceValue(uint32_t value);
    // A viewport with a value that is not finite is logged and refused; the last one stays.
    void setViewport(const MTLViewport& viewport);
    void setScissorRect(const MTLScissorRect& rect);
    void setCullMode(MTLCullMode mode);
    void setFrontFacingWinding(MTLWinding winding);
    void setTriangleFillMode(MTLTriangleFillMode mode);
    void setDepthBias(float depthBias, float slopeScale, float clamp);
    // Buffer indices 0 to 30: vertex attribute buffers, and uniform blocks at 0 to 7.
    void setVertexBuffer(const std::shared_ptr<MTLBuffer>& buffer, uint64_t offset, uint32_t index);
    // Indices 0 to 7.
    void setFragmentBuffer(const std::shared_ptr<MTLBuffer>& buffer, uint64_t offset, uint32_t index);
    void setFragmentTexture(const std::shared_ptr<MTLTexture>& texture, uint32_t index);
    void setFragmentSamplerState(const std::shared_ptr<MTLSamplerState>& sampler, uint32_t index);
    void drawPrimitives(MTLPrimitiveType type, uint64_t vertexStart, uint64_t vertexCount, uint64_t instanceCount = 1);
    void drawIndexedPrimitives(MTLPrimitiveType type, uint64_t indexCount, MTLIndexType indexType,
                               const std::shared_ptr<MTLBuffer>& indexBuffer, uint64_t indexBufferOffset,
                               uint64_t instanceCount = 1);
    void endEncoding();

    // Host only.
    bool IsEnded() const { return m_ended; }
    // Draws recorded, and draws refused with an error.
    uint64_t GetDrawCount() const { return m_draws; }
    uint64_t GetRefusedDrawCount() const { return m_refused; }

private:
    bool CanRecord(const char* call);
    void Record(const MetalCommand& command);
    bool CanDraw(const char* call, MTLPrimitiveType type);
    void Refuse(const char* call, const char* reason);
    // True, with the error logged, for an object of another device.
    bool IsForeign(const char* call, const MetalObject* object) const;
    // Logs, once per encoder, a draw whose pipeline samples a texture this pass renders into:
    // invalid on the device, undefined on Vulkan. The draw still goes ahead.
    void CheckSampledTargets(const char* call);

    std::shared_ptr<MTLCommandBuffer> m_buffer;
    size_t m_passIndex;
    bool m_ended = false;
    const MTLRenderPipelineState* m_pPipeline = nullptr;
    bool m_pipelineSet = false;
    // The pipeline last found to fit the pass, so the check runs once per change.
    const MTLRenderPipelineState* m_pCheckedPipeline = nullptr;
    bool m_pipelineFits = false;
    uint64_t m_draws = 0;
    uint64_t m_refused = 0;
    // What each fragment texture slot holds, to be compared with the pass's attachments.
    const MTLTexture* m_fragmentTextures[kMetalSlotsPerStage] = {};
    bool m_warnedSampledTarget = false;
};
} // namespace host
