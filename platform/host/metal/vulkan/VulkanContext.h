// The Vulkan side shared by every object of one Vulkan-backed device: instance, device and its
// one queue, the pipeline layout of push descriptors that every pipeline uses, placeholders for
// slots a function reads but the encoder left empty, and a one-shot path for uploads and read
// backs that waits for the queue. Objects hold it by shared pointer, so it goes last.
#pragma once

#include <vulkan/vulkan.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace host
{
// A zeroed Vulkan structure of the given type.
template <typename T>
T VulkanStruct(VkStructureType type)
{
    T value{};
    value.sType = type;
    return value;
}

// A buffer of host-visible memory, mapped for its life.
struct VulkanMemoryBuffer
{
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    void* mapped = nullptr;
    VkDeviceSize size = 0;
};

class VulkanContext
{
public:
    static std::shared_ptr<VulkanContext> Create(bool decodeCompressed, std::string* error);
    ~VulkanContext();
    VulkanContext(const VulkanContext&) = delete;
    VulkanContext& operator=(const VulkanContext&) = delete;

    VkDevice GetDevice() const { return m_device; }
    VkPhysicalDevice GetPhysicalDevice() const { return m_physical; }
    const VkPhysicalDeviceProperties& GetProperties() const { return m_properties; }
    const VkPhysicalDeviceFeatures& GetEnabledFeatures() const { return m_features; }
    uint32_t GetQueueFamily() const { return m_family; }
    VkPipelineLayout GetPipelineLayout() const { return m_pipelineLayout; }
    bool GetDecodeCompressed() const { return m_decodeCompressed; }
    bool SupportsMirrorClampToEdge() const { return m_mirrorClampToEdge; }
    // The longest buffer of host-visible memory the device can make.
    uint64_t GetMaxBufferLength() const { return m_maxBufferLength; }
    PFN_vkCmdPushDescriptorSetKHR PushDescriptorSet() const { return m_pushDescriptorSet; }

    // A memory type with the flags among those bits allows, or ~0u.
    uint32_t FindMemoryType(uint32_t allowed, VkMemoryPropertyFlags flags) const;
    bool SupportsFormat(VkFormat format, VkFormatFeatureFlags features) const;

    bool CreateHostBuffer(VkDeviceSize size, VkBufferUsageFlags usage, VulkanMemoryBuffer* out) const;
    void DestroyHostBuffer(VulkanMemoryBuffer* buffer) const;

    // Submits to the queue, which is shared by every thread of the device.
    VkResult Submit(VkCommandBuffer commands, VkFence fence);
    // Records with record, submits and waits: uploads, read backs, first layouts.
    bool RunNow(const std::function<void(VkCommandBuffer)>& record);
    // Copies of texture bytes ask this first: true while failures made on purpose remain.
    bool TakeTransferFailure();
    void SetFailingTransfers(uint32_t count) { m_failingTransfers.store(count, std::memory_order_relaxed); }

    // For slots a function reads that hold nothing: 64 KiB of zeros, a 1 x 1 transparent black
    // texture, and the sampler of a texture bound without one (nearest, clamp to edge).
    VkBuffer GetEmptyBuffer() const { return m_empty.buffer; }
    VkImageView GetEmptyTextureView() const { return m_emptyView; }
    VkSampler GetDefaultSampler() const { return m_defaultSampler; }

    // A full memory barrier: everything before is done and visible to everything after.
    static void FullBarrier(VkCommandBuffer commands);

private:
    VulkanContext() = default;
    bool Initialise(bool decodeCompressed, std::string* error);
    bool PickDevice(std::string* error);
    void FindMaxBufferLength();
    bool CreateDevice(std::string* error);
    void KeepDriverLoaded();
    bool CreateLayouts();
    bool CreatePlaceholders();

    VkInstance m_instance = VK_NULL_HANDLE;
    VkPhysicalDevice m_physical = VK_NULL_HANDLE;
    VkDevice m_device = VK_NULL_HANDLE;
    VkQueue m_queue = VK_NULL_HANDLE;
    uint32_t m_family = 0;
    VkPhysicalDeviceProperties m_properties{};
    VkPhysicalDeviceMemoryProperties m_memory{};
    VkPhysicalDeviceFeatures m_features{};
    bool m_mirrorClampToEdge = false;
    uint64_t m_maxBufferLength = 0;
    std::atomic<uint32_t> m_failingTransfers{0};
    bool m_decodeCompressed = false;
    PFN_vkCmdPushDescriptorSetKHR m_pushDescriptorSet = nullptr;
    VkDescriptorSetLayout m_setLayout = VK_NULL_HANDLE;
    VkPipelineLayout m_pipelineLayout = VK_NULL_HANDLE;
    std::mutex m_queueMutex;
    std::mutex m_oneShotMutex;
    VkCommandPool m_oneShotPool = VK_NULL_HANDLE;
    VkCommandBuffer m_oneShot = VK_NULL_HANDLE;
    VkFence m_oneShotFence = VK_NULL_HANDLE;
    VulkanMemoryBuffer m_empty;
    VkImage m_emptyImage = VK_NULL_HANDLE;
    VkDeviceMemory m_emptyImageMemory = VK_NULL_HANDLE;
    VkImageView m_emptyView = VK_NULL_HANDLE;
    VkSampler m_defaultSampler = VK_NULL_HANDLE;
};
} // namespace host
