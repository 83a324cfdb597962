// The batch's bookkeeping on the recording device: the add rule and what it refuses, the sort
// key, the order and state changes of a draw, the end of a frame, and the lasting resources.
#include <gtest/gtest.h>

#include <cstring>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "TransPfxTestKit.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPipelineState.h"
#include "XRender/metal/HMetalTexture.h"
#include "metal/MTLBuffer.h"
#include "metal/MTLRenderCommandEncoder.h"

using namespace TransPfxTest;

namespace
{
// Drives a particle batch on a device that logs its calls, and checks the batch through its
// getters and through that log. AddEntry claims the next slot and the next run of bytes in one
// shared vertex buffer, DrawTransparentEffects sorts the entries not yet drawn and moves the
// first-undrawn mark past them, and Reset starts slots and bytes again from zero. CreateResources
// has to run before an entry can be added, and again after a device restart.
HMetalTexture* NewTexture(HMetalDevice* device)
{
    TextureDesc desc;
    desc.pixelFormat = 29;
    desc.width = desc.height = 4;
    return device->CreateTexture(nullptr, desc);
}

// The vertex offsets the draws of a call list read, in draw order.
std::vector<std::string> DrawnOffsets(const std::vector<std::string>& calls)
{
    // Replays the bindings: the latest slot 0 binding is remembered and each draw records its
    // offset, so a draw that reuses a binding still gets an entry. Slot 1 is skipped, as it
    // carries the entry's constants. From a binding that ends in "offset=160 index=0" the cut at
    // the first space leaves "offset=160".
    std::vector<std::string> offsets;
    std::string vertexBuffer;
    for (const std::string& call : calls)
    {
        if (call.find("setVertexBuffer") == 0 && call.find(" index=0") != std::string::npos)
            vertexBuffer = call.substr(call.find("offset="));
        if (call.find("drawIndexedPrimitives") == 0)
            offsets.push_back(vertexBuffer.substr(0, vertexBuffer.find(' ')));
    }
    return offsets;
}
} // namespace

TEST(TransPfxSortKey, IsPipelineIdPlusTextureIdTimes15443)
{
    struct Case
    {
        int32_t pipeline;
        int32_t texture;
        int64_t key;
    };
    // Pipeline 15442 is the last id below the multiplier: with texture 0 its key is one less than
    // that of pipeline 0 with texture 1, so the texture decides first. For pipeline 3 and texture
    // 2 the sum is 3 + 2 x 15443 = 30889. The entry with no texture gets a negative key, -15438,
    // and so sorts ahead of the textured ones.
    const Case cases[] = {
        {0, 0, 0},
        {3, 0, 3},
        {0, 1, 15443},
        {3, 2, 30889},
        {15442, 0, 15442},
        {32767, 32767, 32767 + 15443LL * 32767},
        // No texture counts as id -1.
        {5, -1, 5 - 15443},
    };
    for (const Case& c : cases)
    {
        HMetalRenderPipelineState pipeline;
        HMetalTexture texture;
        pipeline.SetId(c.pipeline);
        texture.SetId(c.texture);
        TransPfxEntry entry;
        entry.pipeline = &pipeline;
        entry.texture = c.texture >= 0 ? &texture : nullptr;
        EXPECT_EQ(TransPfxBatch::SortKey(entry), c.key) << c.pipeline << ", " << c.texture;
        // Unlisted again, so the wrappers' destructors leave the device's lists alone.
        pipeline.SetId(-1);
        texture.SetId(-1);
    }
}

