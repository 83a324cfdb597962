/*
 * Backs the layer's buffers, textures and samplers with Vulkan objects. Buffers are mapped host
 * memory; textures are device images that stay in the general layout, and their contents move
 * through a temporary staging buffer: Replace goes by Upload and Read by Download, both ending in
 * Transfer. A compressed texture the device cannot use is held as decoded pixels, with its
 * original blocks kept on the host for reading back. The Make functions return null when Vulkan or
 * a check refuses, and the destructors also clean up objects left half made.
 */
#include "metal/vulkan/VulkanResources.h"

#include <algorithm>
#include <cstring>

#include "metal/codec/EtcDecoder.h"

namespace host
{
// The context is copied, not moved, into the object because it is still needed for the allocation.
// Null means there was no memory.
std::unique_ptr<VulkanBuffer> VulkanBuffer::Make(std::shared_ptr<VulkanContext> context, size_t length)
{
    std::unique_ptr<VulkanBuffer> buffer(new VulkanBuffer(context));
    // Nothing in the arguments says how the buffer will be used, so it is made fit for vertices,
    // indices, uniforms and copies alike.
    const VkBufferUsageFlags usage = VK_BUFFER_USAGE_VERTEX_BUFFER_BIT | VK_BUFFER_USAGE_INDEX_BUFFER_BIT |
                                     VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_SRC_BIT |
                                     VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    if (!context->CreateHostBuffer(length, usage, &buffer->m_memory))
        return nullptr;
    // Fresh Vulkan memory has undefined contents; clearing it gives the buffer a known start.
    std::memset(buffer->m_memory.mapped, 0, length);
    return buffer;
}

VulkanBuffer::~VulkanBuffer()
{
    m_context->DestroyHostBuffer(&m_memory);
}

// The format information is dereferenced at once, so the descriptor must name a format the table
// knows. The constructor makes no Vulkan objects; Create does that and can report failure.
VulkanTexture::VulkanTexture(std::shared_ptr<VulkanContext> context, const MTLTextureDescriptor& descriptor)
    : m_context(std::move(context)), m_descriptor(descriptor), m_info(*MTLPixelFormatGetInfo(descriptor.pixelFormat)),
      m_vulkan(ToVulkanPixelFormat(descriptor.pixelFormat))
{
}

std::unique_ptr<VulkanTexture> VulkanTexture::Make(std::shared_ptr<VulkanContext> context,
                                                   const MTLTextureDescriptor& descriptor, std::string* error)
{
    std::unique_ptr<VulkanTexture> texture(new VulkanTexture(std::move(context), descriptor));
    if (!texture->Create(error))
        return nullptr;
    return texture;
}

// Works in a fixed order: choose the format, make the image, bind memory, make the views, then
// move the image into its layout. Views need bound memory, so the order matters. On failure it
// returns with *error set and leaves the handles in the members for the destructor.
bool VulkanTexture::Create(std::string* error)
{
    const VkDevice device = m_context->GetDevice();
    const bool renderTarget = (m_descriptor.usage & MTLTextureUsageRenderTarget) != 0;
    VkImageUsageFlags usage =
        VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    VkFormatFeatureFlags features = VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT | VK_FORMAT_FEATURE_TRANSFER_SRC_BIT |
                                    VK_FORMAT_FEATURE_TRANSFER_DST_BIT;
    if (renderTarget && m_info.depth)
    {
        usage |= VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT;
        features |= VK_FORMAT_FEATURE_DEPTH_STENCIL_ATTACHMENT_BIT;
    }
    else if (renderTarget && m_info.colorRenderable)
    {
        usage |= VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
        // The blend feature is asked for, not just colour attachment, because a pipeline may turn
        // blending on for the texture later.
        features |= VK_FORMAT_FEATURE_COLOR_ATTACHMENT_BLEND_BIT;
    }
    m_format = m_vulkan.format;
    // The fallback applies only to formats with a decoded form, either because the context asks
    // for it or because the device lacks a needed feature for the blocks. Other formats go
    // straight to the support test below.
    if (m_vulkan.decoded != VK_FORMAT_UNDEFINED &&
        (m_context->GetDecodeCompressed() || !m_context->SupportsFormat(m_format, features)))
    {
        m_decoded = true;
        m_format = m_vulkan.decoded;
        for (uint32_t level = 0; level < m_descriptor.mipmapLevelCount; ++level)
        {
            // A level is never smaller than one pixel, and a partial block counts as a whole one.
            // A 10x6 texture keeps 3x2 blocks for level 0, 2x1 for level 1 (5x3) and 1x1 for level
            // 2 (2x1). The zeros stand in for blocks not yet written.
            const uint32_t w = std::max<uint32_t>(m_descriptor.width >> level, 1);
            const uint32_t h = std::max<uint32_t>(m_descriptor.height >> level, 1);
            m_blocks.emplace_back(static_cast<size_t>((w + 3) / 4) * ((h + 3) / 4) * m_info.blockBytes, 0);
        }
    }
    // Tests whichever format was chosen, so a decoded format the device cannot use is refused too.
    if (m_format == VK_FORMAT_UNDEFINED || !m_context->SupportsFormat(m_format, features))
    {
        *error = std::string("the Vulkan device cannot use pixel format ") + m_info.name + " this way";
        return false;
    }

    VkImageCreateInfo image = VulkanStruct<VkImageCreateInfo>(VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO);
    image.imageType = VK_IMAGE_TYPE_2D;
    image.format = m_format;
    image.extent = VkExtent3D{m_descriptor.width, m_descriptor.height, 1};
    image.mipLevels = m_descriptor.mipmapLevelCount;
    image.arrayLayers = 1;
    image.samples = VK_SAMPLE_COUNT_1_BIT;
    image.tiling = VK_IMAGE_TILING_OPTIMAL;
    image.usage = usage;
    if (vkCreateImage(device, &image, nullptr, &m_image) != VK_SUCCESS)
    {
        m_image = VK_NULL_HANDLE;
        *error = "the Vulkan image could not be made";
        return false;
    }
    VkMemoryRequirements needs;
    vkGetImageMemoryRequirements(device, m_image, &needs);
    VkMemoryAllocateInfo allocate = VulkanStruct<VkMemoryAllocateInfo>(VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO);
    allocate.allocationSize = needs.size;
    allocate.memoryTypeIndex = m_context->FindMemoryType(needs.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    // Device-local memory is a preference: when no such type fits, a type without that property is
    // accepted.
    if (allocate.memoryTypeIndex == ~0u)
        allocate.memoryTypeIndex = m_context->FindMemoryType(needs.memoryTypeBits, 0);
    if (allocate.memoryTypeIndex == ~0u || vkAllocateMemory(device, &allocate, nullptr, &m_memory) != VK_SUCCESS ||
        vkBindImageMemory(device, m_image, m_memory, 0) != VK_SUCCESS)
    {
        *error = "no memory for the texture";
        return false;
    }
    // A sampled view of a depth-stencil image may name just one aspect in Vulkan, and shaders read
    // the depth.
    const VkImageAspectFlags samplingAspect = m_info.depth ? VK_IMAGE_ASPECT_DEPTH_BIT : VK_IMAGE_ASPECT_COLOR_BIT;
    // The swizzle belongs to this view alone. It covers the whole mip chain, so the sampler
    // chooses the level.
    m_sampledView = MakeView(0, m_descriptor.mipmapLevelCount, samplingAspect, m_vulkan.sampled);
    if (renderTarget)
    {
        // A render pass draws into a single level, hence a view for each, stored at the level's
        // index. Vulkan demands the identity swizzle for attachments, so the sampling swizzle must
        // not be used here.
        for (uint32_t level = 0; level < m_descriptor.mipmapLevelCount; ++level)
            m_attachmentViews.push_back(MakeView(level, 1, m_vulkan.aspects, VkComponentMapping{}));
    }
    // Failed attachment views sit in the list as null handles, so one search after the loop finds
    // them.
    if (m_sampledView == VK_NULL_HANDLE ||
        std::find(m_attachmentViews.begin(), m_attachmentViews.end(), VK_NULL_HANDLE) != m_attachmentViews.end())
    {
        *error = "the texture's views could not be made";
        return false;
    }

    // Into the general layout for good, and zeroed, so that every texture starts the same.
    const VkImage handle = m_image;
    // Holds both aspects of a depth-stencil image, because a layout change must cover them
    // together.
    const VkImageSubresourceRange range{m_vulkan.aspects, 0, m_descriptor.mipmapLevelCount, 0, 1};
    // Vulkan does not clear block-compressed images, so a texture kept in its native blocks gets
    // the layout change alone. One held decoded is an ordinary colour image and is cleared.
    const bool clearable = !MTLPixelFormatIsCompressed(m_descriptor.pixelFormat) || m_decoded;
    const bool depth = m_info.depth;
    // The handle, range and flags are copied into locals so that the closure holds values, not the
    // texture itself.
    const bool ready = m_context->RunNow(
        [=](VkCommandBuffer commands)
        {
            VkImageMemoryBarrier barrier = VulkanStruct<VkImageMemoryBarrier>(VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER);
            barrier.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
            // Starting from the undefined layout drops old contents, which is fine for an image
            // nobody has written yet.
            barrier.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
            barrier.newLayout = VK_IMAGE_LAYOUT_GENERAL;
            barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
            barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
            barrier.image = handle;
            barrier.subresourceRange = range;
            // The clear that follows must wait for the layout change, hence the transfer stage and
            // write access on the receiving side.
            vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0,
                                 nullptr, 0, nullptr, 1, &barrier);
            if (depth)
            {
                const VkClearDepthStencilValue zero{0.0f, 0};
                vkCmdClearDepthStencilImage(commands, handle, VK_IMAGE_LAYOUT_GENERAL, &zero, 1, &range);
            }
            else if (clearable)
            {
                const VkClearColorValue zero{};
                vkCmdClearColorImage(commands, handle, VK_IMAGE_LAYOUT_GENERAL, &zero, 1, &range);
            }
        });
    if (!ready)
        *error = "the texture could not be prepared";
    return ready;
}

// Returns null on failure without a message; Create checks the handles. It uses m_format, so a
// decoded texture gets views of its decoded format.
VkImageView VulkanTexture::MakeView(uint32_t level, uint32_t levels, VkImageAspectFlags aspects,
                                    VkComponentMapping swizzle)
{
    VkImageViewCreateInfo view = VulkanStruct<VkImageViewCreateInfo>(VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO);
    view.image = m_image;
    view.viewType = VK_IMAGE_VIEW_TYPE_2D;
    view.format = m_format;
    view.components = swizzle;
    view.subresourceRange = VkImageSubresourceRange{aspects, level, levels, 0, 1};
    VkImageView handle = VK_NULL_HANDLE;
    if (vkCreateImageView(m_context->GetDevice(), &view, nullptr, &handle) != VK_SUCCESS)
        return VK_NULL_HANDLE;
    return handle;
}

// Views go before the image and the image before its memory, as each depends on the next.
// Submitted work must no longer use them.
VulkanTexture::~VulkanTexture()
{
    const VkDevice device = m_context->GetDevice();
    // Needs no null test, since Vulkan ignores a null handle here; the list can hold one after a
    // failed Create.
    for (VkImageView view : m_attachmentViews)
        vkDestroyImageView(device, view, nullptr);
    if (m_sampledView != VK_NULL_HANDLE)
        vkDestroyImageView(device, m_sampledView, nullptr);
    if (m_image != VK_NULL_HANDLE)
        vkDestroyImage(device, m_image, nullptr);
    if (m_memory != VK_NULL_HANDLE)
        vkFreeMemory(device, m_memory, nullptr);
}

// Copies one aspect of one level between the image and a staging buffer, in the direction upload
// gives. For a native block format the region must start on a block and end on one or at the
// level's edge, as Vulkan requires.
bool VulkanTexture::Transfer(const MTLRegion& region, uint32_t level, VulkanMemoryBuffer* staging, uint32_t aspect,
                             bool upload)
{
    // Lets the context make this transfer fail before anything is recorded; callers treat it like
    // a failed copy.
    if (m_context->TakeTransferFailure())
        return false;
    // Row length and image height stay 0, which tells Vulkan that the buffer is tightly packed.
    // This is why the callers remove the pitch first.
    VkBufferImageCopy copy{};
    copy.imageSubresource = VkImageSubresourceLayers{aspect, level, 0, 1};
    copy.imageOffset = VkOffset3D{static_cast<int32_t>(region.origin.x), static_cast<int32_t>(region.origin.y), 0};
    copy.imageExtent = VkExtent3D{static_cast<uint32_t>(region.size.width), static_cast<uint32_t>(region.size.height), 1};
    const VkImage image = m_image;
    const VkBuffer buffer = staging->buffer;
    return m_context->RunNow(
        [=](VkCommandBuffer commands)
        {
            if (upload)
                vkCmdCopyBufferToImage(commands, buffer, image, VK_IMAGE_LAYOUT_GENERAL, 1, &copy);
            else
                vkCmdCopyImageToBuffer(commands, image, VK_IMAGE_LAYOUT_GENERAL, buffer, 1, &copy);
            // Orders the copy before whatever is submitted afterwards, such as a draw that samples
            // the new pixels.
            VulkanContext::FullBarrier(commands);
        });
}

// Size is the packed byte count and fill must write all of it. Since fill runs before this
// returns, the callers' closures may capture by reference.
bool VulkanTexture::Upload(const MTLRegion& region, uint32_t level, size_t size, uint32_t aspect,
                           const std::function<void(uint8_t*)>& fill)
{
    VulkanMemoryBuffer staging;
    if (!m_context->CreateHostBuffer(size, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, &staging))
        return false;
    fill(static_cast<uint8_t*>(staging.mapped));
    const bool copied = Transfer(region, level, &staging, aspect, true);
    // Freed whether or not the copy worked. Doing it at once relies on RunNow having finished with
    // the buffer.
    m_context->DestroyHostBuffer(&staging);
    return copied;
}

// The caller must destroy staging even on false: the buffer may exist although the copy failed. On
// true its mapped bytes hold the packed region.
bool VulkanTexture::Download(const MTLRegion& region, uint32_t level, size_t size, uint32_t aspect,
                             VulkanMemoryBuffer* staging)
{
    return m_context->CreateHostBuffer(size, VK_BUFFER_USAGE_TRANSFER_DST_BIT, staging) &&
           Transfer(region, level, staging, aspect, false);
}

namespace
{
// Rows of count bytes between a caller's pitch and a packed staging buffer.
void CopyRows(uint8_t* to, size_t toPitch, const uint8_t* from, size_t fromPitch, size_t rows, size_t count)
{
    for (size_t row = 0; row < rows; ++row)
        std::memcpy(to + row * toPitch, from + row * fromPitch, count);
}
} // namespace

// Writes the caller's rows into a region of one level. The pitch bytesPerRow is the caller's own
// and may exceed the packed row; the bytes between rows are not read.
bool VulkanTexture::Replace(const MTLRegion& region, uint32_t level, const uint8_t* bytes, size_t bytesPerRow)
{
    if (m_decoded)
        return ReplaceDecoded(region, level, bytes, bytesPerRow);
    const size_t block = m_info.blockSize;
    // Counts rows of blocks, rounding up: with 4-pixel blocks a 10x6 region has 2 rows and 3
    // columns. With a block size of 1 the numbers are those of the region.
    const size_t rows = (region.size.height + block - 1) / block;
    const size_t columns = (region.size.width + block - 1) / block;
    const size_t width = static_cast<size_t>(region.size.width);
    const size_t height = static_cast<size_t>(region.size.height);
    if (m_info.stencil)
    {
        // Metal's 8-byte depth-stencil texel: a float depth, the stencil byte, 3 bytes unused.
        auto depths = [&](uint8_t* out)
        {
            // Texels are 8 bytes apart in the source and 4 in the result. With a width of 4 and a
            // pitch of 32, texel (2, 1) is read at 32 + 16 = 48 and written at (4 + 2) * 4 = 24.
            for (size_t y = 0; y < height; ++y)
                for (size_t x = 0; x < width; ++x)
                    std::memcpy(out + (y * width + x) * 4, bytes + y * bytesPerRow + x * 8, 4);
        };
        auto stencils = [&](uint8_t* out)
        {
            // The stencil byte follows the float, hence the + 4; the same texel (2, 1) is read at
            // 52 and written at 6.
            for (size_t y = 0; y < height; ++y)
                for (size_t x = 0; x < width; ++x)
                    out[y * width + x] = bytes[y * bytesPerRow + x * 8 + 4];
        };
        // Vulkan copies depth and stencil separately, so this takes two uploads. If the second
        // fails, the depth has already been replaced.
        return Upload(region, level, width * height * 4, VK_IMAGE_ASPECT_DEPTH_BIT, depths) &&
               Upload(region, level, width * height, VK_IMAGE_ASPECT_STENCIL_BIT, stencils);
    }
    const size_t rowBytes = columns * m_info.blockBytes;
    return Upload(region, level, rows * rowBytes,
                  m_info.depth ? VK_IMAGE_ASPECT_DEPTH_BIT : VK_IMAGE_ASPECT_COLOR_BIT,
                  [&](uint8_t* out) { CopyRows(out, rowBytes, bytes, bytesPerRow, rows, rowBytes); });
}

// Decodes the region's blocks for the image and then stores the blocks themselves for Read. The
// origin must lie on a block boundary, and a size that is no multiple of 4 is meant for the
// level's edge.
bool VulkanTexture::ReplaceDecoded(const MTLRegion& region, uint32_t level, const uint8_t* bytes,
                                   size_t bytesPerRow)
{
    // Must agree with the pixel size of the decoded format the image was made with, or the copy
    // would misread the staging buffer.
    const uint32_t pixelBytes = EtcDecodedPixelBytes(m_descriptor.pixelFormat);
    const size_t width = static_cast<size_t>(region.size.width);
    const size_t height = static_cast<size_t>(region.size.height);
    const size_t columns = static_cast<size_t>((region.size.width + 3) / 4);
    const size_t rows = static_cast<size_t>((region.size.height + 3) / 4);
    auto decode = [&](uint8_t* out)
    {
        // Room for one 4x4 block at up to 4 bytes a pixel; the decoder's rows are 4 pixels apart.
        uint8_t pixels[16 * 4];
        for (size_t row = 0; row < rows; ++row)
        {
            for (size_t column = 0; column < columns; ++column)
            {
                DecodeEtcBlock(m_descriptor.pixelFormat,
                               bytes + row * bytesPerRow + column * m_info.blockBytes, pixels);
                // Blocks at the right and bottom edges reach past the level: only their inside is kept.
                for (size_t y = 0; y < 4 && row * 4 + y < height; ++y)
                {
                    // In a region 10 wide, column 2 keeps min(4, 10 - 8) = 2 pixels of each row.
                    // With a height of 6, the loop condition stops block row 1 after its first two
                    // pixel rows.
                    const size_t count = std::min<size_t>(4, width - column * 4);
                    std::memcpy(out + ((row * 4 + y) * width + column * 4) * pixelBytes,
                                pixels + y * 4 * pixelBytes, count * pixelBytes);
                }
            }
        }
    };
    // The stored blocks change only after the upload succeeded, so a failure leaves them as they
    // were.
    if (!Upload(region, level, width * height * pixelBytes, VK_IMAGE_ASPECT_COLOR_BIT, decode))
        return false;
    // getBytes answers the blocks the image now holds.
    const uint32_t levelWidth = std::max<uint32_t>(m_descriptor.width >> level, 1);
    // The pitch is that of the whole level, not of the region. In a level 10 wide a row holds 3
    // blocks, so an origin of (4, 4) starts 3 + 1 = 4 blocks in.
    const size_t blockRow = static_cast<size_t>((levelWidth + 3) / 4) * m_info.blockBytes;
    const size_t bx = static_cast<size_t>(region.origin.x / 4);
    const size_t by = static_cast<size_t>(region.origin.y / 4);
    CopyRows(m_blocks[level].data() + by * blockRow + bx * m_info.blockBytes, blockRow, bytes, bytesPerRow,
             rows, columns * m_info.blockBytes);
    return true;
}

// The reverse of Replace, with the caller's pitch again free to be larger than a packed row; the
// gaps between rows are left untouched.
bool VulkanTexture::Read(uint8_t* bytes, size_t bytesPerRow, const MTLRegion& region, uint32_t level)
{
    const size_t block = m_info.blockSize;
    const size_t rows = (region.size.height + block - 1) / block;
    const size_t columns = (region.size.width + block - 1) / block;
    const size_t rowBytes = columns * m_info.blockBytes;
    // Decoded pixels cannot be turned back into the same blocks, so the answer comes from the host
    // copy, with no work for the device.
    if (m_decoded)
    {
        const uint32_t levelWidth = std::max<uint32_t>(m_descriptor.width >> level, 1);
        const size_t blockRow = static_cast<size_t>((levelWidth + 3) / 4) * m_info.blockBytes;
        const uint8_t* from = m_blocks[level].data() + region.origin.y / 4 * blockRow + region.origin.x / 4 * m_info.blockBytes;
        CopyRows(bytes, bytesPerRow, from, blockRow, rows, rowBytes);
        return true;
    }
    const size_t width = static_cast<size_t>(region.size.width);
    const size_t height = static_cast<size_t>(region.size.height);
    // Everything is read before anything is written: a copy that fails leaves the bytes as they
    // were, never the staging memory's leftovers.
    if (m_info.stencil)
    {
        VulkanMemoryBuffer depth;
        VulkanMemoryBuffer stencil;
        // If the depth download fails the stencil one is not tried.
        const bool read = Download(region, level, width * height * 4, VK_IMAGE_ASPECT_DEPTH_BIT, &depth) &&
                          Download(region, level, width * height, VK_IMAGE_ASPECT_STENCIL_BIT, &stencil);
        if (read)
        {
            for (size_t y = 0; y < height; ++y)
            {
                for (size_t x = 0; x < width; ++x)
                {
                    uint8_t* texel = bytes + y * bytesPerRow + x * 8;
                    std::memcpy(texel, static_cast<uint8_t*>(depth.mapped) + (y * width + x) * 4, 4);
                    texel[4] = static_cast<uint8_t*>(stencil.mapped)[y * width + x];
                    // The unused bytes are zeroed so that equal texels compare equal.
                    std::memset(texel + 5, 0, 3);
                }
            }
        }
        // Runs on failure too, and may then be handed a buffer that was not created.
        m_context->DestroyHostBuffer(&depth);
        m_context->DestroyHostBuffer(&stencil);
        return read;
    }
    VulkanMemoryBuffer staging;
    // One staging buffer serves colour, depth without stencil and native blocks; the sizes count
    // blocks, so the three need no separate code.
    const bool read =
        Download(region, level, rows * rowBytes,
                 m_info.depth ? VK_IMAGE_ASPECT_DEPTH_BIT : VK_IMAGE_ASPECT_COLOR_BIT, &staging);
    if (read)
        CopyRows(bytes, bytesPerRow, static_cast<uint8_t*>(staging.mapped), rowBytes, rows, rowBytes);
    m_context->DestroyHostBuffer(&staging);
    return read;
}

// Checks the descriptor first and makes the object last, so a refusal leaves nothing to free. On
// null, *error holds the reason.
std::unique_ptr<VulkanSampler> VulkanSampler::Make(std::shared_ptr<VulkanContext> context,
                                                   const MTLSamplerDescriptor& d, std::string* error)
{
    const MTLSamplerAddressMode modes[3] = {d.sAddressMode, d.tAddressMode, d.rAddressMode};
    for (MTLSamplerAddressMode mode : modes)
    {
        // The comparison relies on clamp to zero being the last mode that ToVulkanAddressMode
        // maps. It keeps the sentinel of that function out of the create info.
        if (mode > MTLSamplerAddressModeClampToZero ||
            (mode == MTLSamplerAddressModeMirrorClampToEdge && !context->SupportsMirrorClampToEdge()))
        {
            *error = "address mode " + std::to_string(mode) + " is not supported";
            return nullptr;
        }
    }
    if (d.minFilter > MTLSamplerMinMagFilterLinear || d.magFilter > MTLSamplerMinMagFilterLinear ||
        d.mipFilter > MTLSamplerMipFilterLinear)
    {
        *error = "unknown filter";
        return nullptr;
    }
    VkSamplerCreateInfo info = VulkanStruct<VkSamplerCreateInfo>(VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO);
    info.magFilter = d.magFilter == MTLSamplerMinMagFilterLinear ? VK_FILTER_LINEAR : VK_FILTER_NEAREST;
    info.minFilter = d.minFilter == MTLSamplerMinMagFilterLinear ? VK_FILTER_LINEAR : VK_FILTER_NEAREST;
    info.mipmapMode = d.mipFilter == MTLSamplerMipFilterLinear ? VK_SAMPLER_MIPMAP_MODE_LINEAR
                                                               : VK_SAMPLER_MIPMAP_MODE_NEAREST;
    info.addressModeU = ToVulkanAddressMode(d.sAddressMode);
    info.addressModeV = ToVulkanAddressMode(d.tAddressMode);
    info.addressModeW = ToVulkanAddressMode(d.rAddressMode);
    // Metal's clamp to zero reads transparent black outside the texture.
    info.borderColor = VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK;
    info.minLod = d.lodMinClamp;
    // Vulkan requires the maximum to be no less than the minimum: with clamps of 3 and 1 both
    // become 3.
    info.maxLod = std::max(d.lodMinClamp, d.lodMaxClamp);
    if (d.mipFilter == MTLSamplerMipFilterNotMipmapped)
    {
        // Only level 0 is read, whatever the texture has.
        info.minLod = 0.0f;
        // A maximum of 0 would make each lookup count as magnification and leave the minification
        // filter unused. With 0.25 the level of detail can rise above 0, so that filter applies,
        // yet nearest mipmapping still rounds to level 0.
        info.maxLod = 0.25f;
    }
    const float maxAnisotropy = context->GetProperties().limits.maxSamplerAnisotropy;
    // Without the device feature the request is dropped rather than refused. Otherwise it is
    // limited to what the device offers: 16 on a device with a limit of 8 gives 8.
    if (d.maxAnisotropy > 1 && context->GetEnabledFeatures().samplerAnisotropy)
    {
        info.anisotropyEnable = VK_TRUE;
        info.maxAnisotropy = std::min(static_cast<float>(d.maxAnisotropy), maxAnisotropy);
    }
    // Vulkan allows pixel coordinates only with equal filters, nearest mipmapping, a level range
    // of 0 and no anisotropy. This step comes after the others because it overrides what they set.
    if (!d.normalizedCoordinates)
    {
        info.unnormalizedCoordinates = VK_TRUE;
        // With the level fixed at 0 a lookup counts as magnification, so that filter is the one to
        // keep.
        info.minFilter = info.magFilter;
        info.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
        info.minLod = 0.0f;
        info.maxLod = 0.0f;
        info.anisotropyEnable = VK_FALSE;
        // Of the modes that reach this point, edge and border clamping pass. The greater-than test
        // catches mirror clamp to edge, which Vulkan numbers after border. The third axis is not
        // tested, as Vulkan limits just the first two here.
        if (info.addressModeU > VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_BORDER ||
            info.addressModeU == VK_SAMPLER_ADDRESS_MODE_REPEAT ||
            info.addressModeU == VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT ||
            info.addressModeV == VK_SAMPLER_ADDRESS_MODE_REPEAT ||
            info.addressModeV == VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT ||
            info.addressModeV > VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_BORDER)
        {
            *error = "pixel coordinates need clamped address modes";
            return nullptr;
        }
    }
    std::unique_ptr<VulkanSampler> sampler(new VulkanSampler(context));
    if (vkCreateSampler(context->GetDevice(), &info, nullptr, &sampler->m_sampler) != VK_SUCCESS)
    {
        // Put back to null so that the destructor does not destroy a handle from a failed call.
        sampler->m_sampler = VK_NULL_HANDLE;
        *error = "the Vulkan sampler could not be made";
        return nullptr;
    }
    return sampler;
}

VulkanSampler::~VulkanSampler()
{
    if (m_sampler != VK_NULL_HANDLE)
        vkDestroySampler(m_context->GetDevice(), m_sampler, nullptr);
}
} // namespace host
