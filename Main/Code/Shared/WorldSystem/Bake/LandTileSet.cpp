/*
 * Cuts one land layer into square tiles and moves them between three forms: the baked image, Metal
 * textures and a record in a baked world stream. BuildLayerTiles and WriteLayerTiles share
 * BuildTiles, which packs colour, opacity and land info into the texels; ReadLayerTiles reverses
 * the writing and restores part of the land info from the alpha bytes. The job decides the grid
 * size, so it is set beforehand; when reading, an empty job leaves the size to the record's
 * header. These three begin with Reset, which drops textures and geometry, so BuildGeometry has to
 * follow them.
 */
#include "WorldSystem/Bake/LandTileSet.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "WorldSystem/Bake/LandInfoMap.h"
#include "WorldSystem/Bake/WS_BakeStream.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalKeys.h"
#include "XRender/metal/HMetalTexture.h"
#include "metal/MTLTexture.h"

namespace
{
constexpr uint32_t kEngineFormatRGBA8 = 29;
constexpr uint32_t kMipLevels = 10; // 512 down to 1
// Lies outside the levels 0 to 7, so it can mark an alpha that gives no opacity; it is not itself
// written to a texel.
constexpr uint8_t kTransparent = 0xFF;

// The opacity level of each image alpha, kTransparent where the texel's alpha becomes 0:
// o = a / 255, above 0.95 level 7, from 0.4 trunc(o x o x 7), below 0.4 nothing.
const std::array<uint8_t, 256>& OpacityLevels()
{
    static const std::array<uint8_t, 256> levels = [] {
        std::array<uint8_t, 256> table{};
        for (uint32_t a = 0; a < 256; ++a)
        {
            const float o = float(a) / 255.0f;
            // At o = 0.4 the square already gives 1.12, so the last branch yields 1 to 6 and a
            // visible pixel does not get level 0. Alpha 200 gives 0.784 x 0.784 x 7 = 4.3, stored
            // as 4.
            if (a == 0 || o < 0.4f)
                table[a] = kTransparent;
            else if (o > 0.95f)
                table[a] = 7;
            else
                table[a] = uint8_t(o * o * 7.0f);
        }
        return table;
    }();
    return levels;
}

// Source pixel of a texel: trunc(t / s), or past the end when the scale reaches beyond it.
uint32_t SourceOf(uint32_t texel, float scale, uint32_t limit)
{
    const float source = float(texel) / scale;
    // The range is tested as float before the cast, because converting a float too large for
    // uint32_t is undefined. A scale of 0 gives infinity or NaN and so ends at limit too. Scale 2
    // takes texels 4 and 5 to pixel 2.
    return source >= 0.0f && source < float(limit) ? uint32_t(source) : limit;
}
} // namespace

LandTileSet::LandTileSet(std::function<void()> keepAlive) : m_keepAlive(std::move(keepAlive)) {}

LandTileSet::~LandTileSet()
{
    // The tiles hold plain texture pointers, so destroying the grid alone would leak the textures.
    ReleaseTiles();
}

// Keeps the job and the tile buffer: the callers read the job's size right after this, and the
// buffer is reused by the next build or read.
void LandTileSet::Reset()
{
    ReleaseTiles();
    m_totalBytes = 0;
    m_bytesPerTexel = kBytesPerTexel;
}

bool LandTileSet::SizeGrid(int32_t, uint32_t width, uint32_t height, uint32_t tileSize)
{
    // Size drops the old tiles without touching their textures, so these must be released first.
    ReleaseTiles();
    m_grid.Size(width, height, tileSize);
    return true;
}

void LandTileSet::ReleaseTiles()
{
    for (uint32_t i = 0; i < m_grid.GetTileCount(); ++i)
    {
        LandTile& tile = m_grid.GetTile(i);
        if (tile.texture != nullptr)
            HMetalDevice::GetInstance()->ReleaseTexture(tile.texture);
        // Leaves no pointer behind to a texture that has been released.
        tile = LandTile{};
    }
    m_grid.Clear();
    m_grid.GetLayerGeometry().ReleaseGeometry();
}

// A linear search that answers the first match. Asking for -1 would give the first empty tile, so
// callers pass block numbers from 0 up.
LandTile* LandTileSet::FindTileByDataIndex(int32_t dataIndex)
{
    for (uint32_t i = 0; i < m_grid.GetTileCount(); ++i)
        if (m_grid.GetTile(i).dataIndex == dataIndex)
            return &m_grid.GetTile(i);
    return nullptr;
}

