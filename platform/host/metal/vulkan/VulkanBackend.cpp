/*
 * Connects the Metal layer's back end interface to the Vulkan classes that do the work. The
 * resource calls hand the shared VulkanContext to the matching Make function. Execute borrows a
 * VulkanExecutor from a pool, runs the command buffer on it and returns it, so executors are
 * reused from one command buffer to the next. The pool is the only state changed after
 * construction, and m_mutex guards it.
 */
#include "metal/vulkan/VulkanBackend.h"

#include <mutex>
#include <vector>

#include "metal/vulkan/VulkanContext.h"
#include "metal/vulkan/VulkanExecutor.h"
#include "metal/vulkan/VulkanPipeline.h"
#include "metal/vulkan/VulkanResources.h"

namespace host
{
namespace
{
class VulkanBackend final : public MetalBackend
{
public:
    explicit VulkanBackend(std::shared_ptr<VulkanContext> context) : m_context(std::move(context)) {}

    ~VulkanBackend() override
    {
        // Executors hold Vulkan objects of the context; they go first.
        m_executors.clear();
    }

    MTLBackendKind GetKind() const override { return MTLBackendKind::Vulkan; }
    std::string GetDeviceName() const override { return m_context->GetProperties().deviceName; }
    MetalDeviceLimits GetLimits() const override
    {
        return MetalDeviceLimits{m_context->GetProperties().limits.maxImageDimension2D,
                                 m_context->GetMaxBufferLength()};
    }

    // VulkanBuffer::Make takes no error argument, so the reason is filled in here; the other Make
    // calls pass error on.
    std::unique_ptr<MetalBufferImpl> MakeBuffer(size_t length, std::string* error) override
    {
        std::unique_ptr<MetalBufferImpl> buffer = VulkanBuffer::Make(m_context, length);
        if (!buffer)
            *error = "no memory for the buffer";
        return buffer;
    }

    std::unique_ptr<MetalTextureImpl> MakeTexture(const MTLTextureDescriptor& descriptor, std::string* error) override
    {
        return VulkanTexture::Make(m_context, descriptor, error);
    }

    std::unique_ptr<MetalSamplerImpl> MakeSampler(const MTLSamplerDescriptor& descriptor, std::string* error) override
    {
        return VulkanSampler::Make(m_context, descriptor, error);
    }

    std::unique_ptr<MetalPipelineImpl> MakePipeline(const MTLRenderPipelineDescriptor& descriptor,
                                                    const MetalPipelineBindings&, std::string* error) override
    {
        return VulkanPipeline::Make(m_context, descriptor, error);
    }

    // The lock is not held while the executor runs, so calls that overlap each work on an executor
    // of their own. The executor goes back to the pool even when Run fails. The pool therefore
    // grows to the largest number of calls that ran at once: two overlapping calls leave two
    // executors behind.
    bool Execute(MTLCommandBuffer& buffer) override
    {
        std::unique_ptr<VulkanExecutor> executor = TakeExecutor();
        if (!executor)
            return false;
        const bool ok = executor->Run(buffer);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_executors.push_back(std::move(executor));
        return ok;
    }

    bool RunsOnOwnThread() const override { return true; }

private:
    // Takes the executor returned last, or makes one when the pool is empty. The inner braces
    // release the lock before Make, so creating an executor does not hold up other threads. The
    // result may be null, which Execute reports as a failure.
    std::unique_ptr<VulkanExecutor> TakeExecutor()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_executors.empty())
            {
                std::unique_ptr<VulkanExecutor> executor = std::move(m_executors.back());
                m_executors.pop_back();
                return executor;
            }
        }
        return VulkanExecutor::Make(m_context);
    }

    // Declared before the pool, so it is destroyed after it.
    std::shared_ptr<VulkanContext> m_context;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<VulkanExecutor>> m_executors;
};
} // namespace

std::shared_ptr<MetalBackend> MakeVulkanBackend(bool decodeCompressed, uint32_t failingTransfers,
                                                std::string* error)
{
    std::shared_ptr<VulkanContext> context = VulkanContext::Create(decodeCompressed, error);
    if (!context)
        return nullptr;
    // Set before the back end is handed out, so no texture copy can run ahead of the count.
    context->SetFailingTransfers(failingTransfers);
    return std::make_shared<VulkanBackend>(std::move(context));
}
} // namespace host
