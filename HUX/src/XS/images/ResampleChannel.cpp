#include "XS/images/ResampleChannel.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <numbers>

#include "XMath/XMathFunctions.h"

namespace
{
// Pixels a pass computes side by side.
constexpr uint32_t kLanes = 8;

struct Contribution
{
    uint32_t pixel; // source index along the pass
    double weight;
};

// The contributions of every destination index along one axis, stored flat: index i's list is
// items[first[i]] up to items[first[i + 1]].
struct ContributionTable
{
    std::unique_ptr<uint64_t[]> first;
    std::unique_ptr<Contribution[]> items;
};

double Sinc(double x)
{
    if (x == 0.0)
        return 1.0;
    const double px = std::numbers::pi * x;
    return XMath::Sin(px) / px;
}

// The source pixel a contribution index reads: reflected once at each edge (the left edge does
// not repeat pixel 0, the right one repeats the last pixel), then clamped, because a kernel
// wider than the whole row reaches past the reflection as well.
uint32_t SourcePixel(int64_t j, int64_t n)
{
    if (j < 0)
        j = -j;
    else if (j >= n)
        j = 2 * n - j - 1;
    if (j < 0)
        j = 0;
    else if (j >= n)
        j = n - 1;
    return static_cast<uint32_t>(j);
}

// Weights as computed, not normalised: a reduced level keeps the kernel's gain.
bool BuildContributions(uint32_t destinationSize, uint32_t sourceSize, double (*filter)(double),
                        double support, ContributionTable& table)
{
    const double scale = double(destinationSize) / double(sourceSize);
    const double width = scale < 1.0 ? support / scale : support;
    // A list spans floor(2 x width) + 1 indexes; two more absorb the rounding of its ends.
    const uint64_t perIndex = static_cast<uint64_t>(std::floor(2.0 * width)) + 3;
    const uint64_t capacity = perIndex * destinationSize;
    table.first.reset(new (std::nothrow) uint64_t[uint64_t(destinationSize) + 1]);
    table.items.reset(new (std::nothrow) Contribution[capacity]);
    if (table.first == nullptr || table.items == nullptr)
        return false;

    uint64_t count = 0;
    for (uint32_t i = 0; i < destinationSize; ++i)
    {
        table.first[i] = count;
        const double center = double(i) / scale;
        const int64_t left = static_cast<int64_t>(std::ceil(center - width));
        const int64_t right = static_cast<int64_t>(std::floor(center + width));
        for (int64_t j = left; j <= right && count < capacity; ++j)
        {
            const double weight =
                scale < 1.0 ? filter((center - double(j)) * scale) * scale : filter(center - double(j));
            table.items[count++] = {SourcePixel(j, sourceSize), weight};
        }
    }
    table.first[destinationSize] = count;
    return true;
}

uint8_t ClampToByte(double value)
{
    if (value <= 0.0)
        return 0;
    if (value >= 255.0)
        return 255;
    return static_cast<uint8_t>(value); // towards zero
}

// Lanes are the pixels one pass computes side by side: eight rows of the horizontal pass, eight
// columns of the vertical one. Each lane sums its own terms in contribution order, so the result
// is the same as one pixel at a time; eight running sums in registers just hide the latency of
// each addition. base + pixel x pixelStride + lane x laneStride is a lane's term.
template <class T>
void SumEightLanes(const ContributionTable& table, uint32_t i, const T* base, uint64_t pixelStride,
                   uint64_t laneStride, uint8_t (&out)[8])
{
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0, s5 = 0.0, s6 = 0.0, s7 = 0.0;
    for (uint64_t k = table.first[i]; k < table.first[i + 1]; ++k)
    {
        const double w = table.items[k].weight;
        const T* at = base + table.items[k].pixel * pixelStride;
        s0 += w * double(at[0]);
        s1 += w * double(at[laneStride]);
        s2 += w * double(at[2 * laneStride]);
        s3 += w * double(at[3 * laneStride]);
        s4 += w * double(at[4 * laneStride]);
        s5 += w * double(at[5 * laneStride]);
        s6 += w * double(at[6 * laneStride]);
        s7 += w * double(at[7 * laneStride]);
    }
    out[0] = ClampToByte(s0);
    out[1] = ClampToByte(s1);
    out[2] = ClampToByte(s2);
    out[3] = ClampToByte(s3);
    out[4] = ClampToByte(s4);
    out[5] = ClampToByte(s5);
    out[6] = ClampToByte(s6);
    out[7] = ClampToByte(s7);
}

template <class T>
uint8_t SumOneLane(const ContributionTable& table, uint32_t i, const T* base, uint64_t pixelStride)
{
    double sum = 0.0;
    for (uint64_t k = table.first[i]; k < table.first[i + 1]; ++k)
        sum += table.items[k].weight * double(base[table.items[k].pixel * pixelStride]);
    return ClampToByte(sum);
}
} // namespace