TEST_F(RecordedBatchTest, AnEntryTakesTheNextBytesAndSixIndicesAParticle)
{
    const XMatrix4f transform = Translation(1.5f, -2.0f, 0.25f);
    struct Case
    {
        uint32_t particles;
        uint32_t blend;
        uint32_t offset;
        bool additive;
    };
    // A particle takes 160 bytes, four vertices of 40, so the sets start at 0, 160 and 160 + 3 x
    // 160 = 640, and end at 960. Blend 2 gets the alpha pipeline just as 0 does; of the three
    // values only 1 picks the additive one.
    const Case cases[] = {{1, 0, 0, false}, {3, 1, 160, true}, {2, 2, 640, false}};
    auto* contents = static_cast<uint8_t*>(batch->GetVertexBuffer()->GetContents());
    for (uint32_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        TransPfxEntry* entry = batch->AddEntry(c.particles, c.blend, transform, nullptr);
        ASSERT_EQ(entry, &batch->GetEntry(i));
        EXPECT_EQ(entry->vertexOffset, c.offset);
        EXPECT_EQ(entry->vertexData, contents + c.offset);
        EXPECT_EQ(entry->indexCount, 6 * c.particles);
        EXPECT_EQ(entry->pipeline, c.additive ? batch->GetAdditivePipeline() : batch->GetAlphaPipeline());
        ASSERT_NE(entry->constants, nullptr);
        EXPECT_EQ(entry->constants->GetLength(), 64u);
        EXPECT_EQ(std::memcmp(entry->constants->GetContents(), &transform, 64), 0);
    }
    EXPECT_EQ(batch->GetCount(), 3u);
    EXPECT_EQ(batch->GetVertexBytesUsed(), 960u);
}

TEST_F(RecordedBatchTest, SetsThatDoNotFitAreRefusedAndCounted)
{
    // Bytes used before the set, the set's particles, and whether it fits: the sum of bytes
    // must stay below the 8,000,000 of the buffer.
    struct Case
    {
        uint32_t before;
        uint32_t particles;
        bool fits;
    };
    // 49,999 particles take 7,999,840 bytes and fit; 50,000 take exactly 8,000,000 and do not, as
    // the limit itself is out of reach. The same holds when the sum is made of two sets, as with
    // 25,000 + 25,000.
    const Case cases[] = {
        {0, 49999, true},      {0, 50000, false},     {49998, 1, true}, {49999, 1, false},
        {0, 50001, false},     {0, 0xFFFFFFFFu, false}, {25000, 25000, false},
        // 160 x 26,843,546 is 64 past 2^32: refused, not wrapped round into a fit.
        {0, 26843546, false},
    };
    for (const Case& c : cases)
    {
        batch->Reset();
        if (c.before != 0)
        {
            ASSERT_NE(batch->AddEntry(c.before, 0, Identity(), nullptr), nullptr);
        }
        const TransPfxBatch::Refusals before = batch->GetRefusals();
        const uint32_t count = batch->GetCount();
        const uint32_t used = batch->GetVertexBytesUsed();
        TransPfxEntry* entry = batch->AddEntry(c.particles, 0, Identity(), nullptr);
        EXPECT_EQ(entry != nullptr, c.fits) << c.before << " + " << c.particles;
        if (c.fits)
            continue;
        // A refused set must leave no trace in the batch itself: no slot and no bytes are taken,
        // and only the counters grow, by one set and by its particles.
        EXPECT_EQ(batch->GetCount(), count);
        EXPECT_EQ(batch->GetVertexBytesUsed(), used);
        EXPECT_EQ(batch->GetRefusals().vertexRoom, before.vertexRoom + 1);
        EXPECT_EQ(batch->GetRefusals().particles, before.particles + c.particles);
    }
}

TEST_F(RecordedBatchTest, The512thSlotIsNeverUsed)
{
    // One particle each keeps the vertex buffer far from full, 511 x 160 = 81,760 bytes, so the
    // refusals that follow can come only from the lack of slots.
    for (uint32_t i = 0; i < TransPfxBatch::kMaxEntries; ++i)
        ASSERT_NE(batch->AddEntry(1, 0, Identity(), nullptr), nullptr) << i;
    const uint64_t full = batch->GetRefusals().entriesFull;
    EXPECT_EQ(batch->AddEntry(1, 0, Identity(), nullptr), nullptr);
    EXPECT_EQ(batch->AddEntry(7, 1, Identity(), nullptr), nullptr);
    EXPECT_EQ(batch->GetCount(), 511u);
    EXPECT_EQ(batch->GetRefusals().entriesFull, full + 2);
    EXPECT_EQ(batch->GetEntry(511).constants, nullptr);
    EXPECT_EQ(batch->GetEntry(511).indexCount, 0u);
}

