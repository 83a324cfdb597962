// Test helpers for the renderer's Metal device: a fixture that initialises the device singleton
// on a recording or a Vulkan host device (with a 64 x 64 view) and shuts it down afterwards, a
// capture of the system log, and the pipeline key of an engine shader as its draw sets it up.
#pragma once

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalKeys.h"
#include "metal/MTKView.h"
#include "metal/MTLDevice.h"

namespace MetalDeviceTest
{
// Collects every system-log line while it lives.
class SystemLogCapture
{
public:
    SystemLogCapture();
    ~SystemLogCapture();
    SystemLogCapture(const SystemLogCapture&) = delete;
    SystemLogCapture& operator=(const SystemLogCapture&) = delete;
    const std::string& Text() const { return *m_text; }
    // Occurrences of the text.
    size_t Count(const std::string& text) const;

private:
    std::shared_ptr<std::string> m_text = std::make_shared<std::string>();
};

// The test program's Vulkan device, made once; null where the machine has none.
std::shared_ptr<host::MTLDevice> VulkanDevice();
std::shared_ptr<host::MTLDevice> RecordingDevice(const host::MTLRecordingFaults& faults = {});

// The device singleton initialised on a recording device for each test, shut down after it.
class RecordingDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts over on a device with these faults.
    void Restart(const host::MTLRecordingFaults& faults);

    HMetalDevice* device = nullptr;
    std::shared_ptr<host::MTLDevice> hostDevice;
    std::shared_ptr<host::MTKView> view;
};

// The same on the Vulkan device; skipped without one.
class VulkanDeviceTest : public RecordingDeviceTest
{
protected:
    void SetUp() override;
};

// A command buffer of the device's queue whose completion waits until Release (or the
// destructor): the buffers committed after it run only then, as on a GPU that runs behind. Only
// where the queue runs on a thread of its own (the Vulkan back end).
class QueueHold
{
public:
    QueueHold();
    ~QueueHold();
    QueueHold(const QueueHold&) = delete;
    QueueHold& operator=(const QueueHold&) = delete;
    void Release();

private:
    std::promise<void> m_release;
    bool m_released = false;
    HMetalCommandBuffer* m_buffer;
};

// Compares text with the golden file at HUX_XRENDER_TEST_DIR/relative; with
// XRENDER_UPDATE_GOLDEN=1 in the environment the file is written instead.
void ExpectGolden(const std::string& text, const std::string& relative);

// One colour attachment of the engine pixel format (29: RGBA8Unorm) and the given functions;
// attribute and layout as the arguments say.
PipelineKey ShaderKey(HMetalFunction* vertex, HMetalFunction* fragment, uint32_t colourFormat = 29);
// A key of the functions with two attributes (position, texture coordinate) in one 20-byte
// layout, as a quad of the user interface is drawn; UiKey(device) with UI_Trans_Emis's functions.
PipelineKey UiKey(HMetalFunction* vertex, HMetalFunction* fragment);
PipelineKey UiKey(HMetalDevice* device);
} // namespace MetalDeviceTest
