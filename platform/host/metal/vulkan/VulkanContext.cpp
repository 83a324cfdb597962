/*
 * Opens Vulkan and owns what the rest of the back end shares: instance, device, queue, descriptor
 * and pipeline layouts, empty resources and a command buffer for immediate work. Create runs the
 * set-up steps in a fixed order and drops the context if one fails, leaving the destructor to
 * clean up what was made. After that, other code asks for memory types, format support and mapped
 * buffers, and sends work through Submit or RunNow. Two mutexes guard the shared state: one for
 * the queue, one for the immediate command buffer and its fence.
 */
#include "metal/vulkan/VulkanContext.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "metal/MetalShaderSlots.h"

namespace host
{
namespace
{
// Discrete GPUs first, the CPU driver last.
int Preference(VkPhysicalDeviceType type)
{
    switch (type)
    {
    case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU:
        return 0;
    case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU:
        return 1;
    case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU:
        return 2;
    // Takes in the CPU driver and device types not named above. It must stay below the 4 that
    // PickDevice starts from, or such a device could never be chosen.
    default:
        return 3;
    }
}

// Vulkan lists are read in two calls, the first for the count and the second for the entries. A
// device without extensions gives an empty list and so false.
bool HasExtension(VkPhysicalDevice device, const char* name)
{
    uint32_t count = 0;
    vkEnumerateDeviceExtensionProperties(device, nullptr, &count, nullptr);
    std::vector<VkExtensionProperties> extensions(count);
    vkEnumerateDeviceExtensionProperties(device, nullptr, &count, extensions.data());
    for (const VkExtensionProperties& extension : extensions)
    {
        if (std::strcmp(extension.extensionName, name) == 0)
            return true;
    }
    return false;
}

// Index of the first queue family that can draw, or -1. The signed 64-bit result keeps -1 apart
// from every possible uint32_t index.
int64_t GraphicsFamily(VkPhysicalDevice device)
{
    uint32_t count = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(device, &count, nullptr);
    std::vector<VkQueueFamilyProperties> families(count);
    vkGetPhysicalDeviceQueueFamilyProperties(device, &count, families.data());
    for (uint32_t i = 0; i < count; ++i)
    {
        if ((families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) != 0)
            return i;
    }
    return -1;
}
} // namespace

std::shared_ptr<VulkanContext> VulkanContext::Create(bool decodeCompressed, std::string* error)
{
    std::shared_ptr<VulkanContext> context(new VulkanContext);
    // On failure the shared pointer goes out of scope and the destructor runs on a half-built
    // context, which is why failed steps set their handles back to null.
    if (!context->Initialise(decodeCompressed, error))
        return nullptr;
    return context;
}

bool VulkanContext::Initialise(bool decodeCompressed, std::string* error)
{
    m_decodeCompressed = decodeCompressed;
    VkApplicationInfo application = VulkanStruct<VkApplicationInfo>(VK_STRUCTURE_TYPE_APPLICATION_INFO);
    application.pApplicationName = "skurls";
    application.pEngineName = "Hux";
    application.apiVersion = VK_API_VERSION_1_3;
    VkInstanceCreateInfo instance = VulkanStruct<VkInstanceCreateInfo>(VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO);
    instance.pApplicationInfo = &application;
    if (vkCreateInstance(&instance, nullptr, &m_instance) != VK_SUCCESS)
    {
        m_instance = VK_NULL_HANDLE;
        *error = "no Vulkan 1.3 instance";
        return false;
    }
    // The order matters, and && stops at the first failure. CreateDevice needs the physical device
    // and queue family from PickDevice, CreateLayouts needs the open device, and
    // CreatePlaceholders clears its image with the command buffer and fence that CreateLayouts
    // makes.
    return PickDevice(error) && CreateDevice(error) && CreateLayouts() && CreatePlaceholders();
}

// Picks the best suitable device and records its properties, queue family and memory types, which
// the later steps read.
bool VulkanContext::PickDevice(std::string* error)
{
    uint32_t count = 0;
    vkEnumeratePhysicalDevices(m_instance, &count, nullptr);
    std::vector<VkPhysicalDevice> devices(count);
    vkEnumeratePhysicalDevices(m_instance, &count, devices.data());
    // One above the worst value Preference gives, so the first suitable device is taken whatever
    // its type. Later ones must be strictly better: with an integrated GPU (1), a discrete one (0)
    // and a second discrete one (0), the first discrete GPU is kept.
    int best = 4;
    for (VkPhysicalDevice device : devices)
    {
        VkPhysicalDeviceProperties properties;
        vkGetPhysicalDeviceProperties(device, &properties);
        // A 1.3 instance may also list devices of older versions, so each device's own version is
        // tested.
        if (properties.apiVersion < VK_API_VERSION_1_3 || GraphicsFamily(device) < 0 ||
            !HasExtension(device, VK_KHR_PUSH_DESCRIPTOR_EXTENSION_NAME))
            continue;
        if (Preference(properties.deviceType) < best)
        {
            best = Preference(properties.deviceType);
            m_physical = device;
            m_properties = properties;
        }
    }
    if (m_physical == VK_NULL_HANDLE)
    {
        *error = "no Vulkan 1.3 device with push descriptors";
        return false;
    }
    // The cast loses nothing: devices for which GraphicsFamily answers -1 were passed over in the
    // loop.
    m_family = static_cast<uint32_t>(GraphicsFamily(m_physical));
    vkGetPhysicalDeviceMemoryProperties(m_physical, &m_memory);
    FindMaxBufferLength();
    return true;
}

void VulkanContext::FindMaxBufferLength()
{
    // Buffers are host-visible memory: no longer than the device allows one to be, nor than the
    // largest heap such memory comes from.
    VkPhysicalDeviceVulkan13Properties properties13 = VulkanStruct<VkPhysicalDeviceVulkan13Properties>(
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_PROPERTIES);
    VkPhysicalDeviceProperties2 properties =
        VulkanStruct<VkPhysicalDeviceProperties2>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2);
    // The chained structure is filled in by the same query; maxBufferSize is reported only there.
    properties.pNext = &properties13;
    vkGetPhysicalDeviceProperties2(m_physical, &properties);
    VkDeviceSize heap = 0;
    const VkMemoryPropertyFlags hostVisible =
        VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
    // A memory type counts only if it has both flags, as CreateHostBuffer asks for both. Several
    // types may share a heap, which does no harm because sizes are compared, not added.
    for (uint32_t i = 0; i < m_memory.memoryTypeCount; ++i)
    {
        if ((m_memory.memoryTypes[i].propertyFlags & hostVisible) == hostVisible)
            heap = std::max(heap, m_memory.memoryHeaps[m_memory.memoryTypes[i].heapIndex].size);
    }
    // The smaller limit wins: a maxBufferSize of 4 GiB with a largest host-visible heap of 256 MiB
    // gives 256 MiB.
    m_maxBufferLength = std::min<VkDeviceSize>(properties13.maxBufferSize, heap);
}

