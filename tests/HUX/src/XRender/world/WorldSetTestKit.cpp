/*
 * Builds what the world geometry handlers need in order to run in a test. A record supplies the
 * shader functions, the transform and the context; a pass supplies an encoder to draw into; and
 * the set builders fill small geometry whose positions are easy to predict. A test runs a handler
 * with the record's context, finishes the pass, and only then reads pixels back. The shipped
 * script is published through a lookup function for as long as its holder lives, so the handlers
 * can find its passes.
 */
#include "WorldSetTestKit.h"

#include <cstring>
#include <string>
#include <vector>

#include "../scenescript/SceneScriptTestKit.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/scenescript/SceneScript.h"
#include "XRender/world/XWorldDrawStates.h"
#include "XRender/world/XWorldResources.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/gamegeometry/XWaterGeomSet.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLRenderCommandEncoder.h"

namespace WorldSetTest
{
// The inner record points at this object's own vertex buffer field and transform and at the shape
// and instance it owns. A copied or moved Record would still point into the old one, so keep it in
// place while a context made from it is in use.
Record::Record(const char* library, const char* program, const XMatrix4f& matrix)
    : instance(DrawTest::Make<XPsShaderInstance>()), shape(DrawTest::Make<XPsShape>()), transform(matrix)
{
    instance->m_libraryName = library;
    instance->SetTransparencyKind(1);
    HMetalDevice* device = HMetalDevice::GetInstance();
    record.shape = shape.Get();
    record.shaderInstance = instance.Get();
    record.vertexFunction = device->GetFunction((std::string(program) + "_vs").c_str());
    record.fragmentFunction = device->GetFunction((std::string(program) + "_fs").c_str());
    record.vertexBuffer = &vertexBuffer;
    record.transform = &transform;
    // Asks for the shape's uniform buffer, which a draw would otherwise be the first to need. With
    // no buffer the transform is simply not written.
    if (HMetalBuffer* uniforms = XWorldShapeUniformBuffer(shape.Get(), library, nullptr))
        std::memcpy(uniforms->GetContents(), &transform, sizeof(transform));
}

// The context holds the address of the record, so this Record must outlive it. The encoder may be
// null when the handler is only preparing.
XWorldDrawContext Record::Context(HMetalRenderEncoder* encoder, bool preparing)
{
    XWorldDrawContext context;
    context.record = &record;
    context.encoder = encoder;
    context.preparing = preparing;
    return context;
}

void Record::BindShapeUniforms(HMetalRenderEncoder* encoder) const
{
    const auto* uniforms = static_cast<const HMetalBuffer*>(shape->m_uniformBuffer);
    if (uniforms != nullptr)
        encoder->GetMTLEncoder()->setVertexBuffer(uniforms->GetMTLBuffer(), 0, 1);
}

FormatPass::FormatPass(uint32_t format)
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    TextureDesc desc;
    desc.pixelFormat = format;
    desc.width = desc.height = 64;
    desc.usage = 5; // shader read, render target
    HMetalTexture* target = device->CreateTexture(nullptr, desc);
    EXPECT_NE(target, nullptr);
    m_target = target;
    m_pass = device->CreateRenderPass("Format");
    host::MTLRenderPassDescriptor& d = m_pass->GetDescriptor();
    d.colorAttachments[0].texture = target != nullptr ? target->GetMTLTexture() : nullptr;
    d.colorAttachments[0].loadAction = host::MTLLoadActionClear;
    m_pass->SetColourAttachmentCount(1);
    m_commandBuffer = device->CreateCommandBuffer(true);
    m_encoder = device->CreateRenderEncoder(m_commandBuffer, m_pass);
    // A constructor cannot use the ASSERT macros, which return from the function, so a failure is
    // noted here and the null checks keep the rest from running on it.
    EXPECT_NE(m_encoder, nullptr);
    if (m_encoder != nullptr)
        m_encoder->SetViewport(0, 0, 64, 64, 0, 1);
}

