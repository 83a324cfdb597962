// Requests a device cannot or must not carry out, on each back end: sizes past its limits or of
// nothing, lengths no memory holds, a level-of-detail clamp that is not a number, scissor
// rectangles whose far edge wraps round, viewports that are not finite or have no size, objects
// of another device bound to an encoder, and read-backs the device fails. Each is answered with nil or a refusal, never with an object of
// another size, a crash, or bytes nobody wrote.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "MetalTestSupport.h"
#include "metal/MTLDepthStencilState.h"
#include "metal/MTLSamplerState.h"

using namespace metaltest;

namespace
{
// The recording device always; the Vulkan one where the machine has it.
std::vector<std::shared_ptr<host::MTLDevice>> Devices()
{
    // The recording device comes first and needs no condition, so each test that loops over this
    // list runs at least once, even on a machine without Vulkan.
    std::vector<std::shared_ptr<host::MTLDevice>> devices{RecordingDevice()};
    if (VulkanDevice())
        devices.push_back(VulkanDevice());
    return devices;
}

std::string Name(const host::MTLDevice& device)
{
    return device.GetBackendKind() == host::MTLBackendKind::Vulkan ? "vulkan" : "recording";
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

TEST(HostileRequestTest, TexturesOfNoSizeOrPastTheDevicesLimitAreNil)
{
    for (const auto& device : Devices())
    {
        // The limit is asked of the device rather than written down, since it differs between back
        // ends and graphics cards. The cases below step one past it, so the expected answer
        // follows the device.
        const uint32_t max = device->GetMaxTextureDimension2D();
        ASSERT_GE(max, 4096u) << Name(*device);
        struct Case
        {
            uint32_t width, height;
            const char* reason;
        };
        // Three cases with a side of 0, then one pixel past the limit in each direction alone,
        // then both sides at their largest. That last one would need about 2^66 bytes at four
        // bytes a pixel, which wraps in 64 bits, so a check on the byte count alone could miss it.
        const Case cases[] = {
            {0, 0, "a texture needs a width and a height"},
            {0, 16, "a texture needs a width and a height"},
            {16, 0, "a texture needs a width and a height"},
            {max + 1, 1, "pixels wide and tall"},
            {1, max + 1, "pixels wide and tall"},
            {UINT32_MAX, UINT32_MAX, "pixels wide and tall"},
        };
        for (const Case& c : cases)
        {
            const host::MTLTextureDescriptor descriptor = host::MTLTextureDescriptor::texture2DDescriptor(
                host::MTLPixelFormatRGBA8Unorm, c.width, c.height, true);
            EXPECT_EQ(descriptor.width, c.width) << "a side of 0 is not made into 1";
            EXPECT_EQ(descriptor.height, c.height);
            // Made anew for each case, so the reason searched for below comes from this request
            // and not from an earlier one.
            LogCapture log;
            EXPECT_EQ(device->newTextureWithDescriptor(descriptor), nullptr)
                << Name(*device) << " " << c.width << " x " << c.height;
            EXPECT_TRUE(log.Has(c.reason)) << log.text;
        }
        // A refused request must not leave a half-made texture counted as alive. The count has to
        // be taken before the next statement, which does make a texture.
        EXPECT_EQ(device->GetLiveObjectCount(host::MTLObjectKind::Texture), 0) << Name(*device);
        // One pixel high and without mipmaps, the widest texture stays small: at a limit of 4096
        // it takes 16 KiB. It shows that the refusal starts past the limit and not at it.
        EXPECT_TRUE(device->newTextureWithDescriptor(
            host::MTLTextureDescriptor::texture2DDescriptor(host::MTLPixelFormatRGBA8Unorm, max, 1, false)))
            << "the limit itself is made";
    }
}

TEST(HostileRequestTest, BuffersOfNoLengthOrPastTheDevicesLimitAreNil)
{
    for (const auto& device : Devices())
    {
        const uint64_t max = device->maxBufferLength();
        ASSERT_GE(max, uint64_t{64} << 20) << Name(*device);
        const uint8_t bytes[4] = {1, 2, 3, 4};
        // Nothing, one byte past the limit, and the largest value the type holds, which would wrap
        // to a small number if anything were added to it or it were rounded up.
        for (const size_t length :
             {size_t{0}, static_cast<size_t>(max + 1), std::numeric_limits<size_t>::max()})
        {
            LogCapture log;
            EXPECT_EQ(device->newBufferWithLength(length, 0), nullptr) << Name(*device) << " " << length;
            // Only four bytes lie behind the pointer, whatever length is claimed. The refusal
            // therefore has to come before the copy, or the copy would read far past the array.
            EXPECT_EQ(device->newBufferWithBytes(bytes, length, 0), nullptr)
                << Name(*device) << " " << length;
            EXPECT_TRUE(log.Has(length == 0 ? "a buffer needs a length" : "buffers hold at most"))
                << log.text;
        }
        EXPECT_EQ(device->GetLiveObjectCount(host::MTLObjectKind::Buffer), 0) << Name(*device);
    }
}

TEST(HostileRequestTest, ASamplerWhoseClampIsNotANumberIsNil)
{
    for (const auto& device : Devices())
    {
        // Round 0 spoils the lower clamp and round 1 the upper, each with the other left at its
        // default. A NaN compares false with everything, so a plain range check such as min > max
        // would let it through.
        for (int field = 0; field < 2; ++field)
        {
            host::MTLSamplerDescriptor descriptor;
            (field == 0 ? descriptor.lodMinClamp : descriptor.lodMaxClamp) =
                std::numeric_limits<float>::quiet_NaN();
            LogCapture log;
            EXPECT_EQ(device->newSamplerStateWithDescriptor(descriptor), nullptr)
                << Name(*device) << " " << field;
            EXPECT_TRUE(log.Has("level-of-detail clamp is not a number")) << log.text;
        }
        // The untouched descriptor must still give a sampler, which shows that the NaN alone
        // caused the two refusals.
        EXPECT_TRUE(device->newSamplerStateWithDescriptor(host::MTLSamplerDescriptor{}));
    }
}

TEST(HostileRequestTest, AScissorIsRecordedOnlyWhenItLiesInsideThePass)
{
    auto device = RecordingDevice();
    auto queue = device->newCommandQueue();
    auto target = MakeTarget(*device, host::MTLPixelFormatBGRA8Unorm);
    // This is 2^64 - 10. With a width of 20 the far edge wraps to 10, and an origin of 10 with
    // this width wraps to 0, so a check that adds origin and size first would take both for edges
    // inside the pass.
    const uint64_t far = std::numeric_limits<uint64_t>::max() - 9;
    struct Case
    {
        host::MTLScissorRect rect;
        // True only where both far edges stay within 64: 10 + 54 and 20 + 44 end exactly on it and
        // pass. An origin of 65 is refused even with no width, since it starts outside.
        bool recorded;
    };
    // The far cases all sum to 10 or 20 in 64 bits, well inside the 64 x 64 pass.
    const Case cases[] = {
        {{0, 0, 64, 64}, true},    {{10, 20, 54, 44}, true},  {{far, 0, 20, 10}, false},
        {{10, 0, far, 10}, false}, {{0, far, 10, 20}, false}, {{0, 10, 10, far}, false},
        {{65, 0, 0, 0}, false},    {{0, 0, 65, 64}, false},
    };
    for (const Case& c : cases)
    {
        // The recording log gathers calls across frames. Without clearing it, an accepted
        // rectangle from an earlier case would be found again and hide a refusal.
        device->ClearRecordingLog();
        Frame frame = BeginFrame(*queue, ClearPass(target));
        frame.encoder->setScissorRect(c.rect);
        frame.Finish();
        EXPECT_EQ(Has(device->GetRecordingLog(), "setScissorRect"), c.recorded)
            << c.rect.x << " " << c.rect.y << " " << c.rect.width << " " << c.rect.height << "\n"
            << device->GetRecordingLog();
    }
}

namespace
{
// Everything a draw binds, made by one device.
struct DrawObjects
{
    explicit DrawObjects(host::MTLDevice& device)
        : pipeline(MakePipeline(
              device, PrimitivePipeline(device, "XPrim_PolyShader", host::MTLPixelFormatBGRA8Unorm))),
          depthStencil(device.newDepthStencilStateWithDescriptor(host::MTLDepthStencilDescriptor{})),
          vertices(VertexBuffer(device, Quad(-1, -1, 1, 1, {1, 0, 0, 1}))),
          uniforms(IdentityUniforms(device)),
          texture(device.newTextureWithDescriptor(
              host::MTLTextureDescriptor::texture2DDescriptor(host::MTLPixelFormatRGBA8Unorm, 4, 4, false))),
          sampler(device.newSamplerStateWithDescriptor(host::MTLSamplerDescriptor{}))
    {
        // One index for each of the six vertices of the quad's two triangles, so the indexed draw
        // covers what the plain one does. The array is a local, which is why this buffer is made
        // in the body and not in the initializer list.
        const uint16_t six[6] = {0, 1, 2, 3, 4, 5};
        indices = device.newBufferWithBytes(six, sizeof(six), 0);
    }
    // The members are shared pointers, so copying the struct copies references and not device
    // objects. The test below relies on this to swap one object at a time.
    std::shared_ptr<host::MTLRenderPipelineState> pipeline;
    std::shared_ptr<host::MTLDepthStencilState> depthStencil;
    std::shared_ptr<host::MTLBuffer> vertices;
    std::shared_ptr<host::MTLBuffer> uniforms;
    std::shared_ptr<host::MTLTexture> texture;
    std::shared_ptr<host::MTLSamplerState> sampler;
    std::shared_ptr<host::MTLBuffer> indices;
};

// One draw of each kind with the objects; answers the draws recorded and refused.
std::pair<uint64_t, uint64_t> Draw(host::MTLCommandQueue& queue,
                                   const std::shared_ptr<host::MTLTexture>& target,
                                   const DrawObjects& objects)
{
    Frame frame = BeginFrame(queue, ClearPass(target));
    host::MTLRenderCommandEncoder& e = *frame.encoder;
    e.setRenderPipelineState(objects.pipeline);
    e.setDepthStencilState(objects.depthStencil);
    // Slot 0 holds the vertices and slot 1 the uniforms; the uniforms are bound to the vertex and
    // the fragment stage alike.
    e.setVertexBuffer(objects.vertices, 0, 0);
    e.setVertexBuffer(objects.uniforms, 0, 1);
    e.setFragmentBuffer(objects.uniforms, 0, 1);
    e.setFragmentTexture(objects.texture, 0);
    e.setFragmentSamplerState(objects.sampler, 0);
    e.drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6);
    // The index buffer is an argument of the draw itself and not a binding made beforehand, so a
    // bad one can affect this draw only.
    e.drawIndexedPrimitives(host::MTLPrimitiveTypeTriangle, 6, host::MTLIndexTypeUInt16, objects.indices, 0);
    // Read while the frame is still open, before Finish is called on it. The first number counts
    // draws recorded, the second draws refused.
    const std::pair<uint64_t, uint64_t> counts{e.GetDrawCount(), e.GetRefusedDrawCount()};
    frame.Finish();
    return counts;
}
} // namespace

TEST(HostileRequestTest, AnEncoderRefusesObjectsOfAnotherDevice)
{
    // The Vulkan back end reads each object through its own kind of memory; one of the recording
    // back end's would be read as what it is not.
    std::vector<std::shared_ptr<host::MTLDevice>> drawing = Devices();
    // Another recording device, apart from the one in the list. When the loop reaches the
    // recording device, both sides are of the same kind and only their identity differs, so
    // comparing kinds would not be enough.
    auto foreignDevice = RecordingDevice();
    const DrawObjects foreign(*foreignDevice);
    for (const auto& device : drawing)
    {
        auto queue = device->newCommandQueue();
        auto target = MakeTarget(*device, host::MTLPixelFormatBGRA8Unorm);
        const DrawObjects own(*device);
        // The baseline: with its own objects the device records both draws and refuses none. If
        // this failed, the refusals below would prove nothing.
        EXPECT_EQ(Draw(*queue, target, own), std::make_pair(uint64_t{2}, uint64_t{0})) << Name(*device);

        // Each foreign object alone, in place of the device's own.
        for (int which = 0; which < 7; ++which)
        {
            // Starts from the full set of own objects each round, so exactly one object is
            // foreign.
            DrawObjects mixed = own;
            switch (which)
            {
            case 0:
                mixed.pipeline = foreign.pipeline;
                break;
            case 1:
                mixed.depthStencil = foreign.depthStencil;
                break;
            case 2:
                mixed.vertices = foreign.vertices;
                break;
            case 3:
                mixed.uniforms = foreign.uniforms;
                break;
            case 4:
                mixed.texture = foreign.texture;
                break;
            case 5:
                mixed.sampler = foreign.sampler;
                break;
            default:
                // Round 6, the last of the seven members.
                mixed.indices = foreign.indices;
                break;
            }
            LogCapture log;
            const std::pair<uint64_t, uint64_t> counts = Draw(*queue, target, mixed);
            EXPECT_TRUE(log.Has("was made by another device")) << Name(*device) << " " << which << log.text;
            // A refused pipeline leaves the encoder with none, so both draws fail: {0, 2}. A
            // foreign index buffer fails only the draw that names it: {1, 1}. The other five are
            // dropped when bound, and the draws after them are still not refused.
            if (which == 0)
                EXPECT_EQ(counts, std::make_pair(uint64_t{0}, uint64_t{2})) << "no pipeline of this device";
            else if (which == 6)
                EXPECT_EQ(counts, std::make_pair(uint64_t{1}, uint64_t{1})) << "the indexed draw is refused";
            else
                EXPECT_EQ(counts.second, 0u) << Name(*device) << " " << which << ": the binding is ignored";
        }

        // A pass drawing into another device's texture gets no encoder.
        auto foreignTarget = MakeTarget(*foreignDevice, host::MTLPixelFormatBGRA8Unorm);
        LogCapture log;
        // The refusal comes when the encoder is asked for, before anything could be drawn into the
        // foreign texture.
        EXPECT_EQ(queue->commandBuffer()->renderCommandEncoderWithDescriptor(ClearPass(foreignTarget)),
                  nullptr);
        EXPECT_TRUE(log.Has("was made by another device")) << log.text;
    }
}

namespace
{
// The Vulkan device, made afresh, whose first copies of texture bytes fail.
std::shared_ptr<host::MTLDevice> FailingVulkanDevice(uint32_t failingTransfers)
{
    host::MTLDeviceOptions options;
    options.backend = host::MTLBackendKind::Vulkan;
    // The number of copies that fail before the device works again; the tests below pass 1, so the
    // second copy succeeds.
    options.failingTransfers = failingTransfers;
    return host::MTLCreateDevice(options);
}
} // namespace

TEST(HostileRequestTest, AReadBackTheDeviceFailsLeavesTheDestinationAsItWas)
{
    if (!VulkanDevice())
        GTEST_SKIP() << "no Vulkan device";
    struct Case
    {
        host::MTLPixelFormat format;
        size_t texelBytes;
    };
    for (const Case c :
         {Case{host::MTLPixelFormatRGBA8Unorm, 4}, Case{host::MTLPixelFormatDepth32Float_Stencil8, 8}})
    {
        // A fresh device for each format, because the one failure is used up by the first copy.
        // The shared Vulkan device is only asked whether Vulkan is there, so other tests never
        // meet the failure.
        auto device = FailingVulkanDevice(1);
        ASSERT_TRUE(device);
        host::MTLTextureDescriptor descriptor =
            host::MTLTextureDescriptor::texture2DDescriptor(c.format, 8, 8, false);
        descriptor.usage = host::MTLTextureUsageRenderTarget | host::MTLTextureUsageShaderRead;
        auto texture = device->newTextureWithDescriptor(descriptor);
        ASSERT_TRUE(texture);
        // 0xAB is neither zero nor what the texture holds, so untouched bytes can be told from
        // bytes that were cleared or copied. The buffer is 256 bytes for the colour format and 512
        // for depth with stencil.
        std::vector<uint8_t> bytes(8 * 8 * c.texelBytes, 0xAB);
        {
            LogCapture log;
            texture->getBytes(bytes.data(), 8 * c.texelBytes, host::MTLRegionMake2D(0, 0, 8, 8), 0);
            EXPECT_TRUE(log.Has("the bytes are left as they were")) << log.text;
        }
        EXPECT_EQ(bytes, std::vector<uint8_t>(bytes.size(), 0xAB)) << "format " << c.format;
        // The device works again: the texture starts zeroed.
        texture->getBytes(bytes.data(), 8 * c.texelBytes, host::MTLRegionMake2D(0, 0, 8, 8), 0);
        // The buffer still held 0xAB before this second read, so the zeros can only have come from
        // the texture.
        EXPECT_EQ(bytes, std::vector<uint8_t>(bytes.size(), 0)) << "format " << c.format;
    }
}

TEST(HostileRequestTest, AnUploadTheDeviceFailsIsReported)
{
    if (!VulkanDevice())
        GTEST_SKIP() << "no Vulkan device";
    auto device = FailingVulkanDevice(1);
    ASSERT_TRUE(device);
    auto texture = device->newTextureWithDescriptor(
        host::MTLTextureDescriptor::texture2DDescriptor(host::MTLPixelFormatRGBA8Unorm, 2, 2, false));
    ASSERT_TRUE(texture);
    const std::vector<uint8_t> white(16, 0xFF);
    LogCapture log;
    // This upload has to be the device's first copy: making the texture must not use up the
    // failure. The rows are 8 bytes apart, two pixels of four bytes.
    texture->replaceRegion(host::MTLRegionMake2D(0, 0, 2, 2), 0, white.data(), 8);
    EXPECT_TRUE(log.Has("replaceRegion: the device failed to copy")) << log.text;
    // Reading back is the second copy and succeeds, so it shows the texture's real contents: still
    // the zeros it started with.
    EXPECT_EQ(ReadAll(*texture), std::vector<uint8_t>(16, 0)) << "nothing was written";
    // The same call again now goes through, so a failed upload leaves the texture usable.
    texture->replaceRegion(host::MTLRegionMake2D(0, 0, 2, 2), 0, white.data(), 8);
    EXPECT_EQ(ReadAll(*texture), white);
}

TEST(HostileRequestTest, AViewportThatIsNotFiniteIsRefusedAndOneOfNoSizeDrawsNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        host::MTLViewport viewport;
        bool recorded;
        // Pixels (8, 32) and (56, 32) after a full-target red quad, on the Vulkan device; the
        // viewport before the case's covers the left half.
        bool leftRed, rightRed;
    };
    // NaN or infinity is tried in each of the six fields or its neighbour in kind. Of the two huge
    // finite cases, the one starting at 0 spreads the quad over the whole target, while the one
    // starting at -1e30 ends far to the left of it and draws nothing.
    const Case cases[] = {
        {{0, 0, 64, 64, 0, 1}, true, true, true},
        {{nan, 0, 64, 64, 0, 1}, false, true, false},
        {{0, nan, 64, 64, 0, 1}, false, true, false},
        {{0, 0, inf, 64, 0, 1}, false, true, false},
        {{0, 0, 64, -inf, 0, 1}, false, true, false},
        {{0, 0, 64, 64, nan, 1}, false, true, false},
        {{0, 0, 64, 64, 0, inf}, false, true, false},
        // Finite, but of no size or past any device's range: drawn as Metal does, not sent on.
        {{0, 0, 0, 64, 0, 1}, true, false, false},
        {{0, 0, 64, 0, 0, 1}, true, false, false},
        {{0, 0, -64, 64, 0, 1}, true, false, false},
        {{0, 0, 1e30, 1e30, 0, 1}, true, true, true},
        {{-1e30, -1e30, 64, 64, 0, 1}, true, false, false},
    };
    for (const auto& device : Devices())
    {
        auto queue = device->newCommandQueue();
        auto target = MakeTarget(*device, host::MTLPixelFormatBGRA8Unorm);
        const DrawObjects objects(*device);
        for (const Case& c : cases)
        {
            device->ClearRecordingLog();
            LogCapture log;
            Frame frame = BeginFrame(*queue, ClearPass(target));
            host::MTLRenderCommandEncoder& e = *frame.encoder;
            // A known viewport set first, so that a refusal shows as this one staying in force and
            // not as some default.
            e.setViewport(host::MTLViewport{0, 0, 32, 64, 0, 1});
            e.setViewport(c.viewport);
            e.setRenderPipelineState(objects.pipeline);
            e.setVertexBuffer(objects.vertices, 0, 0);
            e.setVertexBuffer(objects.uniforms, 0, 1);
            e.drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6);
            frame.Finish();
            const std::string at = Name(*device) + " " + std::to_string(c.viewport.originX) + " " +
                                   std::to_string(c.viewport.originY) + " " +
                                   std::to_string(c.viewport.width) + " " +
                                   std::to_string(c.viewport.height) + " " +
                                   std::to_string(c.viewport.znear) + " " + std::to_string(c.viewport.zfar);
            // The text with the colon is the refusal's message in the log, apart from the call's
            // entry in the recording log counted below.
            EXPECT_EQ(log.Has("setViewport: "), !c.recorded) << at << log.text;
            if (device->GetBackendKind() == host::MTLBackendKind::Recording)
            {
                const std::string recorded = device->GetRecordingLog();
                size_t viewports = 0;
                // Counts each entry by searching on from one character past the last hit. The
                // half-width viewport always gives one, so an accepted case makes two and a
                // refused one leaves one.
                for (size_t p = recorded.find("setViewport"); p != std::string::npos;
                     p = recorded.find("setViewport", p + 1))
                    ++viewports;
                EXPECT_EQ(viewports, c.recorded ? 2u : 1u) << at << "\n" << recorded;
                // The pixel checks below are for the Vulkan device only.
                continue;
            }
            // Red comes first here, although the target's format stores blue first.
            const std::array<uint8_t, 4> red{255, 0, 0, 255};
            EXPECT_EQ(Pixel(*target, 8, 32) == red, c.leftRed) << at;
            EXPECT_EQ(Pixel(*target, 56, 32) == red, c.rightRed) << at;
        }
    }
}
