// The fixed pipelines and depth-stencil state the game sets draw with, as the encoder holds them
// after a real draw of each set, and the calls of the landscape's cell loop and the water's block.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "WorldSetTestKit.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/world/XGirderSetDraw.h"
#include "XRender/world/XLandscapeSetDraw.h"
#include "XRender/world/XWaterSetDraw.h"
#include "XRender/world/XWaterWaves.h"
#include "XRender/world/damage/XDamageSetDraw.h"
#include "XS/gamegeometry/XDamageGeomSet.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/gamegeometry/XWaterGeomSet.h"

using WorldSetTest::Resize;

namespace
{
class WorldSetPipelinesTest : public WorldSetTest::WhiteTextureTest
{
};


// A damage set holding one submission of the kind, with a ring.
HuxPtr<XDamageGeomSet> Damage(uint32_t kind)
{
    // Each of the three queues gets one entry, whatever the kind. The submission at the end, of
    // the given kind and with index 0, decides which of them is drawn, so one builder serves all
    // the damage cases.
    HuxPtr<XDamageGeomSet> set = DrawTest::Make<XDamageGeomSet>();
    set->m_uniformRing = HMetalDevice::GetInstance()->CreateBuffer(nullptr, 4096, 0);
    set->m_worldSize[0] = 8192;
    set->m_worldSize[1] = 4096;
    Resize<XDamageExplosion>(set->m_submissionQueueBLAST, 1)->radius = 10;
    XDamageShape* shape = Resize<XDamageShape>(set->m_submissionQueueOMG, 1);
    shape->header.width = shape->header.height = 8;
    shape->occluderCount = 1;
    shape->occluders[0].width = shape->occluders[0].height = 4;
    Resize<XDamageGirderStamp>(set->m_submissionQueueGIRDER, 1)->width = 10;
    set->m_submissionQueueCountBLAST = set->m_submissionQueueCountOMG = set->m_submissionQueueCountGIRDER = 1;
    *Resize<XDamageSubmission>(set->m_submissionQueue, 1) = {kind, 0};
    set->m_submissionQueueCount = 1;
    return set;
}

// Seven fields of one 32-bit type leave no padding between them, which is what allows two of these
// to be compared with memcmp. The rows in the test below follow this order.
struct Blend
{
    uint32_t rgbOperation, rgbSource, rgbDest, alphaOperation, alphaSource, alphaDest, enabled;
};

// The vertex a set's pipeline reads: its stride, the attributes the set writes, in order, and
// their offsets.
struct VertexLayout
{
    uint32_t stride;
    const char* attributes[2];
    uint32_t offsets[2];
};

// One draw and the state it must leave behind. The library name also serves as the program name,
// to which "_vs" and "_fs" are added. A depth format of 0 means a pass with colour alone.
struct PipelineCase
{
    const char* name;
    const char* library;
    VertexLayout vertex;
    Blend attachment;
    uint32_t colourFormat;
    uint32_t depthFormat;
    // Draws the set with the record into an encoder of the colour format; the pass code is that
    // of the occluder pass when occluder is set.
    std::function<HRESULT(const XWorldDrawContext&, HMetalTexture*)> draw;
    bool occluder = false;
};
} // namespace