// The refused draws are counted before encoding ends, and the completion handler goes in before
// the commit. The wait means that the pixels are complete when this returns. It ends the encoder,
// so it can be called only once for a pass.
uint64_t FormatPass::Finish()
{
    const std::shared_ptr<host::MTLRenderCommandEncoder>& encoder = m_encoder->GetMTLEncoder();
    const uint64_t refused = encoder->GetRefusedDrawCount();
    encoder->endEncoding();
    m_commandBuffer->InstallCompletionHandler();
    m_commandBuffer->GetMTLCommandBuffer()->commit();
    EXPECT_TRUE(HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    return refused;
}

uint8_t FormatPass::Byte(uint32_t x, uint32_t y) const
{
    // Sixteen bytes have room for a pixel of four 32-bit channels. The buffer starts zeroed, so a
    // missing target reads as 0.
    uint8_t pixel[16] = {};
    if (m_target != nullptr)
        m_target->GetBytes(pixel, sizeof(pixel), {x, y, 1, 1}, 0);
    return pixel[0];
}

HMetalTexture* SolidTexture(uint32_t width, uint32_t height, const uint8_t rgba[4])
{
    TextureDesc desc;
    desc.pixelFormat = 29;
    desc.width = width;
    desc.height = height;
    desc.usage = 1;
    HMetalTexture* texture = HMetalDevice::GetInstance()->CreateTexture(nullptr, desc);
    // Widened to size_t before multiplying, so a large texture does not overflow 32 bits. A 4 x 4
    // texture takes 64 bytes, uploaded in rows of 16.
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
        std::memcpy(&pixels[i], rgba, 4);
    if (texture != nullptr)
        texture->ReplaceBytes({0, 0, width, height}, 0, pixels.data(), width * 4);
    return texture;
}

uint64_t DrawCount(HMetalRenderEncoder* encoder)
{
    return encoder->GetMTLEncoder()->GetDrawCount();
}

HuxPtr<XWaterGeomSet> WaterSquare()
{
    HuxPtr<XWaterGeomSet> water = DrawTest::Make<XWaterGeomSet>();
    const float positions[4][3] = {{-32, -32, 0}, {32, -32, 0}, {32, 0, 0}, {-32, 0, 0}};
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    // Resize is given the size in bytes here, 48 for the positions and 24 for the indices, while
    // the two counts below are in vertices and indices, 4 and 6.
    std::memcpy(Resize(water->m_vertexData, sizeof(positions)), positions, sizeof(positions));
    std::memcpy(Resize(water->m_indexData, sizeof(indices)), indices, sizeof(indices));
    water->m_numVertices = 4;
    water->m_numIndices = 6;
    return water;
}

// A landscape of `cells` unit squares in a row, four 20-byte vertices and seven indices each.
HuxPtr<XLandscapeGeomSet> Landscape(uint32_t cells, HMetalTexture* colour)
{
    HuxPtr<XLandscapeGeomSet> set = DrawTest::Make<XLandscapeGeomSet>();
    auto* vertices = reinterpret_cast<float*>(Resize(set->m_vertexData, cells * 4 * 20));
    uint16_t* indices = Resize(set->m_indexData, cells * 7);
    XLandscapeCellTextures* textures = Resize(set->m_cellData, cells);
    uint32_t* list = Resize(set->m_linearIndexData, cells);
    for (uint32_t c = 0; c < cells; ++c)
    {
        // Cells start at x = -30, -10 and 10. The third ends at 26, inside the 64-unit screen; a
        // fourth would run from 30 to 46, past the edge at 32.
        const float x0 = -30.0f + 20.0f * float(c), x1 = x0 + 16.0f;
        const float corners[4][5] = {
            {x0, -20, 0, 0, 1}, {x1, -20, 0, 1, 1}, {x1, 10, 0, 1, 0}, {x0, 10, 0, 0, 0}};
        // The step is in floats: four vertices of five floats make 20 floats, or 80 bytes, a cell.
        std::memcpy(vertices + c * 20, corners, sizeof(corners));
        const uint16_t v = uint16_t(4 * c);
        // Indices count from the start of the whole vertex array: cell 1 gets 4, 5, 6, 4, 6, 7.
        // The seventh entry, 0xFFFF, ends the cell and brings it to 14 bytes, so cell c begins at
        // byte 14 * c.
        const uint16_t cell[7] = {
            v, uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3), 0xFFFF};
        std::memcpy(indices + 7 * c, cell, sizeof(cell));
        textures[c].colour = colour;
        list[c] = c;
    }
    set->m_numCells = cells;
    set->m_numVertices = cells * 4;
    set->m_numIndices = cells * 7;
    set->m_numLinearIndex = cells;
    // The water line normalised as the world hands it over, (level + 2048) / 4096, for a level of
    // -15: the cells below it draw as under water.
    set->m_waterHeight = (-15.0f + 2048.0f) / 4096.0f;
    return set;
}

