/*
 * Creates the process-wide Metal device object and answers name lookups from its tables. Create
 * gathers the system device, queue, library and table rows, then publishes the object for
 * GetInstance. Registration hashes each name once, so that FindFunctionName compares numbers
 * before it compares text.
 */
#include "XRender/HMetalDevice.h"

#include <cstring>

#include "XRender/HMetalShaderTables.h"
#include "metal/MTKView.h"
#include "metal/MTLCommandQueue.h"
#include "metal/MTLDevice.h"
#include "metal/MTLLibrary.h"

namespace
{
// Never destroyed: draws may still reach the device while the process tears down.
HMetalDevice* s_pInstance = nullptr;
} // namespace

// The bytes are read as unsigned so that values above 127 are not sign-extended, and overflow
// wraps at 64 bits. For "A": 5381 * 33 = 177573, XOR 65 gives 177636.
uint64_t HMetalDevice::HashName(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return 0;
    uint64_t hash = 5381;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p != 0; ++p)
        hash = (hash * 33) ^ *p;
    return hash;
}

HMetalDevice* HMetalDevice::Create(host::MTKView* view)
{
    // Later calls return the existing object and ignore their view argument.
    if (s_pInstance != nullptr)
        return s_pInstance;
    std::shared_ptr<host::MTLDevice> device = host::MTLCreateSystemDefaultDevice();
    if (!device)
        return nullptr;
    HMetalDevice* created = new HMetalDevice;
    created->m_device = device;
    created->m_pView = view;
    if (view != nullptr)
        view->setDevice(device);
    created->m_queue = device->newCommandQueue();
    created->m_library = device->newDefaultLibrary();
    uint32_t count = 0;
    const HMetalFunctionName* functions = GetMetalFunctionNameTable(&count);
    created->RegisterFunctionNames(functions, count);
    const HMetalShaderParameter* parameters = GetMetalShaderParameterTable(&count);
    created->RegisterShaderParameters(parameters, count);
    // Published last, once the queue, library and tables have been filled in.
    s_pInstance = created;
    return created;
}

HMetalDevice* HMetalDevice::GetInstance()
{
    return s_pInstance;
}

void HMetalDevice::RegisterFunctionNames(const HMetalFunctionName* rows, uint32_t count)
{
    // A null table adds nothing, whatever its count. The rows are copied, but their text pointers
    // still refer to the caller's strings.
    for (uint32_t i = 0; rows != nullptr && i < count; ++i)
        m_functionNames.push_back(
            FunctionRow{rows[i], HashName(rows[i].EngineName), HashName(rows[i].FunctionName)});
}

void HMetalDevice::RegisterShaderParameters(const HMetalShaderParameter* rows, uint32_t count)
{
    for (uint32_t i = 0; rows != nullptr && i < count; ++i)
        m_parameters.push_back(ParameterRow{rows[i], HashName(rows[i].ShaderName),
                                            HashName(rows[i].UniformName), HashName(rows[i].TextureName)});
}

const char* HMetalDevice::FindFunctionName(const char* engineName) const
{
    const uint64_t hash = HashName(engineName);
    // Rows are searched in the order they were registered, so the earliest wins when an engine
    // name appears twice.
    for (const FunctionRow& entry : m_functionNames)
    {
        // The hash first, the text to rule out a collision.
        if (entry.engineHash == hash && std::strcmp(entry.row.EngineName, engineName) == 0)
            return entry.row.FunctionName;
    }
    return nullptr;
}
