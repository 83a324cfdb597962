// The bake's per-pixel conversions over the whole 8192 x 4096 bake image against a plain copy of
// it: the land-info conversion (land-info bytes and the collision plane), the game bake's tile
// build with each tile's mip levels (at the game's land texture scale, 0.5), and the file bake's
// full-resolution build (blocks, no textures, so no mips).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "WorldSystem/Bake/LandInfoMap.h"
#include "WorldSystem/Bake/LandTileSet.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
constexpr size_t kImageBytes = size_t(LandInfoMap::kWidth) * LandInfoMap::kHeight * 4;

// Land over the lower half, partly see-through at its edge.
void FillImage(uint8_t* image)
{
    for (uint32_t row = 0; row < LandInfoMap::kHeight; ++row)
    {
        uint8_t* p = image + size_t(row) * LandInfoMap::kWidth * 4;
        const uint8_t alpha = row < 2000 ? 0 : row < 2100 ? uint8_t(row - 1845) : 255;
        for (uint32_t x = 0; x < LandInfoMap::kWidth; ++x, p += 4)
        {
            p[0] = uint8_t(x);
            p[1] = uint8_t(row);
            p[2] = uint8_t(x ^ row);
            p[3] = alpha;
        }
    }
}

void BM_CopyImage(benchmark::State& state)
{
    std::vector<uint8_t> from(kImageBytes), to(kImageBytes);
    FillImage(from.data());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), kImageBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyImage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ConvertLandInfo(benchmark::State& state)
{
    WS_System world;
    WS_Baker baker(&world);
    FillImage(baker.GetBakeImage());
    for (auto _ : state)
    {
        baker.ConvertLandInfo();
        benchmark::DoNotOptimize(baker.GetLandInfo().GetData());
    }
}
BENCHMARK(BM_ConvertLandInfo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Blocks into a sink, with the tile's nine mip levels made as the texture upload makes them.
void BM_BuildTiles(benchmark::State& state)
{
    const float scale = state.range(0) == 1 ? 1.0f : 0.5f;
    std::vector<uint8_t> image(kImageBytes);
    FillImage(image.data());
    LandInfoMap info;
    LandTileSet set;
    set.SetJob(BakeJob{8192, 4096, 0, 2, BakeJob::kTiles});
    uint64_t levelBytes = 0;
    for (auto _ : state)
    {
        set.SizeGrid(2, uint32_t(8192 * scale), uint32_t(4096 * scale), 512);
        set.BuildTiles(image.data(), info, nullptr, scale);
        // No device here: the mip levels of a tile's worth of texels for each non-empty tile.
        const uint32_t textures = state.range(0) == 1 ? 0 : set.GetTotalBlockBytes() / LandTileSet::kBlockBytes;
        for (uint32_t i = 0; i < textures; ++i)
            LandTileSet::MakeMipLevels(image.data(), [&](uint32_t, uint32_t size, const uint8_t* made) {
                levelBytes += size_t(size) * size * 4 + made[0];
            });
        benchmark::DoNotOptimize(levelBytes);
    }
}
BENCHMARK(BM_BuildTiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
} // namespace
