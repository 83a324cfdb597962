/*
 * Keeps Metal resources as zeroed heap memory and turns executed command buffers into log text,
 * with no GPU involved. Buffers and textures hold their bytes in ZeroedBytes blocks, while
 * samplers and pipelines are empty objects that merely exist. The Make calls for buffers and
 * textures construct the object first and then ask IsMade, because a failed allocation shows up as
 * a null pointer and not as an exception. Execute passes the command buffer to FormatCommandBuffer
 * and adds the text to m_log, which GetCallLog lends out.
 */
#include "metal/recording/RecordingBackend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "metal/MetalCallLog.h"
#include "metal/recording/RecordingFormat.h"

namespace host
{
namespace
{
// Zeroed memory that may be had or not: a length the machine cannot give answers null rather
// than ending the process.
struct ZeroedBytes
{
    // A length of 0 still asks for 1 byte, because calloc(0) may return null and that would read
    // as a failed allocation.
    explicit ZeroedBytes(size_t length)
        : bytes(static_cast<uint8_t*>(std::calloc(length != 0 ? length : 1, 1)))
    {
    }
    ~ZeroedBytes() { std::free(bytes); }
    // Copying is off because two owners of one pointer would free it twice.
    ZeroedBytes(const ZeroedBytes&) = delete;
    ZeroedBytes& operator=(const ZeroedBytes&) = delete;
    uint8_t* bytes;
};

class RecordingBuffer final : public MetalBufferImpl
{
public:
    explicit RecordingBuffer(size_t length) : m_bytes(length) {}
    bool IsMade() const { return m_bytes.bytes != nullptr; }
    void* Contents() override { return m_bytes.bytes; }

private:
    ZeroedBytes m_bytes;
};

// Level by level, rows of pixels or of blocks, as getBytes answers them.
class RecordingTexture final : public MetalTextureImpl
{
public:
    // Lays out one block of memory per mipmap level. The pixel format's info is copied into m_info
    // first, since Blocks reads it while the levels are being sized.
    explicit RecordingTexture(const MTLTextureDescriptor& descriptor)
        : m_info(*MTLPixelFormatGetInfo(descriptor.pixelFormat))
    {
        for (uint32_t level = 0; level < descriptor.mipmapLevelCount; ++level)
        {
            // Each level halves the size but never goes below 1: an 8 x 2 texture has a level 2 of
            // 2 x 1, as 2 >> 2 would give 0.
            const uint32_t width = std::max<uint32_t>(descriptor.width >> level, 1);
            const uint32_t height = std::max<uint32_t>(descriptor.height >> level, 1);
            // Sizes count whole blocks, rounded up. With 4-pixel blocks of 16 bytes, a width of 10
            // gives (10 + 3) / 4 = 3 blocks and rows of 48 bytes; with 1-pixel blocks this is
            // simply the pixel count.
            const size_t rowBytes = Blocks(width) * m_info.blockBytes;
            m_levels.push_back(std::make_unique<Level>(rowBytes, rowBytes * Blocks(height)));
        }
    }

    // One level without memory fails the whole texture, so Copy can use a level's pointer without
    // testing it.
    bool IsMade() const
    {
        return std::all_of(m_levels.begin(), m_levels.end(),
                           [](const std::unique_ptr<Level>& level) { return level->bytes.bytes != nullptr; });
    }

    bool Replace(const MTLRegion& region, uint32_t level, const uint8_t* bytes, size_t bytesPerRow) override
    {
        // The caller's rows are bytesPerRow apart, the level's rows rowBytes apart. Just count
        // bytes of a row are copied, so padding in the caller's rows is skipped.
        Copy(region, level, [&](uint8_t* texel, size_t row, size_t count)
             { std::memcpy(texel, bytes + row * bytesPerRow, count); });
        return true;
    }