// Draws each set once, through its real handler, and reads the state back from the encoder. The
// handlers fill in the whole key themselves, so the parts they leave unused are checked as closely
// as the parts they set.
TEST_F(WorldSetPipelinesTest, EachSetDrawsWithItsFixedPipelineAndDepthStencilState)
{
    // Stays alive through the whole loop: the occluder case takes its pass code from this script,
    // and the pass pointer is valid only as long as the script is.
    WorldSetTest::ShippedScript script;
    const ScenePass* occluderPass = script.OccluderPass();
    ASSERT_NE(occluderPass, nullptr);

    // The first three blends treat colour alike and differ only in the alpha half. The last one,
    // with its final field 0, is also what every attachment after the first must hold.
    const Blend overAlphaMax = {0, 4, 5, 4, 1, 1, 1};
    const Blend overAlphaKept = {0, 4, 5, 0, 1, 0, 1};
    const Blend over = {0, 4, 5, 0, 4, 5, 1};
    const Blend carve = {4, 1, 1, 2, 1, 1, 1};
    const Blend stamp = {2, 1, 1, 0, 1, 0, 1};
    const Blend off = {0, 1, 1, 0, 1, 1, 0};
    const VertexLayout textured = {20, {"INvertPosition", "INverttexCoord"}, {0, 12}};
    const VertexLayout positions = {12, {"INvertPosition", nullptr}, {0, 0}};
    const auto landscape = [](const XWorldDrawContext& context, HMetalTexture* colour)
    { return XMetalDrawLandscapeSet(context, WorldSetTest::Landscape(1, colour).Get()); };
    const auto water = [](const XWorldDrawContext& context, HMetalTexture*)
    { return XMetalDrawWaterSet(context, WorldSetTest::WaterSquare().Get()); };
    const auto girders = [](const XWorldDrawContext& context, HMetalTexture* colour)
    { return XMetalDrawGirderSet(context, WorldSetTest::Girders(1, colour).Get()); };
    auto damage = [](uint32_t kind)
    {
        // The kind is captured by value, because the returned function is called from the table
        // long after this call has ended.
        return [kind](const XWorldDrawContext& context, HMetalTexture*)
        {
            HuxPtr<XDamageGeomSet> set = Damage(kind);
            return XMetalDrawDamageSet(context, set.Get());
        };
    };
    const PipelineCase cases[] = {
        {"landscape", "WSLandscape", textured, overAlphaMax, 29, 103, landscape},
        // The background and foreground pipelines go with the records drawn with their functions.
        {"landscape background", "WSLandscapeBG", textured, overAlphaMax, 29, 103, landscape},
        {"landscape foreground", "WSLandscapeFG", textured, overAlphaMax, 29, 103, landscape},
        {"water", "WSWater", positions, overAlphaKept, 29, 103, water},
        {"water without reflection", "WSWaterLow", positions, overAlphaKept, 29, 103, water},
        {"girders", "WSGirder", positions, over, 29, 103, girders},
        {"explosion", "WSDamage", positions, carve, 29, 0, damage(XDamageSubmission::kExplosion)},
        {"damage shape", "WSDamage", positions, carve, 29, 0, damage(XDamageSubmission::kDamageShape)},
        {"girder stamp", "WSDamage", positions, stamp, 29, 0, damage(XDamageSubmission::kGirder)},
        {"occluder", "WSDamage", positions, off, 2, 0, damage(XDamageSubmission::kDamageShape), true},
    };
    for (const PipelineCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The landscape, water and girders draw into colour and depth; the damage into colour alone.
        std::optional<DrawTest::OffscreenPass> offscreen;
        // Exactly one of the two passes is made in each round. Format 29 uses the common offscreen
        // pass, with depth if the case has it; the occluder's format 2 needs a pass of its own
        // format.
        std::optional<WorldSetTest::FormatPass> format;
        if (c.colourFormat == 29)
            offscreen.emplace(c.depthFormat != 0);
        else
            format.emplace(c.colourFormat);
        HMetalRenderEncoder* encoder = offscreen ? offscreen->GetEncoder() : format->GetEncoder();
        WorldSetTest::Record record(c.library, c.library, WorldSetTest::ScreenMatrix64());
        XWorldDrawContext context = record.Context(encoder);
        if (c.occluder)
            context.passCode = int32_t(*occluderPass->GetCode());
        ASSERT_EQ(c.draw(context, texture), S_OK);
        // Exactly one draw, so the key read next is the one that draw used and not one left by an
        // earlier draw on the encoder.
        ASSERT_EQ(WorldSetTest::DrawCount(encoder), 1u);
        const HMetalRenderEncoderImpl& state = encoder->GetState();
        const PipelineKey& key = state.pipelineKey;
        EXPECT_EQ(state.pipelineChanged, 0u);

        // Each attribute sits in the record of its own index, from buffer 0; the rest are empty.
        uint32_t written = 0;
        // Attributes are filed under the index the shader gives them, not in the order of the
        // table, so the used places are marked here and the others checked for being empty
        // afterwards.
        bool used[PipelineKey::kMaxAttributes] = {};
        for (uint32_t a = 0; a < 2 && c.vertex.attributes[a] != nullptr; ++a)
        {
            const int32_t index = device->GetVertexAttributeIndex(true, c.library, c.vertex.attributes[a]);
            ASSERT_GE(index, 0) << c.vertex.attributes[a];
            const HMetalVertexAttributeKey& attribute = key.attributes[index];
            EXPECT_EQ(attribute.attributeIndex, index);
            EXPECT_EQ(attribute.offset, c.vertex.offsets[a]);
            EXPECT_EQ(attribute.bufferIndex, 0);
            EXPECT_EQ(attribute.format, a == 0 ? 30u : 29u); // Float3, Float2
            used[index] = true;
            ++written;
        }
        EXPECT_EQ(key.attributeCount, written);
        for (uint32_t i = 0; i < PipelineKey::kMaxAttributes; ++i)
            if (!used[i])
            {
                EXPECT_EQ(key.attributes[i].attributeIndex, -1) << i;
                EXPECT_EQ(key.attributes[i].format, 0u) << i;
            }
        EXPECT_EQ(key.layoutCount, 1u);
        EXPECT_EQ(key.layouts[0].bufferIndex, 0);
        EXPECT_EQ(key.layouts[0].stride, c.vertex.stride);
        EXPECT_EQ(key.layouts[0].stepRate, 1u);
        EXPECT_EQ(key.layouts[0].stepFunction, 1u);
        // 0 is a real buffer index, so an unused layout is marked with -1.
        EXPECT_EQ(key.layouts[1].bufferIndex, -1);
        EXPECT_EQ(key.layouts[1].stride, 0u);

        EXPECT_EQ(key.colourAttachmentCount, 1u);
        for (uint32_t i = 0; i < PipelineKey::kMaxColourAttachments; ++i)
        {
            SCOPED_TRACE(i);
            const HMetalColourAttachmentKey& a = key.colourAttachments[i];
            const Blend& want = i == 0 ? c.attachment : off;
            // Only the low byte of the enabled field is compared; the rest of that word does not
            // count.
            const Blend got = {a.rgbBlendOperation,      a.sourceRGBFactor,   a.destinationRGBFactor,
                               a.alphaBlendOperation,    a.sourceAlphaFactor, a.destinationAlphaFactor,
                               a.blendingEnabled & 0xFFu};
            EXPECT_EQ(std::memcmp(&got, &want, sizeof(Blend)), 0)
                << got.rgbOperation << " " << got.rgbSource << " " << got.rgbDest << " " << got.alphaOperation
                << " " << got.alphaSource << " " << got.alphaDest << " " << got.enabled;
            EXPECT_EQ(key.writeMasks[i], 0x0F);
        }
        EXPECT_EQ(key.colourFormats[0], c.colourFormat);
        EXPECT_EQ(key.depthFormat, c.depthFormat);
        EXPECT_EQ(key.stencilFormat, 0u);
        // These sets write their formats into the key directly, so it names no render pass and
        // does not ask for formats from one. It carries no label either.
        EXPECT_EQ(key.renderPass, nullptr);
        EXPECT_EQ(key.label[0], '\0');
        EXPECT_EQ(key.formatsFromPass, 0);
        EXPECT_EQ(key.vertexFunction, record.record.vertexFunction);
        EXPECT_EQ(key.fragmentFunction, record.record.fragmentFunction);

        const DepthStencilKey& ds = state.depthStencilKey;
        // The same eight values hold for every case, including those drawn without a depth
        // attachment. They follow the order of the array below.
        const uint32_t fixed[8] = {7, 0, 0, 2, 0, 0, 7, 0};
        const uint32_t got[8] = {ds.stencilCompareFunction,
                                 ds.stencilFailureOperation,
                                 ds.depthFailureOperation,
                                 ds.depthStencilPassOperation,
                                 ds.readMask,
                                 ds.writeMask,
                                 ds.depthCompareFunction,
                                 ds.depthWriteEnabled};
        EXPECT_EQ(std::memcmp(got, fixed, sizeof(fixed)), 0);
        EXPECT_EQ(state.depthStencilChanged, 0u);
        // Finishing is part of the check: a refused draw would mean the pass did not accept the
        // state, even though the key looked right.
        EXPECT_EQ(offscreen ? offscreen->Finish() : format->Finish(), 0u);
    }
    const std::string log = hostDevice->GetRecordingLog();
    // The log covers all the cases together, so this shows that the cull mode was set at least
    // once, not once for each set.
    EXPECT_NE(log.find("setCullMode 0"), std::string::npos);
}

