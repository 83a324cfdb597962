// A primitive system whose layers only hold their records: the text benchmarks measure the
// layout and the records it makes, with no device behind them.
#pragma once

#include <cstdint>

#include "XRender/primitives/XPrimitiveSystem.h"

// Stands in for the drawing side of XPrimitiveSystem: the build, bind and release steps do
// nothing, and the flush and draw calls return 1 without touching the encoder.
class HeldPrimitives final : public XPrimitiveSystem
{
public:
    explicit HeldPrimitives(uint32_t records) { Initialise(2, records, 0); }
    // Shutdown is called here and not left to the base destructor, because virtual calls reach
    // this class's overrides only while its own destructor is still running.
    ~HeldPrimitives() override { Shutdown(); }
    uint32_t FlushLayer(uint32_t, const XMatrix4f&, HMetalRenderEncoder*) override { return 1; }
    void OnShutdown() override {}
    void BuildQuadVertices(XPrimitiveLayer&, XPrimitiveBatch&, uint64_t, uint64_t) override {}
    void BuildLineVertices(XPrimitiveLayer&, XPrimitiveBatch&, uint64_t, uint64_t) override {}
    uint32_t DrawModelBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 1; }
    uint32_t DrawQuadBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 1; }
    uint32_t DrawLineBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 1; }
    uint32_t DrawSilhouetteBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 1; }
    uint32_t DrawWorldSilhouetteBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override
    {
        return 1;
    }
    uint32_t DrawGlyphBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 1; }
    void BindBatchTextures(XPrimitiveBatch&, HMetalRenderEncoder*) override {}

protected:
    // Every batch gets the same block, so each one overwrites the last one's uniforms. Whatever is
    // written through the pointer has to fit in 256 bytes.
    uint8_t* GetUniformBlock(XPrimitiveBatch&) override { return m_block; }
    void ReleaseBatchBuffers(XPrimitiveBatch&) override {}

private:
    uint8_t m_block[256] = {};
};