bool LandTileSet::BuildLayerTiles(const uint8_t* image, LandInfoMap& landInfo)
{
    Reset();
    const float scale = WS_System::GetLandTextureScale();
    // The grid is measured in texels, the job in land pixels: 8192 x 4096 at scale 0.5 needs 4096
    // x 2048 texels, which is 8 x 4 tiles.
    const bool sized = SizeGrid(GetLayer(), uint32_t(float(m_job.width) * scale),
                                uint32_t(float(m_job.height) * scale), kTileSize);
    BuildTiles(image, landInfo, nullptr, scale);
    return sized;
}

// Fills one tile at a time in the shared buffer, then either writes it to the stream or, when
// stream is null, makes its texture. The image must have the land info map's width and height at 4
// bytes per pixel, and the map's building, indestructible and solid bits must already be set,
// because they are copied into the alpha bytes.
bool LandTileSet::BuildTiles(const uint8_t* image, LandInfoMap& landInfo, IXSequentialStream* stream, float scale)
{
    if (!m_buffer)
        m_buffer.reset(new uint8_t[kBlockBytes]);
    const std::array<uint8_t, 256>& levels = OpacityLevels();
    const uint32_t width = landInfo.GetWidth();
    const uint32_t height = landInfo.GetHeight();
    const bool foreground = GetLayer() == 3;
    std::vector<uint32_t> columns(kTileSize);
    m_totalBytes = 0;
    int32_t nextDataIndex = 0;
    uint32_t rowCounter = 0;
    bool written = true;
    for (uint32_t k = 0; k < m_grid.GetRows(); ++k)
    {
        for (uint32_t l = 0; l < m_grid.GetColumns(); ++l)
        {
            // Texels off the map or under a clear pixel are skipped below, so without this they
            // would show the tile before.
            std::memset(m_buffer.get(), 0, kBlockBytes);
            uint32_t opaque = 0;
            // The source columns are the same for each row of the tile, so the divisions are done
            // once here.
            for (uint32_t e = 0; e < kTileSize; ++e)
                columns[e] = SourceOf(kTileSize * l + e, scale, width);
            for (uint32_t c = 0; c < kTileSize; ++c)
            {
                // The count runs on across tiles, so the callback comes at a steady number of rows
                // and also covers rows that are skipped.
                if (++rowCounter >= kKeepAliveRows)
                {
                    if (m_keepAlive)
                        m_keepAlive();
                    rowCounter = 0;
                }
                const uint32_t y = SourceOf(kTileSize * k + c, scale, height);
                if (y >= height)
                    continue;
                // The image is stored upside down relative to the map: with a height of 4096, map
                // row 0 reads image row 4095.
                const uint8_t* imageRow = image + size_t(height - 1 - y) * width * 4;
                // A tile reads a short piece of each image row, bottom up: ask for the next
                // row's piece while this one is converted.
                const uint32_t nextY = SourceOf(kTileSize * k + c + 1, scale, height);
                if (nextY < height && columns[0] < width)
                {
                    const uint8_t* next = image + (size_t(height - 1 - nextY) * width + columns[0]) * 4;
                    for (uint32_t at = 0; at < kTileSize * 4 / scale && at < 4096; at += 64)
                        __builtin_prefetch(next + at);
                }
                uint8_t* infoRow = landInfo.GetData() + size_t(y) * width;
                uint8_t* texel = m_buffer.get() + size_t(c) * kTileSize * 4;
                for (uint32_t e = 0; e < kTileSize; ++e, texel += 4)
                {
                    const uint32_t x = columns[e];
                    if (x >= width)
                        continue;
                    const uint8_t* pixel = imageRow + size_t(x) * 4;
                    if (pixel[3] == 0)
                        continue;
                    const uint8_t level = levels[pixel[3]];
                    texel[0] = pixel[0];
                    texel[1] = pixel[1];
                    texel[2] = pixel[2];
                    // A faint pixel keeps its colour under a clear alpha, so filtering at the
                    // land's edge blends towards the land's own colour rather than black.
                    if (level == kTransparent)
                        continue;
                    // The level takes the low three bits and the land info the upper ones: a solid
                    // pixel of building 2 (0x90) at level 4 becomes 0x94.
                    const uint8_t alpha = uint8_t(infoRow[x] | level);
                    if (foreground && level != 0)
                        infoRow[x] |= LandInfoMap::kForeground;
                    texel[3] = alpha;
                    if (alpha != 0)
                        ++opaque;
                }
            }
            LandTile& tile = m_grid.GetTile(k * m_grid.GetColumns() + l);
            tile.opaqueCount = opaque;
            if (opaque == 0)
                continue;
            // Block numbers skip empty tiles: if the second of four tiles is empty, the four get
            // 0, -1, 1 and 2. Blocks are written in this same order, so a block's place in the
            // stream is its number.
            tile.dataIndex = nextDataIndex++;
            // Write stands before the && so that it still runs after an earlier failure, while
            // written remembers that failure.
            if (stream != nullptr)
                written = WS_BakeStream::Write(stream, m_buffer.get(), kBlockBytes) && written;
            else
                tile.texture = CreateTileTexture(m_buffer.get(), tile.dataIndex);
            m_totalBytes += kBlockBytes;
        }
    }
    return written;
}

