// XMetalPrimitiveSystem: the primitive system that draws through Metal, the one the render
// manager makes. FlushLayer sorts a layer's pending primitives, merges them into batches, builds
// each batch's 40-byte vertices and 176-byte uniform block, picks the batch's pipeline from the
// fixed table and draws into the encoder of the scene pass being drawn. Batches larger than the
// shared 16-bit index buffers are drawn in parts.
#pragma once

#include <cstdint>
#include <functional>

#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/primitives/metal/XMetalPrimitivePipelines.h"

class HMetalDepthStencilState;
class HMetalRenderPipelineState;
class HMetalSamplerState;
class SceneLayer;

class XMetalPrimitiveSystem final : public XPrimitiveSystem
{
public:
    // Quads one indexed draw reaches through the shared quad index buffer, and lines through
    // the line index buffer.
    static constexpr uint32_t kQuadsPerDraw = 10922;
    static constexpr uint32_t kLineIndexCount = 65535;
    static constexpr uint32_t kLinesPerDraw = kLineIndexCount / 2;
    // Offsets in the uniform block.
    static constexpr uint32_t kUniform_Matrix = 0;
    static constexpr uint32_t kUniform_Effect = 64;
    static constexpr uint32_t kUniform_ColourA = 80;
    static constexpr uint32_t kUniform_ColourB = 96;
    static constexpr uint32_t kUniform_Edge1 = 104;
    static constexpr uint32_t kUniform_TexelOrigin = 112;
    static constexpr uint32_t kUniform_Edge0Int = 120;
    static constexpr uint32_t kUniform_Edge1Int = 128;
    static constexpr uint32_t kUniform_OriginInt = 136;
    static constexpr uint32_t kUniform_Params = 144;
    static constexpr uint32_t kUniform_ShaderValue = 152;
    static constexpr uint32_t kUniform_FxScalar1 = 156;
    static constexpr uint32_t kUniform_FxScalar0 = 160;

    // Culls and draws a captured model's scene (the three-dimensional scratch layer) into the
    // encoder, with the resource lock held and the instance active: the render manager's
    // threaded draw action does this. Answers whether anything was drawn.
    using ModelSceneDrawer = std::function<bool(XPrimitiveBatch& batch, SceneLayer& layer,
                                                HMetalRenderEncoder* encoder)>;

    XMetalPrimitiveSystem(uint32_t requestedLayerCount = kDefaultLayerCount,
                          uint32_t requestedCapacity = kDefaultCapacity);
    ~XMetalPrimitiveSystem() override;

