// Creature masks against creature masks at random offsets around each other: the word-wise
// test the physics step uses (whole 32-bit words of a pre-shifted copy, no shift in the loop)
// against the per-pixel test of the bitmap's Blit mode 5, on the same pairs in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Physics/Collision/CreatureSilhouette.h"
#include "Skurls/Physics/Collision/BitmapCollisionMask.h"
#include "Skurls/Physics/Collision/BitmapWordsOverlap.h"

namespace
{
constexpr int32_t kWidth = CreatureSilhouette::kWidth;
constexpr int32_t kHeight = CreatureSilhouette::kHeight;

struct Offset
{
    int32_t x, y;
};

struct Pairs
{
    Pairs() : source(kWidth, kHeight), base(kWidth, kHeight)
    {
        for (int32_t r = 0; r < kHeight; ++r)
            for (int32_t c = 0; c < kWidth; ++c)
                if (CreatureSilhouette::Contains(c, r))
                {
                    source.SetPixel(c, r, 1);
                    base.SetPixel(c, r, 1);
                }
        mask = std::make_unique<BitmapCollisionMask>(source, 0, 0, kWidth, kHeight, CreatureSilhouette::kHotX,
                                                     CreatureSilhouette::kHotY);
        // Offsets from just apart to fully over each other.
        std::mt19937 random(7);
        for (int i = 0; i < 1024; ++i)
            offsets.push_back({int32_t(random() % 49) - 24, int32_t(random() % 77) - 38});
        for (const Offset& o : offsets)
            if (Words(o) != Pixels(o))
            {
                std::fprintf(stderr, "the two tests disagree at %d, %d\n", o.x, o.y);
                std::abort();
            }
    }
    bool Words(const Offset& o) const
    {
        const int32_t s = o.x & 31;
        return BitmapWordsOverlap(mask->GetCopy(0), o.x - s, o.y, mask->GetCopy(s));
    }
    bool Pixels(const Offset& o)
    {
        return base.Blit(o.x, o.y, kWidth, kHeight, &mask->GetCopy(0), 0, 0, BitmapImage::kBlit_Test) != 0;
    }

    BitmapImage1 source;
    BitmapImage1 base;
    std::unique_ptr<BitmapCollisionMask> mask;
    std::vector<Offset> offsets;
};

Pairs& ThePairs()
{
    static Pairs pairs;
    return pairs;
}

void BM_BitmapWordsOverlap(benchmark::State& state)
{
    Pairs& pairs = ThePairs();
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(pairs.Words(pairs.offsets[i]));
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_BitmapWordsOverlap);

void BM_BlitTest(benchmark::State& state)
{
    Pairs& pairs = ThePairs();
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(pairs.Pixels(pairs.offsets[i]));
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_BlitTest);
} // namespace
