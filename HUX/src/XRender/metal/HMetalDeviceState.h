// What an initialised Metal device holds (HMetalDevice keeps it behind one pointer): the Metal
// device, library and queue, the two wrapper lists and their mutex, the view, the state and
// function caches and the name tables. Shared by the device's source files only.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalKeys.h"
#include "XRender/metal/HMetalPipelineCache.h"
#include "XRender/metal/HMetalShaderTables.h"

struct HMetalFunctionCacheEntry
{
    char name[HMetalDevice::kMaxFunctionName + 1];
    uint64_t hash;
    HMetalFunction* function;
};

struct HMetalDeviceState
{
    // The capacities the caches and lists start with; each grows beyond it when it must.
    static constexpr size_t kListA = 32768;
    static constexpr size_t kListB = 128;
    static constexpr size_t kPipelines = 100;
    static constexpr size_t kDepthStencils = 32;
    static constexpr size_t kSamplers = 32;
    static constexpr size_t kFunctions = 64;

    std::shared_ptr<host::MTLDevice> device;
    std::shared_ptr<host::MTLLibrary> library;
    std::shared_ptr<host::MTLCommandQueue> queue;
    std::vector<HMetalRes*> listA;
    std::vector<HMetalRes*> listB;
    // Every wrapper of both lists, looked up only (never walked): a pointer handed back after
    // its wrapper went is known as gone without reading it.
    std::unordered_set<const HMetalRes*> listed;
    host::MTKView* view = nullptr;
    std::recursive_mutex mutex;
    HMetalPipelineCache pipelines;
    // One more than the frame a key missing its pass's attachment was last reported in.
    uint32_t missingAttachmentFrame = 0;
    std::vector<std::pair<DepthStencilKey, HMetalDepthStencilState*>> depthStencils;
    std::vector<std::pair<SamplerKey, HMetalSamplerState*>> samplers;
    std::vector<HMetalFunctionCacheEntry> functions;
    HMetalNameTables tables;
};

// A new wrapper of the kind, listed and with its implementation object.
template <class Wrapper> Wrapper* HMetalDevice::MakeWrapper()
{
    Wrapper* wrapper = new Wrapper;
    List(wrapper);
    wrapper->CreateImpl();
    return wrapper;
}
