/*
 * Brings the device singleton up on a chosen host back end for each test and takes it down again,
 * with helpers for the system log, golden files, pipeline keys and a stalled queue. Both fixtures
 * follow one order: shut the singleton down, pick the host device, make the view, then initialise
 * the singleton on the two. The Vulkan fixture inherits TearDown, so it ends with the singleton
 * shut down as well.
 */
#include "MetalDeviceTestKit.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "XRender/metal/HMetalCommandBuffer.h"
#include "host/NSLog.h"
#include "metal/MTLCommandBuffer.h"

namespace MetalDeviceTest
{
SystemLogCapture::SystemLogCapture()
{
    // The sink keeps its own reference to the string and never captures the object itself.
    std::shared_ptr<std::string> text = m_text;
    host::SetNSLogSink([text](const std::string& line) { *text += line + "\n"; });
}

SystemLogCapture::~SystemLogCapture()
{
    host::SetNSLogSink(nullptr);
}

size_t SystemLogCapture::Count(const std::string& text) const
{
    size_t count = 0;
    // The search resumes after the whole match, so matches do not overlap: "aa" counts once in
    // "aaa".
    for (size_t at = m_text->find(text); at != std::string::npos; at = m_text->find(text, at + text.size()))
        ++count;
    return count;
}

std::shared_ptr<host::MTLDevice> VulkanDevice()
{
    // Made on the first call; a null result is kept too, so a failed creation is not tried again.
    static const std::shared_ptr<host::MTLDevice> device = []
    {
        host::MTLDeviceOptions options;
        options.backend = host::MTLBackendKind::Vulkan;
        return host::MTLCreateDevice(options);
    }();
    return device;
}

std::shared_ptr<host::MTLDevice> RecordingDevice(const host::MTLRecordingFaults& faults)
{
    host::MTLDeviceOptions options;
    options.backend = host::MTLBackendKind::Recording;
    options.faults = faults;
    return host::MTLCreateDevice(options);
}

void RecordingDeviceTest::SetUp()
{
    Restart({});
}

void RecordingDeviceTest::Restart(const host::MTLRecordingFaults& faults)
{
    // A test may call this while the device from SetUp is still up, so that one goes first.
    HMetalDevice::GetInstance()->Shutdown();
    hostDevice = RecordingDevice(faults);
    ASSERT_TRUE(hostDevice);
    view = std::make_shared<host::MTKView>();
    view->setDepthStencilPixelFormat(host::MTLPixelFormatDepth32Float);
    view->setDrawableSize(host::CGSize{64, 64});
    device = HMetalDevice::GetInstance();
    ASSERT_EQ(device->Initialise(view.get(), hostDevice), 0);
}

void RecordingDeviceTest::TearDown()
{
    HMetalDevice::GetInstance()->Shutdown();
}

void VulkanDeviceTest::SetUp()
{
    HMetalDevice::GetInstance()->Shutdown();
    hostDevice = VulkanDevice();
    // TearDown still runs after a skip; it reaches the singleton through GetInstance, since device
    // is still null here.
    if (!hostDevice)
        GTEST_SKIP() << "no Vulkan device";
    view = std::make_shared<host::MTKView>();
    view->setDepthStencilPixelFormat(host::MTLPixelFormatDepth32Float);
    view->setDrawableSize(host::CGSize{64, 64});
    device = HMetalDevice::GetInstance();
    ASSERT_EQ(device->Initialise(view.get(), hostDevice), 0);
}

void ExpectGolden(const std::string& text, const std::string& relative)
{
    const std::string path = std::string(HUX_XRENDER_TEST_DIR) + "/" + relative;
    // Setting the variable to any value triggers the write. The temporary stream closes at the end
    // of this statement, so the read below sees the complete new file.
    if (std::getenv("XRENDER_UPDATE_GOLDEN") != nullptr)
        std::ofstream(path, std::ios::binary) << text;
    std::ifstream file(path, std::ios::binary);
    const std::string golden((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, golden) << "golden file " << path;
}

PipelineKey ShaderKey(HMetalFunction* vertex, HMetalFunction* fragment, uint32_t colourFormat)
{
    PipelineKey key;
    key.vertexFunction = vertex;
    key.fragmentFunction = fragment;
    key.colourAttachmentCount = 1;
    key.colourFormats[0] = colourFormat;
    return key;
}

PipelineKey UiKey(HMetalDevice* device)
{
    return UiKey(device->GetFunction("Root.UI.UI_Trans_Emis.Vert_vs"),
                 device->GetFunction("Root.UI.UI_Trans_Emis.Frag_fs"));
}

PipelineKey UiKey(HMetalFunction* vertex, HMetalFunction* fragment)
{
    PipelineKey key = ShaderKey(vertex, fragment);
    key.attributeCount = 2;
    key.attributes[0] = {0, 0, 0, 30};
    key.attributes[1] = {1, 12, 0, 29};
    key.layoutCount = 1;
    key.layouts[0] = {0, 20, 1, 1};
    return key;
}

QueueHold::QueueHold() : m_buffer(HMetalDevice::GetInstance()->CreateCommandBuffer(false))
{
    // A shared future can be copied along with the handler; a plain one can only be moved.
    std::shared_future<void> released = m_release.get_future().share();
    // Metal takes completion handlers only before the commit, so this must come first.
    m_buffer->GetMTLCommandBuffer()->addCompletedHandler([released](host::MTLCommandBuffer*)
                                                         { released.wait(); });
    m_buffer->GetMTLCommandBuffer()->commit();
}

QueueHold::~QueueHold()
{
    // Must precede the wait: the handler blocks until the promise is set, and the wait would never
    // end.
    Release();
    m_buffer->GetMTLCommandBuffer()->waitUntilCompleted();
    HMetalDevice::GetInstance()->ReleaseTexture(m_buffer);
}

void QueueHold::Release()
{
    // Setting a promise twice throws, and the destructor calls this again after an explicit
    // release.
    if (!m_released)
        m_release.set_value();
    m_released = true;
}
} // namespace MetalDeviceTest