void LandTileSet::MakeMipLevel(const uint8_t* source, uint32_t size, uint8_t* destination)
{
    const uint32_t half = size / 2;
    const size_t row = size_t(size) * 4;
    for (uint32_t j = 0; j < half; ++j)
    {
        for (uint32_t i = 0; i < half; ++i)
        {
            const uint8_t* a = source + size_t(2 * j) * row + size_t(2 * i) * 4;
            const uint8_t* b = a + 4;
            const uint8_t* c = a + row;
            const uint8_t* d = c + 4;
            uint8_t* out = destination + (size_t(j) * half + i) * 4;
            for (int n = 0; n < 3; ++n)
                out[n] = uint8_t((uint32_t(a[n]) + b[n] + c[n] + d[n]) / 4);
            // Only the level may be averaged; the flag bits are joined instead. Alphas 0x87, 0x87,
            // 0x05 and 0x00 give level 19 / 4 = 4 and flag 0x80, so 0x84. A plain average would
            // give 0x44, which loses solid and reads as indestructible.
            const uint32_t opacity = (uint32_t(a[3] & 7) + (b[3] & 7) + (c[3] & 7) + (d[3] & 7)) / 4;
            out[3] = uint8_t(opacity | ((a[3] | b[3] | c[3] | d[3]) & 0xF8));
        }
    }
}

HMetalTexture* LandTileSet::CreateTileTexture(const uint8_t* texels, int32_t dataIndex)
{
    TextureDesc desc;
    desc.textureType = 2;
    desc.pixelFormat = kEngineFormatRGBA8;
    desc.storageMode = 0;
    desc.usage = 1;
    desc.width = kTileSize;
    desc.height = kTileSize;
    desc.mipmapped = 1;
    HMetalTexture* texture = HMetalDevice::GetInstance()->CreateTexture(nullptr, desc);
    if (texture == nullptr)
        return nullptr;
    if (const auto& metal = texture->GetMTLTexture())
        metal->setLabel(dataIndex == 0 ? std::string("LandTile")
                                       : std::string("LandTile") + char('0' + dataIndex));
    // Level 0 is the tile itself; MakeMipLevels hands over only the smaller levels.
    texture->ReplaceBytes(HMetalRegion{0, 0, kTileSize, kTileSize}, 0, texels, size_t(kTileSize) * 4);
    MakeMipLevels(texels, [texture](uint32_t level, uint32_t size, const uint8_t* made) {
        texture->ReplaceBytes(HMetalRegion{0, 0, size, size}, level, made, size_t(size) * 4);
    });
    return texture;
}

void LandTileSet::MakeMipLevels(const uint8_t* texels,
                                const std::function<void(uint32_t level, uint32_t size, const uint8_t* texels)>& made)
{
    // Two buffers in turn: each level is read from the one the level above was written to.
    std::vector<uint8_t> buffers[2] = {std::vector<uint8_t>(kBlockBytes / 4), std::vector<uint8_t>(kBlockBytes / 16)};
    const uint8_t* above = texels;
    for (uint32_t n = 1, size = kTileSize; n < kMipLevels; ++n)
    {
        // Odd levels use the first buffer, sized for level 1, and even levels the second, sized
        // for level 2. Later levels are smaller, so they fit.
        uint8_t* level = buffers[(n - 1) % 2].data();
        MakeMipLevel(above, size, level);
        size /= 2;
        // The callback must use or copy the bytes before it returns, because the buffer is
        // overwritten two levels later.
        made(n, size, level);
        above = level;
    }
}