    bool Read(uint8_t* bytes, size_t bytesPerRow, const MTLRegion& region, uint32_t level) override
    {
        // The same walk as Replace with the memcpy turned round; padding between the caller's rows
        // is left as it was.
        Copy(region, level, [&](uint8_t* texel, size_t row, size_t count)
             { std::memcpy(bytes + row * bytesPerRow, texel, count); });
        return true;
    }

private:
    struct Level
    {
        Level(size_t pitch, size_t length) : rowBytes(pitch), bytes(length) {}
        size_t rowBytes;
        ZeroedBytes bytes;
    };

    size_t Blocks(uint64_t pixels) const { return static_cast<size_t>((pixels + m_info.blockSize - 1) / m_info.blockSize); }

    // Calls step once per row of blocks with the address in the level, the row's index within the
    // region and the bytes to copy. Positions are turned from pixels into blocks: with 4-pixel
    // blocks, an origin of (4, 8) starts at block 1 of block row 2. Origins round down and sizes
    // round up, so an origin should lie on a block boundary. The level must exist and the region
    // must lie inside it.
    template <typename Step>
    void Copy(const MTLRegion& region, uint32_t level, Step step)
    {
        Level& l = *m_levels[level];
        const size_t x = static_cast<size_t>(region.origin.x / m_info.blockSize);
        const size_t y = static_cast<size_t>(region.origin.y / m_info.blockSize);
        const size_t rows = Blocks(region.size.height);
        const size_t count = Blocks(region.size.width) * m_info.blockBytes;
        for (size_t row = 0; row < rows; ++row)
            step(l.bytes.bytes + (y + row) * l.rowBytes + x * m_info.blockBytes, row, count);
    }

    MTLPixelFormatInfo m_info;
    std::vector<std::unique_ptr<Level>> m_levels;
};

class RecordingSampler final : public MetalSamplerImpl
{
};

class RecordingPipeline final : public MetalPipelineImpl
{
};

class RecordingBackend final : public MetalBackend
{
public:
    MTLBackendKind GetKind() const override { return MTLBackendKind::Recording; }
    std::string GetDeviceName() const override { return "Host Metal Recording Device"; }
    // A phone GPU's: 16384-pixel textures, and the 256 MiB buffers the smallest of them allows.
    MetalDeviceLimits GetLimits() const override { return MetalDeviceLimits{16384, uint64_t{256} << 20}; }
    // Writes to error on failure alone, so its content means nothing when a buffer comes back.
    std::unique_ptr<MetalBufferImpl> MakeBuffer(size_t length, std::string* error) override
    {
        auto buffer = std::make_unique<RecordingBuffer>(length);
        if (buffer->IsMade())
            return buffer;
        *error = "no memory for the buffer";
        return nullptr;
    }
    std::unique_ptr<MetalTextureImpl> MakeTexture(const MTLTextureDescriptor& descriptor,
                                                  std::string* error) override
    {
        auto texture = std::make_unique<RecordingTexture>(descriptor);
        if (texture->IsMade())
            return texture;
        *error = "no memory for the texture";
        return nullptr;
    }
    std::unique_ptr<MetalSamplerImpl> MakeSampler(const MTLSamplerDescriptor&, std::string*) override
    {
        return std::make_unique<RecordingSampler>();
    }
    std::unique_ptr<MetalPipelineImpl> MakePipeline(const MTLRenderPipelineDescriptor&, const MetalPipelineBindings&,
                                                    std::string*) override
    {
        return std::make_unique<RecordingPipeline>();
    }
    // The text is built here and now, so the log holds the state the buffer and its objects have
    // at this call; later changes do not reach it.
    bool Execute(MTLCommandBuffer& buffer) override
    {
        m_log.AddBlock(FormatCommandBuffer(buffer));
        return true;
    }
    bool RunsOnOwnThread() const override { return false; }
    // The log belongs to the back end, so the pointer is good for as long as the back end lives.
    MetalCallLog* GetCallLog() override { return &m_log; }

private:
    MetalCallLog m_log;
};
} // namespace

std::shared_ptr<MetalBackend> MakeRecordingBackend()
{
    return std::make_shared<RecordingBackend>();
}
} // namespace host