// The pipeline belongs to the library and not to the set or the record. The second draw uses a new
// set and a record with the WSWaterLow functions, yet its key still holds the vertex function of
// the first record.
TEST_F(WorldSetPipelinesTest, EachWaterPipelineKeepsTheFunctionsOfTheFirstRecordDrawnWithIt)
{
    HuxPtr<XWaterGeomSet> first = WorldSetTest::WaterSquare();
    HuxPtr<XWaterGeomSet> second = WorldSetTest::WaterSquare();
    WorldSetTest::Record withReflection("WSWater", "WSWater", WorldSetTest::ScreenMatrix64());
    // A second record of the same library drawn with other functions.
    WorldSetTest::Record other("WSWater", "WSWaterLow", WorldSetTest::ScreenMatrix64());
    // The order of the pairs matters: the record with the matching functions has to draw first, as
    // it is the one whose functions are kept.
    for (auto [set, record] : {std::pair{first.Get(), &withReflection}, std::pair{second.Get(), &other}})
    {
        DrawTest::OffscreenPass pass(true);
        ASSERT_EQ(XMetalDrawWaterSet(record->Context(pass.GetEncoder()), set), S_OK);
        // -1 stands for a sampler the library does not have, so the reflection slot must have been
        // found for both sets.
        EXPECT_NE(set->m_samplerHandleReflectionLand, -1);
        EXPECT_EQ(pass.GetEncoder()->GetState().pipelineKey.vertexFunction,
                  withReflection.record.vertexFunction);
        EXPECT_EQ(pass.Finish(), 0u);
    }
}