// Asks what the device can do, opens it with the part that is wanted, and fetches the queue and
// the push descriptor call. The queries come first because vkCreateDevice fails when a feature is
// requested that the device does not have.
bool VulkanContext::CreateDevice(std::string* error)
{
    VkPhysicalDeviceVulkan12Features available12 = VulkanStruct<VkPhysicalDeviceVulkan12Features>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_2_FEATURES);
    VkPhysicalDeviceVulkan13Features available13 = VulkanStruct<VkPhysicalDeviceVulkan13Features>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES);
    available12.pNext = &available13;
    VkPhysicalDeviceFeatures2 available = VulkanStruct<VkPhysicalDeviceFeatures2>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2);
    available.pNext = &available12;
    vkGetPhysicalDeviceFeatures2(m_physical, &available);
    if (!available13.dynamicRendering)
    {
        *error = "the Vulkan device lacks dynamic rendering";
        return false;
    }
    // Only what the layer uses, when the device has it.
    const VkPhysicalDeviceFeatures& a = available.features;
    m_features.robustBufferAccess = a.robustBufferAccess;
    m_features.fillModeNonSolid = a.fillModeNonSolid;
    m_features.depthBiasClamp = a.depthBiasClamp;
    m_features.samplerAnisotropy = a.samplerAnisotropy;
    m_features.dualSrcBlend = a.dualSrcBlend;
    m_features.textureCompressionETC2 = a.textureCompressionETC2;
    // Kept by itself because it belongs to the Vulkan 1.2 features and has no place in m_features.
    m_mirrorClampToEdge = available12.samplerMirrorClampToEdge;

    VkPhysicalDeviceVulkan13Features enabled13 = VulkanStruct<VkPhysicalDeviceVulkan13Features>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES);
    enabled13.dynamicRendering = VK_TRUE;
    VkPhysicalDeviceVulkan12Features enabled12 = VulkanStruct<VkPhysicalDeviceVulkan12Features>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_2_FEATURES);
    enabled12.samplerMirrorClampToEdge = available12.samplerMirrorClampToEdge;
    enabled12.pNext = &enabled13;
    // Vulkan reads the priority through a pointer, so the variable must live until vkCreateDevice
    // returns.
    const float priority = 1.0f;
    VkDeviceQueueCreateInfo queue = VulkanStruct<VkDeviceQueueCreateInfo>(VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO);
    queue.queueFamilyIndex = m_family;
    queue.queueCount = 1;
    queue.pQueuePriorities = &priority;
    const char* extensions[] = {VK_KHR_PUSH_DESCRIPTOR_EXTENSION_NAME};
    VkDeviceCreateInfo info = VulkanStruct<VkDeviceCreateInfo>(VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO);
    info.pNext = &enabled12;
    info.queueCreateInfoCount = 1;
    info.pQueueCreateInfos = &queue;
    info.enabledExtensionCount = 1;
    info.ppEnabledExtensionNames = extensions;
    // The core features may be given here because the pNext chain holds no
    // VkPhysicalDeviceFeatures2; Vulkan does not allow both at once.
    info.pEnabledFeatures = &m_features;
    if (vkCreateDevice(m_physical, &info, nullptr, &m_device) != VK_SUCCESS)
    {
        // The destructor tests this handle, and after a failed call its value cannot be relied on.
        m_device = VK_NULL_HANDLE;
        *error = "the Vulkan device could not be opened";
        return false;
    }
    vkGetDeviceQueue(m_device, m_family, 0, &m_queue);
    KeepDriverLoaded();
    // An extension's function need not be exported by the loader, so its address is asked of the
    // device, which must already be open.
    m_pushDescriptorSet =
        reinterpret_cast<PFN_vkCmdPushDescriptorSetKHR>(vkGetDeviceProcAddr(m_device, "vkCmdPushDescriptorSetKHR"));
    if (m_pushDescriptorSet == nullptr)
    {
        *error = "the Vulkan device has no vkCmdPushDescriptorSetKHR";
        return false;
    }
    return true;
}