TEST_F(RecordedBatchTest, NothingIsAddedWithoutParticlesOrWithoutAVertexBuffer)
{
    const TransPfxBatch::Refusals before = batch->GetRefusals();
    EXPECT_EQ(batch->AddEntry(0, 0, Identity(), nullptr), nullptr);
    // An empty set also returns null, but it is not counted as lacking vertex room.
    EXPECT_EQ(batch->GetRefusals().vertexRoom, before.vertexRoom);

    // A device started again has freed the buffer: until start-up makes it again nothing fits.
    Restart({});
    EXPECT_EQ(batch->AddEntry(1, 0, Identity(), nullptr), nullptr);
    EXPECT_EQ(batch->GetVertexBuffer(), nullptr);
    EXPECT_EQ(batch->GetCount(), 0u);
    ASSERT_EQ(batch->CreateResources(), 0);
    EXPECT_NE(batch->AddEntry(1, 0, Identity(), nullptr), nullptr);
}

TEST_F(RecordedBatchTest, AfterTheFrameTheNextSetStartsAtOffsetAndIndexZero)
{
    ASSERT_NE(batch->AddEntry(4, 0, Identity(), nullptr), nullptr);
    // This is slot 1, filled here for the additive pipeline. After the reset the same slot is
    // filled for alpha and still hands back this buffer, so the buffer belongs to the slot and not
    // to the blend.
    HMetalBuffer* constants = batch->AddEntry(2, 1, Identity(), nullptr)->constants;
    batch->Reset();
    EXPECT_EQ(batch->GetCount(), 0u);
    EXPECT_EQ(batch->GetFirstUndrawn(), 0u);
    EXPECT_EQ(batch->GetVertexBytesUsed(), 0u);
    const TransPfxEntry* entry = batch->AddEntry(3, 0, Identity(), nullptr);
    ASSERT_EQ(entry, &batch->GetEntry(0));
    EXPECT_EQ(entry->vertexOffset, 0u);
    // Slots keep their constant buffers from frame to frame.
    EXPECT_EQ(batch->AddEntry(1, 0, Identity(), nullptr)->constants, constants);
}

TEST_F(RecordedBatchTest, EntriesAreDrawnByPipelineAndTextureWithoutRedundantChanges)
{
    HMetalTexture* textureA = NewTexture(device);
    HMetalTexture* textureB = NewTexture(device);
    HMetalRenderPipelineState* alpha = batch->GetAlphaPipeline();
    HMetalRenderPipelineState* additive = batch->GetAdditivePipeline();
    // The expected order below rests on these ids: alpha sorts before additive and A before B, and
    // with pipeline ids less than 15443 apart the pipeline cannot outweigh the texture.
    ASSERT_LT(alpha->GetId(), additive->GetId());
    ASSERT_LT(textureA->GetId(), textureB->GetId());
    ASSERT_LT(additive->GetId() - alpha->GetId(), 15443);

    DrawTest::OffscreenPass pass(true);
    // Slot i holds i + 1 particles, so its vertex offset names it: 0, 160, 480, 960, 1600.
    batch->AddEntry(1, 0, Identity(), textureA);
    batch->AddEntry(2, 1, Identity(), textureB);
    batch->AddEntry(3, 0, Identity(), textureB);
    batch->AddEntry(4, 1, Identity(), textureA);
    batch->AddEntry(5, 0, Identity(), textureA);
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(batch->DrawTransparentEffects(pass.GetEncoder()), 0);
    EXPECT_EQ(pass.Finish(), 0u);
    const std::vector<std::string> calls = EncoderCalls(hostDevice->GetRecordingLog());

    // Texture A's entries (alpha before additive, equal keys as added), then texture B's.
    const std::vector<std::string> order = {"offset=0", "offset=1600", "offset=960", "offset=480", "offset=160"};
    EXPECT_EQ(DrawnOffsets(calls), order);
    // In draw order the pipelines run alpha, alpha, additive, alpha, additive, which is four
    // changes, and the textures A, A, A, B, B, which is two. The first binding counts as a change
    // in both.
    EXPECT_EQ(CountCalls(calls, "setRenderPipelineState"), 4u);
    EXPECT_EQ(CountCalls(calls, "setFragmentTexture"), 2u);
    EXPECT_EQ(CountCalls(calls, "setDepthStencilState"), 1u);
    EXPECT_EQ(CountCalls(calls, "setCullMode 0"), 1u);
    EXPECT_EQ(CountCalls(calls, "drawIndexedPrimitives type=3 count=30 indexType=1"), 1u);
    EXPECT_EQ(CountCalls(calls, "setVertexBuffer " + batch->GetEntry(4).constants->GetMTLBuffer()->GetLogName() +
                                    " offset=0 index=1"),
              1u);
}