HuxPtr<XGirderGeomSet> Girders(uint32_t records, HMetalTexture* texture)
{
    HuxPtr<XGirderGeomSet> set = DrawTest::Make<XGirderGeomSet>();
    XGirderRecord* girders = Resize(set->m_girderData, records);
    for (uint32_t i = 0; i < records; ++i)
    {
        // The column repeats after five, so the sixth girder lies exactly on the first at x = -20.
        girders[i].x = -20.0f + 10.0f * float(i % 5);
        girders[i].y = 20;
        // Half length and half width: drawn 24 x 6.
        girders[i].width = 12;
        girders[i].height = 3;
        girders[i].colourValue = 0.5f;
        girders[i].angleDegrees = 30;
    }
    set->m_capacity = 50;
    set->m_girdersCount = int32_t(records);
    for (XGirderKindTexture& kind : set->m_kindTextures)
        kind = {texture, 4, 1}; // uvMultiplier 3 each way
    return set;
}

XMatrix4f ScreenMatrix64()
{
    // Scales by 2 / 64, so a position of 32 becomes 1, the edge of clip space, while z passes
    // through unchanged.
    return {{{2.0f / 64, 0, 0, 0}, {0, 2.0f / 64, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}
void WhiteTextureTest::SetUp()
{
    RecordingDeviceTest::SetUp();
    const uint8_t white[4] = {255, 255, 255, 255};
    texture = SolidTexture(4, 4, white);
}

namespace
{
// The handlers' lookup is a plain function without arguments, so the script it answers with has to
// be kept here. This pointer owns nothing; the ShippedScript object does.
SceneScript* s_shippedScript = nullptr;
SceneScript* CurrentShippedScript()
{
    return s_shippedScript;
}
} // namespace

// After a failed parse the script is dropped, so the lookup answers null instead of a half-built
// script. Both the pointer and the lookup are global: only one of these should live at a time, as
// the first to be destroyed clears them for the other.
ShippedScript::ShippedScript()
{
    HRESULT hr = E_FAIL;
    m_script = SceneScriptTest::ParseScript(
        SceneScriptTest::ReadFile(SceneScriptTest::BundleFile("CommonData/Scripts/SceneScript_Metal.xss")),
        &hr, 64, 64);
    EXPECT_EQ(hr, S_OK);
    if (FAILED(hr))
        m_script.Reset();
    s_shippedScript = m_script.Get();
    XWorldSetSceneScriptLookup(&CurrentShippedScript);
}

ShippedScript::~ShippedScript()
{
    // The lookup is withdrawn before the script goes away; the member that owns the script is
    // released only after this body has run.
    XWorldSetSceneScriptLookup(nullptr);
    s_shippedScript = nullptr;
}

const ScenePass* ShippedScript::OccluderPass() const
{
    return m_script ? m_script->FindPass("Pass_OMGOccluder") : nullptr;
}
} // namespace WorldSetTest
