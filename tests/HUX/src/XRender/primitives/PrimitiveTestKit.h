// Test helpers for the primitive system: a concrete system whose Metal side is a recorder (its
// flush runs the CPU steps in the order the Metal class does and keeps what each batch held),
// a counted object standing in for a mesh instance, and field checks by bits.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "XBase/HuxObject.h"
#include "XRender/primitives/XPrimitiveSort.h"
#include "XRender/primitives/XPrimitiveSystem.h"

namespace PrimitiveTest
{
// A batch as the recorder's flush built it.
struct FlushedBatch
{
    uint32_t type;
    int32_t key;
    uint32_t flags;
    uint32_t primitiveCount;
    uint32_t indexCount;
    std::vector<XPrimitiveVertex> vertices; // indexCount / 6 quads, or the polygon's
    const XPrimitive* head;
};

class RecordingPrimitiveSystem final : public XPrimitiveSystem
{
public:
    using XPrimitiveSystem::WriteQuadVertices;

    RecordingPrimitiveSystem() = default;
    ~RecordingPrimitiveSystem() override { Shutdown(); }

    // Resolve, sort, group, build each batch, then empty the layer; answers 0 without layers.
    uint32_t FlushLayer(uint32_t layer, const XMatrix4f& matrix, HMetalRenderEncoder* encoder) override;
    void OnShutdown() override { ++shutdowns; }
    void BuildQuadVertices(XPrimitiveLayer& layer, XPrimitiveBatch& batch, uint64_t first,
                           uint64_t count) override
    {
        WriteQuadVertices(layer, batch, first, count, nullptr);
    }
    void BuildLineVertices(XPrimitiveLayer&, XPrimitiveBatch&, uint64_t, uint64_t) override {}
    uint32_t DrawModelBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 1; }
    uint32_t DrawQuadBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 1; }
    uint32_t DrawLineBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 1; }
    uint32_t DrawSilhouetteBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override
    {
        return 1;
    }
    uint32_t DrawWorldSilhouetteBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override
    {
        return 1;
    }
    uint32_t DrawGlyphBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 1; }
    void BindBatchTextures(XPrimitiveBatch&, HMetalRenderEncoder*) override {}

    // The uniform block the system wrote for a batch (zeros when none).
    std::array<uint8_t, XPrimitiveBatch::kUniformBlockSize> UniformsOf(const XPrimitiveBatch& batch) const;

    std::vector<FlushedBatch> flushed;
    int shutdowns = 0;
    int releasedBatches = 0;

protected:
    uint8_t* GetUniformBlock(XPrimitiveBatch& batch) override { return m_blocks[&batch].data(); }
    void ReleaseBatchBuffers(XPrimitiveBatch& batch) override
    {
        ++releasedBatches;
        m_blocks.erase(&batch);
    }

private:
    std::map<const XPrimitiveBatch*, std::array<uint8_t, XPrimitiveBatch::kUniformBlockSize>> m_blocks;
};

// Stands in for a mesh instance; counts its references.
class CountedObject final : public HuxObject<IXUnknown, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(CountedObject)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()
};

uint32_t References(IXUnknown* object);

inline uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Equal bit for bit, with the values in the failure message.
#define EXPECT_SAME_FLOAT(actual, expected)                                                                  \
    EXPECT_EQ(::PrimitiveTest::Bits(actual), ::PrimitiveTest::Bits(expected))                                \
        << (actual) << " vs " << (expected)
} // namespace PrimitiveTest