TEST_F(RecordedBatchTest, ASecondDrawWithoutNewEntriesDrawsNothing)
{
    DrawTest::OffscreenPass pass(true);
    batch->AddEntry(1, 0, Identity(), nullptr);
    batch->AddEntry(2, 0, Identity(), nullptr);
    EXPECT_EQ(batch->DrawTransparentEffects(pass.GetEncoder()), 0);
    // The mark now equals the entry count, so the next call finds nothing between the two and the
    // draw total stays at 2.
    EXPECT_EQ(batch->GetFirstUndrawn(), 2u);
    EXPECT_EQ(pass.GetEncoder()->GetMTLEncoder()->GetDrawCount(), 2u);
    EXPECT_EQ(batch->DrawTransparentEffects(pass.GetEncoder()), 0);
    EXPECT_EQ(pass.GetEncoder()->GetMTLEncoder()->GetDrawCount(), 2u);

    // A later task's entries are drawn alone.
    batch->AddEntry(3, 1, Identity(), nullptr);
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(batch->DrawTransparentEffects(pass.GetEncoder()), 0);
    EXPECT_EQ(pass.Finish(), 0u);
    const std::vector<std::string> calls = EncoderCalls(hostDevice->GetRecordingLog());
    // All three draws are expected although the log was cleared after the first two, so the
    // encoder's calls are taken to reach the log only after that clear, by the end of Finish. The
    // last offset is (1 + 2) x 160 = 480.
    EXPECT_EQ(DrawnOffsets(calls), (std::vector<std::string>{"offset=0", "offset=160", "offset=480"}));
    EXPECT_EQ(batch->GetFirstUndrawn(), 3u);
}

TEST_F(RecordedBatchTest, TheEncoderKeepsTheStatesTheBatchBound)
{
    DrawTest::OffscreenPass pass(true);
    HMetalRenderEncoderImpl& state = pass.GetEncoder()->GetState();
    batch->AddEntry(1, 0, Identity(), nullptr);
    batch->AddEntry(1, 1, Identity(), nullptr);
    batch->DrawTransparentEffects(pass.GetEncoder());
    // With no texture on either entry the pipeline id alone decides the order, so the additive
    // entry is drawn last and its pipeline is the one left bound.
    EXPECT_EQ(state.pipelineState, batch->GetAdditivePipeline());
    EXPECT_TRUE(PipelineKeyMatches(state.pipelineKey, TransPfxBatch::MakePipelineKey(true)));
    EXPECT_FALSE(PipelineKeyMatches(state.pipelineKey, TransPfxBatch::MakePipelineKey(false)));
    EXPECT_EQ(state.depthStencilState, batch->GetDepthStencilState());
    EXPECT_TRUE(state.depthStencilKey == TransPfxBatch::MakeDepthStencilKey());
    EXPECT_EQ(state.pipelineChanged, 0);
    EXPECT_EQ(state.depthStencilChanged, 0);
    pass.Finish();
}

TEST_F(RecordedBatchTest, EntriesWithoutAnEncoderAreNotDrawnLater)
{
    batch->AddEntry(1, 0, Identity(), nullptr);
    // A null encoder is not an error, as the call still returns 0, but it uses the entries up: the
    // mark moves to 1 and a later call with a real encoder issues no draw.
    EXPECT_EQ(batch->DrawTransparentEffects(nullptr), 0);
    EXPECT_EQ(batch->GetFirstUndrawn(), 1u);
    DrawTest::OffscreenPass pass(true);
    batch->DrawTransparentEffects(pass.GetEncoder());
    EXPECT_EQ(pass.GetEncoder()->GetMTLEncoder()->GetDrawCount(), 0u);
    pass.Finish();
}