void VulkanContext::KeepDriverLoaded()
{
    // The loader unloads the driver with the last instance, and loading it again costs the CPU
    // driver its whole start. Drivers also keep state made once per process that would dangle
    // once unloaded. So the driver stays for the rest of the process.
    const PFN_vkVoidFunction function = vkGetDeviceProcAddr(m_device, "vkCmdDraw");
    // dladdr finds the library that holds the function's address. dlopen with RTLD_NOLOAD then
    // loads nothing new but adds RTLD_NODELETE to the library already in memory. If a step finds
    // nothing, the driver simply stays unloadable and set-up goes on.
    Dl_info info;
    if (function != nullptr && dladdr(reinterpret_cast<void*>(function), &info) != 0 && info.dli_fname != nullptr)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// Makes the layouts that fix which shader slot holds what, then the command pool, command buffer
// and fence that RunNow uses again and again.
bool VulkanContext::CreateLayouts()
{
    VkDescriptorSetLayoutBinding bindings[kMetalBindingCount];
    for (uint32_t i = 0; i < kMetalBindingCount; ++i)
    {
        bindings[i] = VkDescriptorSetLayoutBinding{};
        bindings[i].binding = i;
        // Two boundaries cut the slots into three runs: uniform buffers of the vertex stage, then
        // uniform buffers of the fragment stage, then textures with samplers of the fragment
        // stage. This relies on kMetalFragmentUniformBinding not being above
        // kMetalFragmentTextureBinding. The slot number is the binding number, so shaders must be
        // numbered the same way.
        bindings[i].descriptorType = i < kMetalFragmentTextureBinding ? VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER
                                                                       : VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        bindings[i].descriptorCount = 1;
        bindings[i].stageFlags = i < kMetalFragmentUniformBinding ? VK_SHADER_STAGE_VERTEX_BIT
                                                                   : VK_SHADER_STAGE_FRAGMENT_BIT;
    }
    VkDescriptorSetLayoutCreateInfo set = VulkanStruct<VkDescriptorSetLayoutCreateInfo>(VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO);
    // Descriptors for this layout are pushed straight into a command buffer; sets of it cannot be
    // allocated from a pool.
    set.flags = VK_DESCRIPTOR_SET_LAYOUT_CREATE_PUSH_DESCRIPTOR_BIT_KHR;
    set.bindingCount = kMetalBindingCount;
    set.pBindings = bindings;
    if (vkCreateDescriptorSetLayout(m_device, &set, nullptr, &m_setLayout) != VK_SUCCESS)
        return false;
    VkPipelineLayoutCreateInfo layout = VulkanStruct<VkPipelineLayoutCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO);
    layout.setLayoutCount = 1;
    layout.pSetLayouts = &m_setLayout;
    if (vkCreatePipelineLayout(m_device, &layout, nullptr, &m_pipelineLayout) != VK_SUCCESS)
        return false;

    VkCommandPoolCreateInfo pool = VulkanStruct<VkCommandPoolCreateInfo>(VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO);
    // Without this flag RunNow could not reset its command buffer by itself, only the whole pool.
    pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pool.queueFamilyIndex = m_family;
    if (vkCreateCommandPool(m_device, &pool, nullptr, &m_oneShotPool) != VK_SUCCESS)
        return false;
    VkCommandBufferAllocateInfo allocate = VulkanStruct<VkCommandBufferAllocateInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO);
    allocate.commandPool = m_oneShotPool;
    allocate.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocate.commandBufferCount = 1;
    if (vkAllocateCommandBuffers(m_device, &allocate, &m_oneShot) != VK_SUCCESS)
        return false;
    // No signalled flag: the fence has to start unsignalled because RunNow submits with it before
    // any reset.
    VkFenceCreateInfo fence = VulkanStruct<VkFenceCreateInfo>(VK_STRUCTURE_TYPE_FENCE_CREATE_INFO);
    return vkCreateFence(m_device, &fence, nullptr, &m_oneShotFence) == VK_SUCCESS;
}

