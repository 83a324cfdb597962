#include "WorldSetTestKit.h"

#include <cstring>
#include <string>
#include <vector>

#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/world/XWorldDrawStates.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLRenderCommandEncoder.h"

namespace WorldSetTest
{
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
    if (HMetalBuffer* uniforms = XWorldShapeUniformBuffer(shape.Get(), library, nullptr))
        std::memcpy(uniforms->GetContents(), &transform, sizeof(transform));
}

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
    m_pass = device->CreateRenderPass("Format");
    host::MTLRenderPassDescriptor& d = m_pass->GetDescriptor();
    d.colorAttachments[0].texture = target != nullptr ? target->GetMTLTexture() : nullptr;
    d.colorAttachments[0].loadAction = host::MTLLoadActionClear;
    m_pass->SetColourAttachmentCount(1);
    m_commandBuffer = device->CreateCommandBuffer(true);
    m_encoder = device->CreateRenderEncoder(m_commandBuffer, m_pass);
    EXPECT_NE(m_encoder, nullptr);
    if (m_encoder != nullptr)
        m_encoder->SetViewport(0, 0, 64, 64, 0, 1);
}

uint64_t FormatPass::Finish()
{
    const std::shared_ptr<host::MTLRenderCommandEncoder>& encoder = m_encoder->GetMTLEncoder();
    const uint64_t refused = encoder->GetRefusedDrawCount();
    encoder->endEncoding();
    m_commandBuffer->InstallCompletionHandler();
    m_commandBuffer->GetMTLCommandBuffer()->commit();
    EXPECT_TRUE(HMetalDevice::GetInstance()->WaitUntilGpuIdle());
    return refused;
}

HMetalTexture* SolidTexture(uint32_t width, uint32_t height, const uint8_t rgba[4])
{
    TextureDesc desc;
    desc.pixelFormat = 29;
    desc.width = width;
    desc.height = height;
    desc.usage = 1;
    HMetalTexture* texture = HMetalDevice::GetInstance()->CreateTexture(nullptr, desc);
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

XMatrix4f ScreenMatrix64()
{
    return {{{2.0f / 64, 0, 0, 0}, {0, 2.0f / 64, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}
} // namespace WorldSetTest
