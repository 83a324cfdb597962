/*
 * Builds the pieces the Metal layer's tests share, from devices to pixels read back. The Vulkan
 * device and queue are made once and kept for the whole program, while each recording device is
 * new, so its log and faults belong to one test. The usual path is MakeTarget, ClearPass,
 * BeginFrame, some draws, Frame::Finish, then Pixel or ReadAll, which need the work finished
 * first.
 */
#include "MetalTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace metaltest
{
std::shared_ptr<host::MTLDevice> VulkanDevice()
{
    // A null result is kept as well, so on a machine without Vulkan the device is tried for only
    // once.
    static std::shared_ptr<host::MTLDevice> device = []
    {
        host::MTLDeviceOptions options;
        options.backend = host::MTLBackendKind::Vulkan;
        return host::MTLCreateDevice(options);
    }();
    return device;
}

std::shared_ptr<host::MTLCommandQueue> VulkanQueue()
{
    // The initialiser calls VulkanDevice, so the device's static is complete first and is
    // destroyed after the queue.
    static std::shared_ptr<host::MTLCommandQueue> queue = VulkanDevice() ? VulkanDevice()->newCommandQueue() : nullptr;
    return queue;
}

std::shared_ptr<host::MTLDevice> RecordingDevice(const host::MTLRecordingFaults& faults)
{
    host::MTLDeviceOptions options;
    options.backend = host::MTLBackendKind::Recording;
    options.faults = faults;
    return host::MTLCreateDevice(options);
}

// text is declared before m_old, so it already exists when the sink that appends to it is
// installed. The sink holds this, which is why the class cannot be copied.
LogCapture::LogCapture() : m_old(host::SetNSLogSink([this](const std::string& line) { text += line + "\n"; }))
{
}

// Puts the earlier sink back, so captures that nest must end in reverse order.
LogCapture::~LogCapture()
{
    host::SetNSLogSink(m_old);
}

std::shared_ptr<host::MTLTexture> MakeTarget(host::MTLDevice& device, host::MTLPixelFormat format, uint32_t width,
                                             uint32_t height)
{
    host::MTLTextureDescriptor descriptor = host::MTLTextureDescriptor::texture2DDescriptor(format, width, height, false);
    // Shader read is asked for too, so that a test can also sample its target.
    descriptor.usage = host::MTLTextureUsageRenderTarget | host::MTLTextureUsageShaderRead;
    descriptor.storageMode = host::MTLStorageModePrivate;
    return device.newTextureWithDescriptor(descriptor);
}

host::MTLRenderPipelineDescriptor PrimitivePipeline(host::MTLDevice& device, const std::string& functions,
                                                    host::MTLPixelFormat colour, host::MTLPixelFormat depth)
{
    host::MTLRenderPipelineDescriptor d;
    d.label = functions;
    d.vertexFunction = device.newDefaultLibrary()->newFunctionWithName(functions + "V");
    d.fragmentFunction = device.newDefaultLibrary()->newFunctionWithName(functions + "F");
    // Offsets 0, 16 and 32 follow Vertex: position, colour, then UV, ending at 32 + 8 = 40, the
    // stride.
    d.vertexDescriptor.attributes[0] = {host::MTLVertexFormatFloat4, 0, 0};
    d.vertexDescriptor.attributes[1] = {host::MTLVertexFormatFloat4, 16, 0};
    d.vertexDescriptor.attributes[2] = {host::MTLVertexFormatFloat2, 32, 0};
    d.vertexDescriptor.layouts[0].stride = sizeof(Vertex);
    d.colorAttachments[0].pixelFormat = colour;
    d.depthAttachmentPixelFormat = depth;
    return d;
}

std::shared_ptr<host::MTLRenderPipelineState> MakePipeline(host::MTLDevice& device,
                                                           const host::MTLRenderPipelineDescriptor& descriptor)
{
    std::string error;
    auto pipeline = device.newRenderPipelineStateWithDescriptor(descriptor, &error);
    // Reports the reason but does not stop the test, so the caller can still get null.
    EXPECT_TRUE(pipeline) << error;
    return pipeline;
}

std::shared_ptr<host::MTLBuffer> IdentityUniforms(host::MTLDevice& device)
{
    // 44 floats of 4 bytes are the 176 bytes. Elements 0, 5, 10 and 15 are the diagonal of the
    // leading 4 x 4 matrix; the rest stay zero.
    float block[44] = {};
    block[0] = block[5] = block[10] = block[15] = 1.0f;
    return device.newBufferWithBytes(block, sizeof(block), 0);
}

std::shared_ptr<host::MTLBuffer> VertexBuffer(host::MTLDevice& device, const std::vector<Vertex>& vertices)
{
    return device.newBufferWithBytes(vertices.data(), vertices.size() * sizeof(Vertex), 0);
}

std::vector<Vertex> Quad(float x0, float y0, float x1, float y1, std::array<float, 4> c, float z)
{
    const Vertex topLeft{x0, y1, z, 1, c[0], c[1], c[2], c[3], 0, 0};
    const Vertex topRight{x1, y1, z, 1, c[0], c[1], c[2], c[3], 1, 0};
    const Vertex bottomLeft{x0, y0, z, 1, c[0], c[1], c[2], c[3], 0, 1};
    const Vertex bottomRight{x1, y0, z, 1, c[0], c[1], c[2], c[3], 1, 1};
    // Six vertices, so draws pass a count of 6. Both triangles run counter-clockwise with y up and
    // share the diagonal from bottom left to top right.
    return {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft};
}

void Frame::Finish()
{
    encoder->endEncoding();
    buffer->commit();
    buffer->waitUntilCompleted();
}

Frame BeginFrame(host::MTLCommandQueue& queue, const host::MTLRenderPassDescriptor& pass)
{
    Frame frame;
    frame.buffer = queue.commandBuffer();
    frame.encoder = frame.buffer->renderCommandEncoderWithDescriptor(pass);
    EXPECT_TRUE(frame.encoder);
    return frame;
}

host::MTLRenderPassDescriptor ClearPass(const std::shared_ptr<host::MTLTexture>& target, host::MTLClearColor clear)
{
    host::MTLRenderPassDescriptor pass;
    pass.colorAttachments[0].texture = target;
    pass.colorAttachments[0].loadAction = host::MTLLoadActionClear;
    pass.colorAttachments[0].storeAction = host::MTLStoreActionStore;
    pass.colorAttachments[0].clearColor = clear;
    return pass;
}

std::vector<uint8_t> ReadAll(const host::MTLTexture& texture)
{
    // Assumes 4 bytes a pixel: a 64 x 64 target gives 16384 bytes.
    std::vector<uint8_t> bytes(static_cast<size_t>(texture.width()) * texture.height() * 4);
    texture.getBytes(bytes.data(), texture.width() * 4, host::MTLRegionMake2D(0, 0, texture.width(), texture.height()),
                     0);
    return bytes;
}

std::array<uint8_t, 4> Pixel(const host::MTLTexture& texture, uint32_t x, uint32_t y)
{
    uint8_t p[4] = {};
    texture.getBytes(p, 4, host::MTLRegionMake2D(x, y, 1, 1), 0);
    // Blue comes first in memory, so opaque red is stored as 0, 0, 255, 255 and returned as 255,
    // 0, 0, 255.
    if (texture.pixelFormat() == host::MTLPixelFormatBGRA8Unorm ||
        texture.pixelFormat() == host::MTLPixelFormatBGRA8Unorm_sRGB)
        return {p[2], p[1], p[0], p[3]};
    return {p[0], p[1], p[2], p[3]};
}

std::string DataPath(const std::string& name)
{
    return std::string(HOST_METAL_TEST_DATA) + "/" + name;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps line endings as they are. A file that cannot be opened gives an empty
    // string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace metaltest