// Makes a zeroed buffer, a 1 x 1 image cleared to zero and a plain nearest-neighbour sampler. It
// runs last in set-up because clearing the image needs a working queue.
bool VulkanContext::CreatePlaceholders()
{
    if (!CreateHostBuffer(65536, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT | VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, &m_empty))
        return false;
    // Vulkan does not promise that new memory is zero. The memory is host-coherent, so the write
    // needs no flush.
    std::memset(m_empty.mapped, 0, 65536);

    VkImageCreateInfo image = VulkanStruct<VkImageCreateInfo>(VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO);
    image.imageType = VK_IMAGE_TYPE_2D;
    image.format = VK_FORMAT_R8G8B8A8_UNORM;
    image.extent = VkExtent3D{1, 1, 1};
    image.mipLevels = 1;
    image.arrayLayers = 1;
    image.samples = VK_SAMPLE_COUNT_1_BIT;
    image.tiling = VK_IMAGE_TILING_OPTIMAL;
    // Transfer destination is needed for the clear below, sampled for use in shaders.
    image.usage = VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    if (vkCreateImage(m_device, &image, nullptr, &m_emptyImage) != VK_SUCCESS)
        return false;
    VkMemoryRequirements needs;
    vkGetImageMemoryRequirements(m_device, m_emptyImage, &needs);
    VkMemoryAllocateInfo allocate = VulkanStruct<VkMemoryAllocateInfo>(VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO);
    allocate.allocationSize = needs.size;
    // With no flags asked for, the first type the image allows will do; the CPU never maps this
    // memory.
    allocate.memoryTypeIndex = FindMemoryType(needs.memoryTypeBits, 0);
    // The tests run from left to right, so no allocation is tried without a memory type and
    // nothing is bound without an allocation.
    if (allocate.memoryTypeIndex == ~0u || vkAllocateMemory(m_device, &allocate, nullptr, &m_emptyImageMemory) != VK_SUCCESS ||
        vkBindImageMemory(m_device, m_emptyImage, m_emptyImageMemory, 0) != VK_SUCCESS)
        return false;
    VkImageViewCreateInfo view = VulkanStruct<VkImageViewCreateInfo>(VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO);
    view.image = m_emptyImage;
    view.viewType = VK_IMAGE_VIEW_TYPE_2D;
    view.format = image.format;
    view.subresourceRange = VkImageSubresourceRange{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    if (vkCreateImageView(m_device, &view, nullptr, &m_emptyView) != VK_SUCCESS)
        return false;
    VkSamplerCreateInfo sampler = VulkanStruct<VkSamplerCreateInfo>(VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO);
    sampler.magFilter = VK_FILTER_NEAREST;
    sampler.minFilter = VK_FILTER_NEAREST;
    sampler.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
    sampler.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    sampler.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    sampler.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    sampler.maxLod = VK_LOD_CLAMP_NONE;
    if (vkCreateSampler(m_device, &sampler, nullptr, &m_defaultSampler) != VK_SUCCESS)
        return false;
    // A local copy lets the lambda capture the handle alone instead of the whole context.
    VkImage emptyImage = m_emptyImage;
    return RunNow(
        [emptyImage](VkCommandBuffer commands)
        {
            VkImageMemoryBarrier barrier = VulkanStruct<VkImageMemoryBarrier>(VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER);
            barrier.srcAccessMask = 0;
            barrier.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
            // Coming from the undefined layout throws away the image's content, which is fine
            // because the clear writes all of it. The image then stays in the general layout, so
            // descriptors that use it must name that layout.
            barrier.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
            barrier.newLayout = VK_IMAGE_LAYOUT_GENERAL;
            barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
            barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
            barrier.image = emptyImage;
            barrier.subresourceRange = VkImageSubresourceRange{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
            vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0,
                                 nullptr, 0, nullptr, 1, &barrier);
            const VkClearColorValue zero{};
            const VkImageSubresourceRange range{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
            vkCmdClearColorImage(commands, emptyImage, VK_IMAGE_LAYOUT_GENERAL, &zero, 1, &range);
            // Makes the cleared pixel visible to whatever is submitted to the queue later.
            FullBarrier(commands);
        });
}

// Also cleans up after a set-up that stopped half way: Vulkan's destroy calls ignore null handles,
// so what was never made is passed over. Objects go before the device, and the device before the
// instance.
VulkanContext::~VulkanContext()
{
    if (m_device != VK_NULL_HANDLE)
    {
        // Nothing may be destroyed while the GPU still uses it, so pending work is waited for
        // first.
        vkDeviceWaitIdle(m_device);
        vkDestroySampler(m_device, m_defaultSampler, nullptr);
        vkDestroyImageView(m_device, m_emptyView, nullptr);
        vkDestroyImage(m_device, m_emptyImage, nullptr);
        vkFreeMemory(m_device, m_emptyImageMemory, nullptr);
        DestroyHostBuffer(&m_empty);
        vkDestroyFence(m_device, m_oneShotFence, nullptr);
        // Frees m_oneShot along with the pool, so the command buffer has no call of its own.
        vkDestroyCommandPool(m_device, m_oneShotPool, nullptr);
        vkDestroyPipelineLayout(m_device, m_pipelineLayout, nullptr);
        vkDestroyDescriptorSetLayout(m_device, m_setLayout, nullptr);
        vkDestroyDevice(m_device, nullptr);
    }
    if (m_instance != VK_NULL_HANDLE)
        vkDestroyInstance(m_instance, nullptr);
}

// Bit i of allowed stands for memory type i. With allowed = 6 (types 1 and 2) and flags that only
// type 2 has, type 1 is passed over and 2 is returned. The first match wins, and flags of 0 match
// whatever is allowed. The result ~0u means no match, and callers must test for it before
// allocating.
uint32_t VulkanContext::FindMemoryType(uint32_t allowed, VkMemoryPropertyFlags flags) const
{
    for (uint32_t i = 0; i < m_memory.memoryTypeCount; ++i)
    {
        if ((allowed & (1u << i)) != 0 && (m_memory.memoryTypes[i].propertyFlags & flags) == flags)
            return i;
    }
    return ~0u;
}

// True only if every requested feature is there. Only optimal tiling is looked at, so the answer
// says nothing about linear images.
bool VulkanContext::SupportsFormat(VkFormat format, VkFormatFeatureFlags features) const
{
    VkFormatProperties properties;
    vkGetPhysicalDeviceFormatProperties(m_physical, format, &properties);
    return (properties.optimalTilingFeatures & features) == features;
}

// Makes a buffer with its own memory, mapped until DestroyHostBuffer. On failure, whatever was
// already made is released and out is left empty; on success the caller owns it and must give it
// back through DestroyHostBuffer.
bool VulkanContext::CreateHostBuffer(VkDeviceSize size, VkBufferUsageFlags usage, VulkanMemoryBuffer* out) const
{
    VkBufferCreateInfo info = VulkanStruct<VkBufferCreateInfo>(VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO);
    info.size = size;
    info.usage = usage;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    if (vkCreateBuffer(m_device, &info, nullptr, &out->buffer) != VK_SUCCESS)
    {
        out->buffer = VK_NULL_HANDLE;
        return false;
    }
    VkMemoryRequirements needs;
    vkGetBufferMemoryRequirements(m_device, out->buffer, &needs);
    VkMemoryAllocateInfo allocate = VulkanStruct<VkMemoryAllocateInfo>(VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO);
    allocate.allocationSize = needs.size;
    allocate.memoryTypeIndex =
        FindMemoryType(needs.memoryTypeBits, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    if (allocate.memoryTypeIndex == ~0u || vkAllocateMemory(m_device, &allocate, nullptr, &out->memory) != VK_SUCCESS)
    {
        // Set to null before the clean-up, because DestroyHostBuffer decides by the handle whether
        // there is memory to free.
        out->memory = VK_NULL_HANDLE;
        DestroyHostBuffer(out);
        return false;
    }
    if (vkBindBufferMemory(m_device, out->buffer, out->memory, 0) != VK_SUCCESS ||
        vkMapMemory(m_device, out->memory, 0, VK_WHOLE_SIZE, 0, &out->mapped) != VK_SUCCESS)
    {
        DestroyHostBuffer(out);
        return false;
    }
    // The size asked for, not needs.size, which Vulkan may have rounded up.
    out->size = size;
    return true;
}

// Takes half-made buffers too, and a second call does nothing because the structure is emptied at
// the end. Freeing the memory also ends its mapping, so there is no separate unmap.
void VulkanContext::DestroyHostBuffer(VulkanMemoryBuffer* buffer) const
{
    if (buffer->buffer != VK_NULL_HANDLE)
        vkDestroyBuffer(m_device, buffer->buffer, nullptr);
    if (buffer->memory != VK_NULL_HANDLE)
        vkFreeMemory(m_device, buffer->memory, nullptr);
    *buffer = VulkanMemoryBuffer{};
}

// Vulkan wants access to a queue to come from one thread at a time, so submits go through this
// lock. It covers the submit alone: waiting for the work is left to the caller and its fence.
VkResult VulkanContext::Submit(VkCommandBuffer commands, VkFence fence)
{
    VkSubmitInfo submit = VulkanStruct<VkSubmitInfo>(VK_STRUCTURE_TYPE_SUBMIT_INFO);
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &commands;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return vkQueueSubmit(m_queue, 1, &submit, fence);
}

// Records commands, submits them and blocks until the GPU has finished. m_oneShotMutex is held all
// the while because there is a single command buffer and fence. So record must not call RunNow
// itself: the mutex is not recursive and the thread would wait for itself. Submit takes the queue
// mutex inside this one, and that order must be kept to avoid a deadlock.
bool VulkanContext::RunNow(const std::function<void(VkCommandBuffer)>& record)
{
    std::lock_guard<std::mutex> lock(m_oneShotMutex);
    // Allowed because a run that was waited for has left the command buffer idle.
    vkResetCommandBuffer(m_oneShot, 0);
    VkCommandBufferBeginInfo begin = VulkanStruct<VkCommandBufferBeginInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO);
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vkBeginCommandBuffer(m_oneShot, &begin);
    // Earlier work on the queue (a frame that draws into the texture) is done first.
    FullBarrier(m_oneShot);
    record(m_oneShot);
    if (vkEndCommandBuffer(m_oneShot) != VK_SUCCESS || Submit(m_oneShot, m_oneShotFence) != VK_SUCCESS)
        return false;
    const VkResult waited = vkWaitForFences(m_device, 1, &m_oneShotFence, VK_TRUE, UINT64_MAX);
    // A fence must be unsignalled when it is submitted, so it is made ready for the next run here.
    vkResetFences(m_device, 1, &m_oneShotFence);
    return waited == VK_SUCCESS;
}

// Uses up one planned failure and answers whether there was one: starting from 2, the calls give
// true, true, then false. A plain decrement could wrap below 0 when threads race. A failed
// exchange loads the current count into left, so the loop tests for 0 again. Relaxed order is
// enough because no other data depends on the count.
bool VulkanContext::TakeTransferFailure()
{
    uint32_t left = m_failingTransfers.load(std::memory_order_relaxed);
    while (left != 0)
    {
        if (m_failingTransfers.compare_exchange_weak(left, left - 1, std::memory_order_relaxed))
            return true;
    }
    return false;
}

// Makes commands recorded after it wait for those before it, and makes earlier writes visible to
// later reads and writes. Reads are not in the source mask because waiting is all they need. It
// changes no image layouts; those need an image barrier, as in CreatePlaceholders.
void VulkanContext::FullBarrier(VkCommandBuffer commands)
{
    VkMemoryBarrier barrier = VulkanStruct<VkMemoryBarrier>(VK_STRUCTURE_TYPE_MEMORY_BARRIER);
    barrier.srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;
    vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 1,
                         &barrier, 0, nullptr, 0, nullptr);
}
} // namespace host