TEST_F(RecordedBatchTest, StartUpMakesTheBufferPipelinesAndDepthStencilStateOnce)
{
    Restart({});
    hostDevice->ClearRecordingLog();
    ASSERT_EQ(batch->CreateResources(), 0);
    const std::string log = hostDevice->GetRecordingLog();
    EXPECT_NE(log.find("newBufferWithLength 8000000 options=0"), std::string::npos) << log;
    EXPECT_NE(log.find("newRenderPipelineStateWithDescriptor '' vertex=Trans_PFX_vs fragment=Trans_PFX_fs "
                       "colour0=70 blend=0(4,5),0(4,5) mask=15 depth=252 stencil=0"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("newRenderPipelineStateWithDescriptor '' vertex=Trans_PFX_vs fragment=Trans_PFX_fs "
                       "colour0=70 blend=0(4,1),0(4,1) mask=15 depth=252 stencil=0"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("newDepthStencilStateWithDescriptor depth=7 write=0 stencil=7,0,0,2 masks=0,0"),
              std::string::npos)
        << log;
    EXPECT_EQ(batch->GetVertexBuffer()->GetLength(), 8000000u);

    // The vertex layout both pipelines read: 40-byte vertices, float4 at 0, float2 at 16,
    // float4 at 24 (Metal's vertex formats 31 and 29).
    const PipelineKey key = TransPfxBatch::MakePipelineKey(false);
    ASSERT_EQ(key.attributeCount, 3u);
    // Each row is attribute index, offset, buffer index and format. The offsets leave no gaps: 16
    // bytes, then 8, then 16 again make up the stride of 40.
    const uint32_t expected[3][4] = {{0, 0, 0, 31}, {1, 16, 0, 29}, {2, 24, 0, 31}};
    for (uint32_t i = 0; i < 3; ++i)
    {
        const HMetalVertexAttributeKey& a = key.attributes[i];
        const uint32_t got[4] = {uint32_t(a.attributeIndex), a.offset, uint32_t(a.bufferIndex), a.format};
        EXPECT_EQ(std::memcmp(got, expected[i], sizeof(got)), 0) << "attribute " << i;
    }
    ASSERT_EQ(key.layoutCount, 1u);
    EXPECT_EQ(key.layouts[0].bufferIndex, 0);
    EXPECT_EQ(key.layouts[0].stride, 40u);
    EXPECT_EQ(key.layouts[0].stepFunction, 1u);

    HMetalBuffer* buffer = batch->GetVertexBuffer();
    HMetalRenderPipelineState* alpha = batch->GetAlphaPipeline();
    hostDevice->ClearRecordingLog();
    ASSERT_EQ(batch->CreateResources(), 0);
    EXPECT_EQ(hostDevice->GetRecordingLog(), "");
    EXPECT_EQ(batch->GetVertexBuffer(), buffer);
    EXPECT_EQ(batch->GetAlphaPipeline(), alpha);
}

TEST_F(RecordedBatchTest, TheQuadIndexBufferHolds50000QuadsOf32BitIndices)
{
    HMetalBuffer* indices = TransPfxBatch::GetQuadIndexBuffer32();
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(indices, device->GetQuadIndexBuffer32());
    EXPECT_EQ(TransPfxBatch::GetQuadIndexBuffer32(), indices);
    // 50,000 quads x 6 indices x 4 bytes. The largest index is 199,999, beyond what 16 bits can
    // hold, and since a set has at most 49,999 particles the buffer covers any single draw.
    ASSERT_EQ(indices->GetLength(), 1200000u);
    const auto* values = static_cast<const uint32_t*>(indices->GetContents());
    // Quad n uses vertices 4n to 4n + 3 in the order 2, 1, 0, 3, 2, 0. For the last quad, n =
    // 49,999, the base is 199,996, so its first index is 199,998.
    const uint32_t first[12] = {2, 1, 0, 3, 2, 0, 6, 5, 4, 7, 6, 4};
    EXPECT_EQ(std::memcmp(values, first, sizeof(first)), 0);
    const uint32_t last[6] = {199998, 199997, 199996, 199999, 199998, 199996};
    EXPECT_EQ(std::memcmp(values + 49999 * 6, last, sizeof(last)), 0);

    device->Shutdown();
    // After shutdown the getter answers null and not the old pointer, so callers must allow for
    // null.
    EXPECT_EQ(TransPfxBatch::GetQuadIndexBuffer32(), nullptr);
}