namespace
{
// The water takes its clock as a plain function, which can carry no state of its own, so the time
// it reports is kept in these two variables.
int64_t s_seconds = 0;
int64_t s_microseconds = 0;
void Clock(int64_t* seconds, int64_t* microseconds)
{
    *seconds = s_seconds;
    *microseconds = s_microseconds;
}

// Copies the value out byte by byte, which works at any offset and needs no object of type T at
// that address.
template <class T> T At(const void* bytes, uint32_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const uint8_t*>(bytes) + offset, sizeof(value));
    return value;
}
} // namespace

TEST_F(WorldSetPipelinesTest, TheWaterBlockTakesItsWavesFromTheClockAndItsColoursAndFog)
{
    HuxPtr<XWaterGeomSet> water = WorldSetTest::WaterSquare();
    water->m_waveSpeed = {-2.0f, 1.0f, 0.5f, 3.0f};
    water->m_waveScale = {1.0f, 1.0f, 2.0f, 0.5f};
    water->m_diffuseColor = {0.1f, 0.2f, 0.3f};
    water->m_fogColor = {0.4f, 0.5f, 0.6f};
    water->m_fogStart = 7;
    water->m_fogEnd = 8;
    WorldSetTest::Record record("WSWater", "WSWater", WorldSetTest::ScreenMatrix64());
    XWaterSetClock(&Clock);
    // The first reading: 500 ms into the origin's second, so t = 0.5 / 20 = 0.025.
    s_seconds = 5000;
    s_microseconds = 500000;
    DrawTest::OffscreenPass pass(true);
    ASSERT_EQ(XMetalDrawWaterSet(record.Context(pass.GetEncoder()), water.Get()), S_OK);
    pass.Finish();
    XWaterSetClock(nullptr);
    const void* block = static_cast<const HMetalBuffer*>(water->m_drawUniforms.buffer)->GetContents();
    // Each wave is speed x scale x t. With t = 0.025 that gives -2 x 1 x 0.025 = -0.05, then 1 x 1
    // x 0.025 = 0.025, 0.5 x 2 x 0.025 = 0.025 and 3 x 0.5 x 0.025 = 0.0375.
    const float waves[4] = {-0.05f, 0.025f, 0.025f, 0.0375f};
    // The bits are compared, so a change in the order of the multiplications that alters even the
    // last bit fails here. The four waves fill bytes 208 to 223.
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(At<float>(block, 208 + 4 * i)), std::bit_cast<uint32_t>(waves[i]))
            << i;
    // Eight floats packed from byte 224: the diffuse colour, the fog colour, then the start and
    // end of the fog. A three-float colour is followed directly by the next value, with no fourth
    // component between them.
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 7.0f, 8.0f};
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(At<float>(block, 224 + 4 * i), expected[i]) << i;
    // The third float of the vector at 192 matches the third wave scale, 2. That vector ends at
    // 208, where the waves begin.
    EXPECT_EQ(At<float>(block, 192 + 8), 2.0f);
}

