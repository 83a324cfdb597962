// HMetalDevice: the renderer's hold on the Metal device, made once per process by the view
// controller's Metal set-up: the system default device (also set on the Metal view), a command
// queue, the application's default shader library, and the renderer's name tables (engine
// program names to library function names, shader parameters) keyed by a name hash. The
// render manager draws through it; it lives until the process ends.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/HuxTypes.h"

namespace host
{
class MTKView;
class MTLCommandQueue;
class MTLDevice;
class MTLLibrary;
} // namespace host

// One row of the function-name table: an engine program name and the library function that
// implements it.
struct HMetalFunctionName
{
    const char* EngineName;
    const char* FunctionName;
};

// One row of the shader-parameter table.
struct HMetalShaderParameter
{
    const char* ShaderName;
    const char* UniformName;
    const char* TextureName;
    int32_t BufferIndex;
    int32_t Size;
    int32_t TextureIndex;
};

class HMetalDevice
{
public:
    // The name hash the device's tables are keyed by: h = 5381, then h = h × 33 XOR byte for
    // every byte (unsigned, 64-bit); null and "" hash to 0.
    static uint64_t HashName(const char* name);

    // Made once: the device from MTLCreateSystemDefaultDevice, set on the view, a command
    // queue, the default library and the tables. The existing device on later calls. Null
    // (and the view left without a device) when the system has no Metal device.
    static HMetalDevice* Create(host::MTKView* view);
    // The device made by Create, or null.
    static HMetalDevice* GetInstance();

    const std::shared_ptr<host::MTLDevice>& GetDevice() const { return m_device; }
    const std::shared_ptr<host::MTLCommandQueue>& GetCommandQueue() const { return m_queue; }
    const std::shared_ptr<host::MTLLibrary>& GetLibrary() const { return m_library; }
    // The view that supplies drawables and the depth texture; unowned (the controller holds it).
    host::MTKView* GetView() const { return m_pView; }
    // The view is going: frames no longer reach it.
    void DetachView(const host::MTKView* view)
    {
        if (m_pView == view)
            m_pView = nullptr;
    }

    // Appends rows to the tables; their texts must outlive the device.
    void RegisterFunctionNames(const HMetalFunctionName* rows, uint32_t count);
    void RegisterShaderParameters(const HMetalShaderParameter* rows, uint32_t count);
    // The library function name of an engine program name, or null.
    const char* FindFunctionName(const char* engineName) const;
    uint32_t GetFunctionNameCount() const { return static_cast<uint32_t>(m_functionNames.size()); }
    uint32_t GetShaderParameterCount() const { return static_cast<uint32_t>(m_parameters.size()); }

    // Frames presented through the device since it was made.
    uint32_t GetFrameNumber() const { return m_frameNumber.load(std::memory_order_relaxed); }
    // Called from the Metal queue's thread when a present completes.
    void CountPresentedFrame() { m_frameNumber.fetch_add(1, std::memory_order_relaxed); }

private:
    HMetalDevice() = default;

    struct FunctionRow
    {
        HMetalFunctionName row;
        uint64_t engineHash;
        uint64_t functionHash;
    };
    struct ParameterRow
    {
        HMetalShaderParameter row;
        uint64_t shaderHash;
        uint64_t uniformHash;
        uint64_t textureHash;
    };

    std::shared_ptr<host::MTLDevice> m_device;
    std::shared_ptr<host::MTLCommandQueue> m_queue;
    std::shared_ptr<host::MTLLibrary> m_library;
    host::MTKView* m_pView = nullptr;
    std::vector<FunctionRow> m_functionNames;
    std::vector<ParameterRow> m_parameters;
    std::atomic<uint32_t> m_frameNumber{0};
};