// The length depends only on the grid's size, not on what the tiles hold, which lets
// WriteLayerTiles write the section twice in the same place.
bool LandTileSet::WriteGridSection(IXSequentialStream* stream) const
{
    const uint32_t header[6] = {1, m_grid.GetTileSize(), m_grid.GetWidth(), m_grid.GetHeight(),
                                m_grid.GetColumns(), m_grid.GetRows()};
    if (!WS_BakeStream::Write(stream, header, sizeof(header)))
        return false;
    std::vector<uint32_t> table;
    table.reserve(size_t(m_grid.GetTileCount()) * 2);
    for (uint32_t c = 0; c < m_grid.GetColumns(); ++c)
        for (uint32_t r = 0; r < m_grid.GetRows(); ++r)
        {
            // The table runs down each column while the tiles are stored by row: with 16 columns,
            // the second entry is tile 16. ReadGridSection walks it in the same order.
            const LandTile& tile = m_grid.GetTile(c + r * m_grid.GetColumns());
            table.push_back(uint32_t(tile.dataIndex));
            table.push_back(tile.opaqueCount);
        }
    return WS_BakeStream::Write(stream, table.data(), uint32_t(table.size() * sizeof(uint32_t)));
}

bool LandTileSet::WriteLayerTiles(IXStream* stream, const uint8_t* image, LandInfoMap& landInfo)
{
    Reset();
    const bool sized = SizeGrid(GetLayer(), m_job.width, m_job.height, kTileSize);
    uint32_t start = 0;
    // This first section only reserves space, since block numbers and opaque counts are not known
    // until BuildTiles has run. The start is remembered because the record need not begin at the
    // stream's beginning.
    if (stream == nullptr || FAILED(stream->Seek(0, kXSeek_Current, &start)) || !WriteGridSection(stream))
        return false;
    const uint32_t blockHeader[3] = {1, m_bytesPerTexel, kTileSize};
    // The 0 holds the place of the total byte count. Together with the three header words it forms
    // the four words that ReadLayerTiles reads at once.
    if (!WS_BakeStream::Write(stream, blockHeader, sizeof(blockHeader)) || !WS_BakeStream::WriteU32(stream, 0))
        return false;
    // Stored tiles have one texel per land pixel, whatever the current texture scale, and
    // RebuildLandInfo depends on that.
    if (!BuildTiles(image, landInfo, stream, 1.0f))
        return false;
    uint32_t end = 0;
    // Goes back to fill in the real table and total, then returns to the end so that whatever is
    // written next follows the last block.
    if (FAILED(stream->Seek(0, kXSeek_Current, &end)) || FAILED(stream->Seek(int32_t(start), kXSeek_Start, nullptr)) ||
        !WriteGridSection(stream) || !WS_BakeStream::Write(stream, blockHeader, sizeof(blockHeader)) ||
        !WS_BakeStream::WriteU32(stream, m_totalBytes) || FAILED(stream->Seek(int32_t(end), kXSeek_Start, nullptr)))
        return false;
    return sized;
}

bool LandTileSet::ReadGridSection(IXSequentialStream* stream)
{
    uint32_t header[6] = {};
    if (!WS_BakeStream::Read(stream, header, sizeof(header)))
        return false;
    const uint32_t tileSize = header[1], width = header[2], height = header[3];
    // Held in 64 bits so that the products below cannot wrap: 8388609 columns x 512 would become
    // 512 in 32 bits and match a width of 512.
    const uint64_t columns = header[4], rows = header[5];
    if (tileSize != kTileSize || width != columns * kTileSize || height != rows * kTileSize || width > kMaxWidth ||
        height > kMaxHeight)
        return false;
    if (m_job.width != 0 || m_job.height != 0)
    {
        // A record with a job describes the grid its job sizes; the table must be that grid.
        if (columns != m_grid.GetColumns() || rows != m_grid.GetRows())
            return false;
    }
    else
    {
        m_grid.Size(width, height, kTileSize);
    }
    // The size limits above also bound this allocation, so they have to come before it.
    std::vector<int32_t> table(size_t(columns * rows) * 2);
    if (!WS_BakeStream::Read(stream, table.data(), uint32_t(table.size() * sizeof(int32_t))))
        return false;
    const int32_t tileCount = int32_t(m_grid.GetTileCount());
    size_t entry = 0;
    for (uint32_t c = 0; c < columns; ++c)
        for (uint32_t r = 0; r < rows; ++r, entry += 2)
        {
            const int32_t dataIndex = table[entry];
            // A number is either -1 for an empty tile or below the tile count, since there cannot
            // be more blocks than tiles.
            if (dataIndex < -1 || dataIndex >= tileCount)
                return false;
            LandTile& tile = m_grid.GetTile(c + r * uint32_t(columns));
            tile.dataIndex = dataIndex;
            tile.opaqueCount = uint32_t(table[entry + 1]);
        }
    return true;
}