TEST_F(WorldSetPipelinesTest,
       ALandscapeDrawsListedCellsFromFourteenBytesACellWithBackTilesWhereTheLibraryHasThem)
{
    const uint8_t grey[4] = {128, 128, 128, 255};
    HMetalTexture* back = WorldSetTest::SolidTexture(4, 4, grey);
    for (const char* library : {"WSLandscape", "WSLandscapeFG"})
    {
        SCOPED_TRACE(library);
        HuxPtr<XLandscapeGeomSet> land = WorldSetTest::Landscape(3, texture);
        // The list is turned round to 2, 1, 0, so a handler that ignored it and walked the cells
        // in storage order would start at the wrong one.
        uint32_t* list = Resize(land->m_linearIndexData, 3);
        list[0] = 2;
        list[1] = 1;
        list[2] = 0;
        XLandscapeCellTextures* cells = land->m_cellData.GetData();
        // Without a colour texture cell 1 is not drawn at all, which leaves two draws for three
        // listed cells. Its back tile is set to show that this alone does not bring the cell back.
        cells[1].colour = nullptr; // skipped, its back tile too
        cells[1].backTile = back;
        cells[2].backTile = back;
        DrawTest::OffscreenPass pass(true);
        // The device's log keeps growing over both libraries, so its length is noted here and only
        // the text added after it is searched.
        const uint32_t before = uint32_t(hostDevice->GetRecordingLog().size());
        WorldSetTest::Record record(library, library, WorldSetTest::ScreenMatrix64());
        ASSERT_EQ(XMetalDrawLandscapeSet(record.Context(pass.GetEncoder()), land.Get()), S_OK);
        EXPECT_EQ(WorldSetTest::DrawCount(pass.GetEncoder()), 2u);
        EXPECT_EQ(pass.Finish(), 0u);
        const std::string log = hostDevice->GetRecordingLog().substr(before);
        // Finds the first indexed draw of this round. Cell 2 starts at byte 2 x 14 = 28 and cell 0
        // at byte 0; offset 14 would be cell 1 and must not appear.
        const size_t cell2 = log.find("indexType=0 indexBuffer=buffer#");
        ASSERT_NE(cell2, std::string::npos);
        EXPECT_NE(log.find("offset=28 instances=1", cell2), std::string::npos);
        EXPECT_NE(log.find("offset=0 instances=1", cell2), std::string::npos);
        EXPECT_EQ(log.find("offset=14 instances=1"), std::string::npos);
        const bool hasBackTiles = std::string(library) == "WSLandscape";
        size_t backTiles = 0;
        // Counts the lines that end in index 3 and set a fragment texture. Going back from each
        // match, the call name must lie after the previous line break; otherwise the index belongs
        // to some other kind of call on that line.
        for (size_t at = log.find(" index=3\n"); at != std::string::npos; at = log.find(" index=3\n", at + 1))
            backTiles += log.rfind("setFragmentTexture", at) > log.rfind('\n', at - 1) ? 1 : 0;
        // One back tile at most: cell 2 has one, cell 1 is skipped and cell 0 has none. The
        // foreground library has no slot for it, so there the handle stays -1 and nothing is
        // bound.
        EXPECT_EQ(backTiles, hasBackTiles ? 1u : 0u) << log;
        EXPECT_EQ(land->m_samplerHandleBackTileColour, hasBackTiles ? 3 : -1);
    }
}

