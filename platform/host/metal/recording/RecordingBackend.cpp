#include "metal/recording/RecordingBackend.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "metal/MetalCallLog.h"
#include "metal/recording/RecordingFormat.h"

namespace host
{
namespace
{
class RecordingBuffer final : public MetalBufferImpl
{
public:
    explicit RecordingBuffer(size_t length) : m_bytes(length, 0) {}
    void* Contents() override { return m_bytes.data(); }

private:
    std::vector<uint8_t> m_bytes;
};

// Level by level, rows of pixels or of blocks, as getBytes answers them.
class RecordingTexture final : public MetalTextureImpl
{
public:
    explicit RecordingTexture(const MTLTextureDescriptor& descriptor)
        : m_info(*MTLPixelFormatGetInfo(descriptor.pixelFormat))
    {
        for (uint32_t level = 0; level < descriptor.mipmapLevelCount; ++level)
        {
            const uint32_t width = std::max<uint32_t>(descriptor.width >> level, 1);
            const uint32_t height = std::max<uint32_t>(descriptor.height >> level, 1);
            Level l;
            l.rowBytes = Blocks(width) * m_info.blockBytes;
            l.bytes.assign(l.rowBytes * Blocks(height), 0);
            m_levels.push_back(std::move(l));
        }
    }

    void Replace(const MTLRegion& region, uint32_t level, const uint8_t* bytes, size_t bytesPerRow) override
    {
        Copy(region, level, [&](uint8_t* texel, size_t row, size_t count)
             { std::memcpy(texel, bytes + row * bytesPerRow, count); });
    }

    void Read(uint8_t* bytes, size_t bytesPerRow, const MTLRegion& region, uint32_t level) override
    {
        Copy(region, level, [&](uint8_t* texel, size_t row, size_t count)
             { std::memcpy(bytes + row * bytesPerRow, texel, count); });
    }

private:
    struct Level
    {
        size_t rowBytes = 0;
        std::vector<uint8_t> bytes;
    };

    size_t Blocks(uint64_t pixels) const { return static_cast<size_t>((pixels + m_info.blockSize - 1) / m_info.blockSize); }

    template <typename Step>
    void Copy(const MTLRegion& region, uint32_t level, Step step)
    {
        Level& l = m_levels[level];
        const size_t x = static_cast<size_t>(region.origin.x / m_info.blockSize);
        const size_t y = static_cast<size_t>(region.origin.y / m_info.blockSize);
        const size_t rows = Blocks(region.size.height);
        const size_t count = Blocks(region.size.width) * m_info.blockBytes;
        for (size_t row = 0; row < rows; ++row)
            step(l.bytes.data() + (y + row) * l.rowBytes + x * m_info.blockBytes, row, count);
    }

    MTLPixelFormatInfo m_info;
    std::vector<Level> m_levels;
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
    std::unique_ptr<MetalBufferImpl> MakeBuffer(size_t length, std::string*) override
    {
        return std::make_unique<RecordingBuffer>(length);
    }
    std::unique_ptr<MetalTextureImpl> MakeTexture(const MTLTextureDescriptor& descriptor, std::string*) override
    {
        return std::make_unique<RecordingTexture>(descriptor);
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
    bool Execute(MTLCommandBuffer& buffer) override
    {
        m_log.AddBlock(FormatCommandBuffer(buffer));
        return true;
    }
    bool RunsOnOwnThread() const override { return false; }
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