    void Shutdown() override;
    // The base's layers, then the pipeline table and the depth-stencil state. Answers 1.
    uint32_t Initialise(uint32_t layerCount, uint32_t capacity, uint8_t flag) override;
    // Nonzero when layers exist; the layer is empty afterwards.
    uint32_t FlushLayer(uint32_t layer, const XMatrix4f& matrix, HMetalRenderEncoder* encoder) override;
    void OnShutdown() override;
    void BuildQuadVertices(XPrimitiveLayer& layer, XPrimitiveBatch& batch, uint64_t first,
                           uint64_t count) override;
    void BuildLineVertices(XPrimitiveLayer& layer, XPrimitiveBatch& batch, uint64_t first,
                           uint64_t count) override;
    uint32_t DrawModelBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix, HMetalRenderEncoder* encoder) override;
    uint32_t DrawQuadBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix, HMetalRenderEncoder* encoder) override;
    uint32_t DrawLineBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix, HMetalRenderEncoder* encoder) override;
    uint32_t DrawSilhouetteBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                 HMetalRenderEncoder* encoder) override;
    uint32_t DrawWorldSilhouetteBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                      HMetalRenderEncoder* encoder) override;
    uint32_t DrawGlyphBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix, HMetalRenderEncoder* encoder) override;
    void BindBatchTextures(XPrimitiveBatch& batch, HMetalRenderEncoder* encoder) override;
    virtual uint32_t DrawBakeBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix, HMetalRenderEncoder* encoder);
    // With option 0, a nonzero type below 9 taken as a signed number.
    virtual bool IsBasicType(uint32_t type, uint32_t option) const;

    // Cull mode, depth-stencil state, scissor and the batch's pipeline set on the encoder and
    // recorded as its current states. 1; 0, with nothing drawn, when the batch's group has no
    // pipeline for the target (a group without an RGBA entry on an RGBA target).
    uint32_t SelectPipeline(XPrimitiveBatch& batch, const XMatrix4f& matrix, HMetalRenderEncoder* encoder);
    // The batch's uniform block (made on first use); null without a Metal device.
    uint8_t* GetBatchUniforms(XPrimitiveBatch& batch) { return GetUniformBlock(batch); }

    // The table's state for a group and entry; null for an empty or failed entry.
    HMetalRenderPipelineState* GetPipeline(uint32_t group, uint32_t entry) const;
    HMetalDepthStencilState* GetDepthStencilState() const { return m_pDepthStencil; }
    uint32_t GetCurrentGroup() const { return m_currentGroup; }
    HMetalTexture* GetBoundTexture() const { return m_pBoundTexture; }
    void SetModelSceneDrawer(ModelSceneDrawer drawer) { m_modelDrawer = std::move(drawer); }
    // Indexed draws issued since the system was made (every part of a split batch counts).
    uint64_t GetDrawCallCount() const { return m_drawCalls; }

protected:
    uint8_t* GetUniformBlock(XPrimitiveBatch& batch) override;
    void ReleaseBatchBuffers(XPrimitiveBatch& batch) override;

private:
    void BuildPipelines();
    // Buffers made on a device that has since been shut down are gone: forget them.
    void ForgetStaleBuffers();
    // Identity matrix, then zeros, then the head's values.
    void WriteBatchUniforms(XPrimitiveBatch& batch, const XPrimitive& head);
    // Matrix into the block, vertex bytes into the vertex buffer, both bound.
    bool UploadAndBind(XPrimitiveBatch& batch, const XMatrix4f& matrix, uint32_t vertexBytes,
                       HMetalRenderEncoder* encoder);
    // The silhouette and bake integers from the block's float origin and edges.
    void WriteIntegerUniforms(XPrimitiveBatch& batch, float rounding);
    // The quad batches' one path: pipeline, the integer uniforms when the kind has them, upload
    // and the indexed draws.
    uint32_t DrawQuads(XPrimitiveBatch& batch, const XMatrix4f& matrix, HMetalRenderEncoder* encoder,
                       bool integerUniforms, float rounding);
    // Draws count elements of per elements' indices each, at most perDraw a call, rebinding
    // the vertex buffer at each part's first vertex.
    void DrawInParts(XPrimitiveBatch& batch, HMetalRenderEncoder* encoder, uint32_t primitive, uint32_t count,
                     uint32_t perDraw, uint32_t indicesEach, uint32_t bytesEach, HMetalBuffer* indices);
    HMetalBuffer* GetLineIndices();
    HMetalSamplerState* GetDefaultSampler();

    HMetalRenderPipelineState* m_pipelines[XMetalPrimitivePipelines::kGroupCount]
                                          [XMetalPrimitivePipelines::kEntryCount] = {};
    uint32_t m_currentGroup = 0;
    HMetalTexture* m_pBoundTexture = nullptr;
    HMetalDepthStencilState* m_pDepthStencil = nullptr;
    HMetalSamplerState* m_pDefaultSampler = nullptr;
    // The encoder of the flush under way: its target sizes the silhouette uniforms.
    HMetalRenderEncoder* m_pFlushEncoder = nullptr;
    uint32_t m_deviceGeneration = 0;
    uint64_t m_drawCalls = 0;
    ModelSceneDrawer m_modelDrawer;
};