double HermiteFilter(double t)
{
    const double a = std::fabs(t);
    if (a < 1.0)
        return 2.0 * a * a * a - 3.0 * a * a + 1.0;
    return 0.0;
}

double Lanczos3Filter(double t)
{
    const double a = std::fabs(t);
    if (a >= 3.0)
        return 0.0;
    return Sinc(a) * Sinc(a / 3.0);
}

HRESULT ResampleChannel(const ImageChannelView& destination, const ImageChannelView& source, uint32_t filter)
{
    if (destination.width == 0 || destination.height == 0)
        return S_OK;
    if (source.width == 0 || source.height == 0)
        return E_INVALIDARG;

    double (*kernel)(double) = &HermiteFilter;
    double support = 1.0;
    if (filter == kResampleFilter_Lanczos3)
    {
        kernel = &Lanczos3Filter;
        support = 3.0;
    }
    else if (filter != kResampleFilter_Hermite)
    {
        std::fputs(" Assert failed: x\n", stderr);
    }

    const uint32_t dw = destination.width;
    const uint32_t dh = destination.height;
    const uint32_t sw = source.width;
    const uint32_t sh = source.height;

    ContributionTable columns;
    ContributionTable rows;
    std::unique_ptr<uint8_t[]> intermediate(new (std::nothrow) uint8_t[uint64_t(dw) * sh]);
    std::unique_ptr<double[]> lines(new (std::nothrow) double[uint64_t(sw) * kLanes]);
    if (intermediate == nullptr || lines == nullptr ||
        !BuildContributions(dw, sw, kernel, support, columns) ||
        !BuildContributions(dh, sh, kernel, support, rows))
        return E_OUTOFMEMORY;

    // Horizontal pass into the dw x sh intermediate image, eight source rows at a time, each
    // source byte converted once.
    for (uint32_t y0 = 0; y0 < sh; y0 += kLanes)
    {
        const uint32_t count = sh - y0 < kLanes ? sh - y0 : kLanes;
        for (uint32_t r = 0; r < count; ++r)
        {
            const uint8_t* row = source.pixels + uint64_t(y0 + r) * source.rowStride;
            double* line = lines.get() + uint64_t(r) * sw;
            for (uint32_t x = 0; x < sw; ++x)
                line[x] = double(row[uint64_t(x) * source.pixelStep]);
        }
        uint8_t* out = intermediate.get() + uint64_t(y0) * dw;
        for (uint32_t i = 0; i < dw; ++i)
        {
            if (count == kLanes)
            {
                uint8_t bytes[kLanes];
                SumEightLanes(columns, i, lines.get(), 1, sw, bytes);
                for (uint32_t r = 0; r < kLanes; ++r)
                    out[uint64_t(r) * dw + i] = bytes[r];
                continue;
            }
            for (uint32_t r = 0; r < count; ++r)
                out[uint64_t(r) * dw + i] = SumOneLane(columns, i, lines.get() + uint64_t(r) * sw, 1);
        }
    }

    // Vertical pass into the destination, eight columns at a time along each destination row.
    for (uint32_t i = 0; i < dh; ++i)
    {
        uint8_t* out = destination.pixels + uint64_t(i) * destination.rowStride;
        uint32_t x = 0;
        for (; x + kLanes <= dw; x += kLanes)
        {
            uint8_t bytes[kLanes];
            SumEightLanes(rows, i, intermediate.get() + x, dw, 1, bytes);
            for (uint32_t lane = 0; lane < kLanes; ++lane)
                out[uint64_t(x + lane) * destination.pixelStep] = bytes[lane];
        }
        for (; x < dw; ++x)
            out[uint64_t(x) * destination.pixelStep] = SumOneLane(rows, i, intermediate.get() + x, dw);
    }
    return S_OK;
}