TEST_F(WorldSetPipelinesTest, AnOpaqueLandscapeSetsNoPipelineOfItsOwn)
{
    HuxPtr<XLandscapeGeomSet> land = WorldSetTest::Landscape(1, texture);
    WorldSetTest::Record record("WSLandscape", "WSLandscape", WorldSetTest::ScreenMatrix64());
    // The record's constructor sets kind 1, so the opaque kind has to be set after it and before
    // the draw.
    record.instance->SetTransparencyKind(0);
    DrawTest::OffscreenPass pass(true);
    ASSERT_EQ(XMetalDrawLandscapeSet(record.Context(pass.GetEncoder()), land.Get()), S_OK);
    pass.Finish();
    const std::string log = hostDevice->GetRecordingLog();
    // The three landscape pipelines are built, but none of them is set.
    const size_t main = log.find("vertex=WSLandscape_vs");
    ASSERT_NE(main, std::string::npos);
    // The creation line ends in "-> pipeline#" and a number. Skipping the three characters of the
    // arrow leaves the name itself, up to the end of the line.
    const size_t arrow = log.find("-> pipeline#", main);
    const std::string id = log.substr(arrow + 3, log.find('\n', arrow) - arrow - 3);
    // The blank after the name keeps a short number from matching the start of a longer one, such
    // as pipeline#1 in pipeline#12.
    EXPECT_EQ(log.find("setRenderPipelineState " + id + " "), std::string::npos) << log;
}

TEST_F(WorldSetPipelinesTest, TheGirderQuadIsSixVerticesOfTheUnitSquare)
{
    HuxPtr<XGirderGeomSet> girders = WorldSetTest::Girders(1, texture);
    WorldSetTest::Record record("WSGirder", "WSGirder", WorldSetTest::ScreenMatrix64());
    // Preparing alone builds the quad, so no encoder is needed and nothing is drawn.
    ASSERT_EQ(XMetalDrawGirderSet(record.Context(nullptr, true), girders.Get()), S_OK);
    const auto* quad = static_cast<const HMetalBuffer*>(girders->m_renderCache.vertexBuffer);
    ASSERT_NE(quad, nullptr);
    // The handler also hands the buffer back through the record, whose pointer leads to this field
    // of the test's object.
    EXPECT_EQ(record.vertexBuffer, quad);
    // Six vertices of three floats: 6 x 3 x 4 = 72 bytes.
    ASSERT_EQ(quad->GetLength(), 72u);
    // Two triangles that share the diagonal from (1, -1) to (-1, 1). The corners run from -1 to 1,
    // so a girder's width and height act as half sizes: 12 and 3 draw as 24 x 6.
    const float expected[18] = {1, -1, 0, -1, -1, 0, -1, 1, 0, 1, 1, 0, 1, -1, 0, -1, 1, 0};
    EXPECT_EQ(std::memcmp(quad->GetContents(), expected, sizeof(expected)), 0);
}