// Takes back from the alpha bytes what BuildTiles packed into them: the building index from layer
// 1, solid and indestructible from layer 2. Fields of clear texels are set to 0, but a tile
// without a block is not visited and leaves the map as it was.
void LandTileSet::RebuildLandInfo(const LandTile& tile, const uint8_t* texels, LandInfoMap& landInfo) const
{
    const int32_t layer = GetLayer();
    if (layer != 1 && layer != 2)
        return;
    // Tile 17 in a grid of 16 columns is column 1, row 1, so its corner is at (512, 512). SetField
    // does not check the range, so the grid must fit on the map.
    const uint32_t x0 = kTileSize * (tile.index % m_grid.GetColumns());
    const uint32_t y0 = kTileSize * (tile.index / m_grid.GetColumns());
    for (uint32_t v = 0; v < kTileSize; ++v)
    {
        const uint8_t* texel = texels + size_t(v) * kTileSize * 4;
        for (uint32_t u = 0; u < kTileSize; ++u, texel += 4)
        {
            const uint8_t alpha = texel[3];
            if (layer == 1)
            {
                // Alpha 0xAC holds level 4 in its low bits and building 5 above them: (0xAC >> 3)
                // & 7 = 5.
                landInfo.SetField(x0 + u, y0 + v, 0, (alpha >> 3) & 7u);
            }
            else
            {
                landInfo.SetField(x0 + u, y0 + v, 2, alpha & 0x80u);
                landInfo.SetField(x0 + u, y0 + v, 1, alpha & 0x40u);
            }
        }
    }
}

bool LandTileSet::ReadLayerTiles(IXSequentialStream* stream, LandInfoMap& landInfo)
{
    Reset();
    const bool hasJob = m_job.width != 0 || m_job.height != 0;
    // The job comes from the file as well: only a grid on the map is sized.
    if (hasJob && (m_job.layerKey < 1 || m_job.layerKey > 3 || m_job.width > kMaxWidth || m_job.height > kMaxHeight))
        return false;
    // With an empty job this gives a grid without tiles, and ReadGridSection then sizes it from
    // the header.
    SizeGrid(GetLayer(), m_job.width, m_job.height, kTileSize);
    bool read = stream != nullptr && ReadGridSection(stream);
    uint32_t blockHeader[4] = {};
    read = read && WS_BakeStream::Read(stream, blockHeader, sizeof(blockHeader));
    const uint32_t bytesPerTexel = blockHeader[1], tileSize = blockHeader[2], total = blockHeader[3];
    // The total must be whole blocks and no more than one per tile, which also bounds the loop
    // below.
    read = read && bytesPerTexel == kBytesPerTexel && tileSize == kTileSize && total % kBlockBytes == 0 &&
           total / kBlockBytes <= m_grid.GetTileCount();
    if (!m_buffer)
        m_buffer.reset(new uint8_t[kBlockBytes]);
    for (uint32_t i = 0; read && i < total / kBlockBytes; ++i)
    {
        read = WS_BakeStream::Read(stream, m_buffer.get(), kBlockBytes);
        LandTile* tile = read ? FindTileByDataIndex(int32_t(i)) : nullptr;
        // A block that no tile claims has still been read, so the stream stays in step for the
        // next one. After a failed read the loop condition ends the loop.
        if (tile == nullptr)
            continue;
        tile->texture = CreateTileTexture(m_buffer.get(), tile->dataIndex);
        RebuildLandInfo(*tile, m_buffer.get(), landInfo);
    }
    if (!read)
    {
        // Releases the textures made before the failure, so the caller is left with an empty set
        // and not half a layer.
        Reset();
        return false;
    }
    m_totalBytes = total;
    return true;
}

float LandTileSet::GetTexelsPerLandPixel() const
{
    // A grid 4096 wide for a job 8192 wide gives 0.5. Without a job the answer is 1, matching the
    // scale at which tiles are stored.
    return m_job.width != 0 && m_grid.GetWidth() != 0 ? float(m_grid.GetWidth()) / float(m_job.width) : 1.0f;
}

void LandTileSet::BuildGeometry(const LandTileSet* background)
{
    // Only the middle layer is built against the background's grid; other layers pass null even
    // when a background is given.
    m_grid.GetLayerGeometry().Build(m_grid, GetLayer(), GetTexelsPerLandPixel(),
                                    background != nullptr && GetLayer() == 2 ? &background->GetGrid() : nullptr);
}
