/*
 * Checks that the compiled shader library fits the engine's tables and the vertex layouts used for
 * drawing. A list describes each shader with its functions, uniform group, attributes and depth
 * format, and KeyOf turns such an entry into a pipeline key. The tests build each pipeline on the
 * Vulkan device, compare the table's uniform offsets and texture slots with the SPIR-V code, and
 * finally draw a tinted quad and read a pixel back. That last test covers the whole path from a
 * table offset to a colour on the target.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "MetalDeviceTestKit.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalFunction.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalRenderPipelineState.h"
#include "XRender/metal/HMetalSamplerState.h"
#include "XRender/metal/HMetalShaderTables.h"
#include "XRender/metal/HMetalTexture.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLLibrary.h"
#include "metal/MTLRenderCommandEncoder.h"
#include "metal/MTLTexture.h"
#include "metal/MetalShaderSlots.h"

using namespace MetalDeviceTest;

namespace
{
// Engine vertex formats.
constexpr uint32_t kFloat2 = 29, kFloat3 = 30, kFloat4 = 31;

// One vertex input. The offset is in bytes from the start of the vertex, and the index is used
// only when the name is null.
struct Attribute
{
    // Looked up in the engine's attribute table for the shader; null: index as given.
    const char* name;
    int32_t index;
    uint32_t format;
    uint32_t offset;
};

// How the game draws each shader of the library: its uniform group, its vertex and the
// attachments.
struct Shader
{
    const char* function; // the library name without "_vs" / "_fs"
    // Cannot be derived from the function name: FinalPass uses RenderFinalPass, and
    // Core_Trans_Emis uses a group ending in Trans_Emis.
    const char* group;
    std::vector<Attribute> attributes;
    // Must equal the end of the last attribute. For Trans_PFX that is 16 + 8 + 16 = 40 bytes.
    uint32_t stride;
    // 0 stands for a pipeline without a depth attachment.
    uint32_t depthFormat;
};

// The index given is 0 for both because the name decides. The same UV name can get another index
// in another group, so this list serves many shaders.
const std::vector<Attribute> kPositionUV = {{"INvert.Position", 0, kFloat3, 0},
                                            {"INvert.TexCoord1", 0, kFloat2, 12}};
// Four vectors of 12 bytes put the UV at 48, which makes a stride of 56.
const std::vector<Attribute> kTangentSpace = {{"INvert.Position", 0, kFloat3, 0},
                                              {"INvert.Normal", 0, kFloat3, 12},
                                              {"INvert.Binormal", 0, kFloat3, 24},
                                              {"INvert.Tangent", 0, kFloat3, 36},
                                              {"INvert.TexCoord1", 0, kFloat2, 48}};
// These have no names to look up, so the indices 0 and 1 are used as they stand.
const std::vector<Attribute> kScreenQuad = {{nullptr, 0, kFloat4, 0}, {nullptr, 1, kFloat2, 16}};
const std::vector<Attribute> kWorldPosition = {{"INvertPosition", 0, kFloat3, 0}};
const std::vector<Attribute> kLandscape = {{"INvertPosition", 0, kFloat3, 0},
                                           {"INverttexCoord", 0, kFloat2, 12}};

// The order matters for index 3, which the tinted quad test picks out.
const std::vector<Shader> kShaders = {
    {"UI_Trans_Emis", "Root|UI|UI_Trans_Emis", kPositionUV, 20, 0},
    {"UI_Solid_Emis", "Root|UI|UI_Solid_Emis", kPositionUV, 20, 0},
    {"UI_Trans_Mask_Emis", "Root|UI|UI_Trans_Mask_Emis", kPositionUV, 20, 0},
    {"UI_Trans_Emiss_Tinted", "Root|UI|UI_Trans_Emiss_Tinted", kPositionUV, 20, 0},
    {"UI_Trans_Emis_Qyv", "Root|UI|UI_Trans_Emis_Qyv", kPositionUV, 20, 103},
    {"Trans_QyvSkurl", "Root|SecondaryShaders|Trans_QyvSkurl", kPositionUV, 20, 103},
    {"Trans_PFX",
     "Root|SecondaryShaders|Trans_PFX",
     {{nullptr, 0, kFloat4, 0}, {nullptr, 1, kFloat2, 16}, {nullptr, 2, kFloat4, 24}},
     40,
     103},
    {"PS_Trans_Emis", "Root|FX|PS_Trans_Emis", kTangentSpace, 56, 103},
    {"PS_Trans_Emis_UVt", "Root|FX|PS_Trans_Emis_UVt", kTangentSpace, 56, 103},
    {"PS_Trans_Emis_Vtx_UVt",
     "Root|FX|PS_Trans_Emis_Vtx_UVt",
     {{"INvert.Position", 0, kFloat3, 0},
      {"INvert.Normal", 0, kFloat3, 12},
      {"INvert.Binormal", 0, kFloat3, 24},
      {"INvert.Tangent", 0, kFloat3, 36},
      {"INvert.Colour", 0, kFloat4, 48},
      {"INvert.TexCoord1", 0, kFloat2, 64}},
     72,
     103},
    {"OMG", "Root|FX|OMG", kPositionUV, 20, 103},
    {"BG_Trans_Emis_UVt",
     "Root|BG|BG_Trans_Emis_UVt",
     {{"INvert.Position", 0, kFloat3, 0},
      {"INvert.Colour", 0, kFloat4, 12},
      {"INvert.TexCoord1", 0, kFloat2, 28}},
     36,
     103},
    {"Core_Trans_Emis", "Root|CoreShaders|Trans_Emis", kTangentSpace, 56, 103},
    {"WSCollision", "WSCollision", {{"INvert.Position", 0, kFloat3, 0}}, 12, 0},
    {"WSDamage", "WSDamage", kWorldPosition, 12, 0},
    {"WSGirder", "WSGirder", kWorldPosition, 12, 103},
    {"WSLandscapeBG", "WSLandscapeBG", kLandscape, 20, 103},
    {"WSLandscape", "WSLandscape", kLandscape, 20, 103},
    {"WSLandscapeFG", "WSLandscapeFG", kLandscape, 20, 103},
    {"WSWater", "WSWater", kWorldPosition, 12, 103},
    {"WSWaterLow", "WSWaterLow", kWorldPosition, 12, 103},
    {"FinalPass", "RenderFinalPass", kScreenQuad, 24, 0},
    {"PP_Sepia", "PP_Sepia", kScreenQuad, 24, 0},
};

// Fills a complete key from one entry of the list. A function or attribute that cannot be found is
// not reported here: it ends up as a null pointer or as index -1, and the caller has to check.
PipelineKey KeyOf(HMetalDevice* device, const Shader& shader)
{
    PipelineKey key = ShaderKey(device->GetFunction((std::string(shader.function) + "_vs").c_str()),
                                device->GetFunction((std::string(shader.function) + "_fs").c_str()));
    key.depthFormat = shader.depthFormat;
    key.attributeCount = static_cast<uint32_t>(shader.attributes.size());
    for (size_t i = 0; i < shader.attributes.size(); ++i)
    {
        const Attribute& a = shader.attributes[i];
        // The look-up depends on the group, so the entry's group must be the one whose shader is
        // being built.
        const int32_t index =
            a.name != nullptr ? device->GetVertexAttributeIndex(true, shader.group, a.name) : a.index;
        key.attributes[i] = {index, a.offset, 0, a.format};
    }
    key.layoutCount = 1;
    // All attributes come from one interleaved buffer at index 0.
    key.layouts[0] = {0, shader.stride, 1, 1};
    key.colourAttachments[0] = {0, 0, 4, 4, 5, 5, 1};
    return key;
}

// Returns the member offsets of the uniform block at a binding, taken from the shader's SPIR-V
// code. They therefore do not depend on the engine's tables and can be used to check them.
std::vector<uint32_t> BlockOffsets(const HMetalFunction* function, uint32_t binding)
{
    const std::vector<uint32_t>& code = function->GetMTLFunction()->GetCode();
    return host::ReadSpirvUniformOffsets(code.data(), code.size(), binding);
}

bool Contains(const std::vector<uint32_t>& offsets, uint32_t offset)
{
    return std::find(offsets.begin(), offsets.end(), offset) != offsets.end();
}

using HMetalShaderLibrary = VulkanDeviceTest;
} // namespace

TEST_F(HMetalShaderLibrary, EveryShaderBuildsAPipelineOnVulkan)
{
    // 23 entries with a vertex and a fragment function each; a shader missing from the list would
    // otherwise go untested without notice.
    ASSERT_EQ(kShaders.size() * 2, 46u) << "every function of the table";
    for (const Shader& shader : kShaders)
    {
        const PipelineKey key = KeyOf(device, shader);
        ASSERT_NE(key.vertexFunction, nullptr) << shader.function;
        ASSERT_NE(key.fragmentFunction, nullptr) << shader.function;
        // A wrong attribute name shows up here as -1, with a clearer message than a failed
        // pipeline.
        for (uint32_t i = 0; i < key.attributeCount; ++i)
            EXPECT_GE(key.attributes[i].attributeIndex, 0) << shader.function << " attribute " << i;
        HMetalRenderPipelineState* pipeline = device->CreateRenderPipelineState(key);
        EXPECT_NE(pipeline, nullptr) << shader.function;
    }
}

// The table counts offsets through a whole group, while a shader counts from the start of each
// block. The test converts the first into the second and looks for the result in the code of
// either stage.
TEST_F(HMetalShaderLibrary, FunctionsReadTheUniformsAndTexturesWhereTheTableSaysTheyAre)
{
    const HMetalNameTables& tables = *device->GetNameTables();
    const std::vector<ShaderUniformRow>& rows = tables.GetUniformRows();
    for (const Shader& shader : kShaders)
    {
        const HMetalFunction* vertex = device->GetFunction((std::string(shader.function) + "_vs").c_str());
        const HMetalFunction* fragment = device->GetFunction((std::string(shader.function) + "_fs").c_str());
        const host::SpirvInterface& fragmentInterface = fragment->GetMTLFunction()->GetInterface();
        const int32_t first = tables.FindGroup(shader.group);
        ASSERT_GE(first, 0) << shader.group;
        // Each buffer index's block starts at the first row that names it.
        int32_t base[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
        // nextGroup is the index just past the group, so the rows from first up to it belong to
        // this shader.
        for (int32_t r = first; r < rows[first].nextGroup; ++r)
        {
            const ShaderUniformRow& row = rows[r];
            if (row.textureIndex >= 0)
            {
                // The interface keeps one bit per binding, and fragment textures start at their
                // own base binding.
                const uint32_t bit = 1u << (host::kMetalFragmentTextureBinding + row.textureIndex);
                EXPECT_NE(fragmentInterface.textureBindings & bit, 0u)
                    << shader.function << " " << row.textureName;
            }
            // Rows without a size carry no uniform, and the second half keeps the index inside the
            // base array.
            if (row.size <= 0 || row.bufferIndex < 0 || row.bufferIndex >= 8)
                continue;
            // Relies on the rows of a buffer being in ascending order, so that the first one met
            // has the lowest offset.
            if (base[row.bufferIndex] < 0)
                base[row.bufferIndex] = row.offset;
            // If a buffer's first row is at 64, a row at 116 must sit at 116 - 64 = 52 in the
            // block.
            const uint32_t offset = static_cast<uint32_t>(row.offset - base[row.bufferIndex]);
            const uint32_t buffer = static_cast<uint32_t>(row.bufferIndex);
            // One stage is enough, as a uniform may be declared in only one of the two.
            const bool found =
                Contains(BlockOffsets(vertex, host::kMetalVertexUniformBinding + buffer), offset) ||
                Contains(BlockOffsets(fragment, host::kMetalFragmentUniformBinding + buffer), offset);
            EXPECT_TRUE(found) << shader.function << " uniform " << row.uniformName << " at " << offset
                               << " of buffer " << buffer;
        }
    }
}

TEST_F(HMetalShaderLibrary, ATintedQuadTakesItsTintFromTheTablesOffset)
{
    const Shader tinted = kShaders[3];
    // Guards the fixed index above against a reordered list.
    ASSERT_STREQ(tinted.function, "UI_Trans_Emiss_Tinted");

    // A white 4 x 4 texture.
    TextureDesc textureDesc;
    textureDesc.pixelFormat = 29;
    textureDesc.width = textureDesc.height = 4;
    HMetalTexture* white = device->CreateTexture(nullptr, textureDesc);
    const std::vector<uint8_t> texels(4 * 4 * 4, 255);
    // A row has 4 texels of 4 bytes, hence 16 bytes per row.
    white->ReplaceBytes({0, 0, 4, 4}, 0, texels.data(), 16);
    TextureDesc targetDesc = textureDesc;
    targetDesc.width = targetDesc.height = 64;
    targetDesc.usage = 5; // shader read, render target
    targetDesc.storageMode = 2;
    HMetalTexture* target = device->CreateTexture(nullptr, targetDesc);

    // The uniform buffer as the draw fills it: the matrix, then the colours at their offsets.
    std::vector<float> uniforms(device->GetUniformLayoutSize(tinted.group) / 4, 0.0f);
    // 24 floats are 96 bytes: 16 floats for the matrix and 8 for what follows it.
    ASSERT_EQ(uniforms.size(), 24u);
    // Steps of five hit 0, 5, 10 and 15, the diagonal of an identity matrix, so the quad's
    // positions pass through unchanged.
    for (int i = 0; i < 4; ++i)
        uniforms[i * 5] = 1.0f;
    int32_t buffer = -1, offset = -1;
    device->FindUniform(tinted.group, "TintColor", &buffer, &offset);
    // Stops the test if the uniform was not found, before the offset is used as an index. The 1 is
    // also the slot at which the uniform buffer is bound below.
    ASSERT_EQ(buffer, 1);
    const float tint[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    // The offset is in bytes and the vector holds floats, so it is divided by 4.
    std::memcpy(&uniforms[offset / 4], tint, sizeof(tint));
    HMetalBuffer* uniformBuffer =
        device->CreateBufferWithBytes(nullptr, uniforms.data(), static_cast<uint32_t>(uniforms.size() * 4));
    // Two triangles with position and UV, 5 floats or 20 bytes per vertex as in kPositionUV. They
    // span -1 to 1 and so cover the whole target.
    const float quad[] = {-1, -1, 0, 0, 1, 1, -1, 0, 1, 1, 1,  1, 0, 1, 0,
                          -1, -1, 0, 0, 1, 1, 1,  0, 1, 0, -1, 1, 0, 0, 0};
    HMetalBuffer* vertices = device->CreateBufferWithBytes(nullptr, quad, sizeof(quad));

    HMetalRenderPass* pass = device->CreateRenderPass("Tinted");
    pass->GetDescriptor().colorAttachments[0].texture = target->GetMTLTexture();
    pass->GetDescriptor().colorAttachments[0].loadAction = host::MTLLoadActionClear;
    pass->SetColourAttachmentCount(1);
    HMetalCommandBuffer* commandBuffer = device->CreateCommandBuffer(true);
    HMetalRenderEncoder* encoder = device->CreateRenderEncoder(commandBuffer, pass);
    ASSERT_NE(encoder, nullptr);
    encoder->GetState().pipelineKey = KeyOf(device, tinted);
    // Depth writing is on by default, but this pass has no depth attachment.
    encoder->GetState().depthStencilKey.depthWriteEnabled = 0;
    encoder->SetViewport(0, 0, 64, 64, 0, 1);
    // Must come after the key edits and before the draw, since without a pipeline the encoder
    // refuses to draw.
    encoder->ApplyStates();
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = encoder->GetMTLEncoder();
    metal->setVertexBuffer(vertices->GetMTLBuffer(), 0, 0);
    // The same buffer goes to both stages, because the matrix and the tint share one uniform
    // layout.
    metal->setVertexBuffer(uniformBuffer->GetMTLBuffer(), 0, 1);
    metal->setFragmentBuffer(uniformBuffer->GetMTLBuffer(), 0, 1);
    metal->setFragmentTexture(white->GetMTLTexture(), 0);
    metal->setFragmentSamplerState(device->CreateSamplerState(SamplerKey())->GetMTLSamplerState(), 0);
    metal->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6);
    metal->endEncoding();
    // Metal accepts completion handlers only before the commit.
    commandBuffer->InstallCompletionHandler();
    commandBuffer->GetMTLCommandBuffer()->commit();
    // The pixel may be read only once the GPU has finished writing the target.
    EXPECT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    EXPECT_EQ(metal->GetRefusedDrawCount(), 0u);

    uint8_t pixel[4] = {};
    target->GetBytes(pixel, 4, {32, 32, 1, 1}, 0);
    EXPECT_EQ(pixel[0], 255);
    // White times the tint gives the tint itself. Its green of 0.5 is 127.5 in 8 bits and may
    // round either way, so a difference of 1 is allowed.
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 0);
    EXPECT_EQ(pixel[3], 255);
}
