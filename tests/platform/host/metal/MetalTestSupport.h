// Small helpers for the Metal layer's tests: one Vulkan device for the test program (made on
// first use, as the CPU driver takes a moment to start), 64 x 64 targets, the primitive
// functions' 40-byte vertex, one-pass frames and pixel read back.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/NSLog.h"
#include "metal/MTLBuffer.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLCommandQueue.h"
#include "metal/MTLDevice.h"
#include "metal/MTLLibrary.h"
#include "metal/MTLRenderCommandEncoder.h"
#include "metal/MTLRenderPassDescriptor.h"
#include "metal/MTLRenderPipelineState.h"
#include "metal/MTLTexture.h"

namespace metaltest
{
constexpr uint32_t kSize = 64;

struct Vertex
{
    float x, y, z, w;
    float r, g, b, a;
    float u, v;
};
static_assert(sizeof(Vertex) == 40);

// The test program's Vulkan device and queue; the test is skipped when the machine has none.
std::shared_ptr<host::MTLDevice> VulkanDevice();
std::shared_ptr<host::MTLCommandQueue> VulkanQueue();
// A new recording device, failing as the faults say.
std::shared_ptr<host::MTLDevice> RecordingDevice(const host::MTLRecordingFaults& faults = {});

// Every system-log line while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Has(const std::string& part) const { return text.find(part) != std::string::npos; }
    std::string text;

private:
    host::NSLogSink m_old;
};

std::shared_ptr<host::MTLTexture> MakeTarget(host::MTLDevice& device, host::MTLPixelFormat format,
                                             uint32_t width = kSize, uint32_t height = kSize);
// The primitive functions' pipeline ("XPrim_PolyShader" or "XPrim_TexShader") for one colour
// attachment; blending and depth as given.
host::MTLRenderPipelineDescriptor PrimitivePipeline(host::MTLDevice& device, const std::string& functions,
                                                    host::MTLPixelFormat colour,
                                                    host::MTLPixelFormat depth = host::MTLPixelFormatInvalid);
std::shared_ptr<host::MTLRenderPipelineState> MakePipeline(host::MTLDevice& device,
                                                           const host::MTLRenderPipelineDescriptor& descriptor);
// The 176-byte uniform block with an identity transform.
std::shared_ptr<host::MTLBuffer> IdentityUniforms(host::MTLDevice& device);
std::shared_ptr<host::MTLBuffer> VertexBuffer(host::MTLDevice& device, const std::vector<Vertex>& vertices);
// A rectangle of clip space (x0, y0) to (x1, y1) as two triangles, one colour, UV 0..1 with v
// down from the top.
std::vector<Vertex> Quad(float x0, float y0, float x1, float y1, std::array<float, 4> colour, float z = 0.0f);

// A pass into target cleared to clear colour; the caller draws, Finish ends, commits and waits.
struct Frame
{
    std::shared_ptr<host::MTLCommandBuffer> buffer;
    std::shared_ptr<host::MTLRenderCommandEncoder> encoder;
    void Finish();
};
Frame BeginFrame(host::MTLCommandQueue& queue, const host::MTLRenderPassDescriptor& pass);
host::MTLRenderPassDescriptor ClearPass(const std::shared_ptr<host::MTLTexture>& target,
                                        host::MTLClearColor clear = host::MTLClearColor{0, 0, 0, 1});

// Pixel (x, y) of an RGBA8 or BGRA8 texture as R, G, B, A.
std::array<uint8_t, 4> Pixel(const host::MTLTexture& texture, uint32_t x, uint32_t y);
std::vector<uint8_t> ReadAll(const host::MTLTexture& texture);

// The folder of golden files.
std::string DataPath(const std::string& name);
std::string ReadFile(const std::string& path);
} // namespace metaltest
