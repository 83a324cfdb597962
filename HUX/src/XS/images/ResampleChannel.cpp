#include "XS/images/ResampleChannel.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <numbers>

#include "XMath/XMathFunctions.h"
// Processors with four-double registers are found at run time, on the one family that may have
// them; every other build sums pairs only.
#if defined(__x86_64__)
#define HUX_RESAMPLE_WIDE 1
#include <immintrin.h>
#endif

namespace
{
// Pixels a pass computes side by side.
constexpr uint32_t kLanes = 8;

// Two doubles in one register: plain IEEE products and sums lane by lane, so a lane's result
// is the one the scalar code gives.
typedef double Double2 __attribute__((vector_size(16)));

struct Contribution
{
    uint32_t pixel; // source index along the pass
    double weight;
};

constexpr uint32_t kNoRun = UINT32_MAX;

// The contributions of every destination index along one axis, stored flat: index i's list is
// items[first[i]] up to items[first[i + 1]]; pairs holds each weight twice, for the passes that
// work on two doubles at a time. run[i] is the first source index when list i reads consecutive
// ones (kNoRun otherwise); sameWeights[i] tells that list i has list i - 1's weights, bit for
// bit, as every list away from the edges of a halving has.
struct ContributionTable
{
    std::unique_ptr<uint64_t[]> first;
    std::unique_ptr<Contribution[]> items;
    std::unique_ptr<Double2[]> pairs;
    std::unique_ptr<uint32_t[]> run;
    std::unique_ptr<uint8_t[]> sameWeights;
};

// Fills run and sameWeights for list i, whose items are in place.
void DescribeList(ContributionTable& table, uint32_t i)
{
    const uint64_t begin = table.first[i];
    const uint64_t end = table.first[i + 1];
    uint32_t run = begin < end ? table.items[begin].pixel : kNoRun;
    for (uint64_t k = begin + 1; k < end && run != kNoRun; ++k)
        if (table.items[k].pixel != table.items[k - 1].pixel + 1)
            run = kNoRun;
    table.run[i] = run;

    bool same = i > 0 && end - begin == begin - table.first[i - 1];
    const uint64_t previous = i > 0 ? table.first[i - 1] : 0;
    for (uint64_t k = 0; same && begin + k < end; ++k)
        same = std::memcmp(&table.items[begin + k].weight, &table.items[previous + k].weight, sizeof(double)) == 0;
    table.sameWeights[i] = same ? 1 : 0;
}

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

// Weights as computed, not normalised: a reduced level keeps the kernel's gain. A weight of
// exactly zero (the kernel's ends, which a halving hits) is left out: a sum that starts at +0
// is never -0, and adding +0 to anything else changes no bit, so the sums stay the same.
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
    table.pairs.reset(new (std::nothrow) Double2[capacity]);
    table.run.reset(new (std::nothrow) uint32_t[destinationSize]);
    table.sameWeights.reset(new (std::nothrow) uint8_t[destinationSize]);
    if (table.first == nullptr || table.items == nullptr || table.pairs == nullptr || table.run == nullptr ||
        table.sameWeights == nullptr)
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
            if (weight == 0.0)
                continue;
            table.pairs[count] = Double2{weight, weight};
            table.items[count++] = {SourcePixel(j, sourceSize), weight};
        }
    }
    table.first[destinationSize] = count;
    for (uint32_t i = 0; i < destinationSize; ++i)
        DescribeList(table, i);
    return true;
}

// Without branches: overshoot past either end is common and would be mispredicted.
uint8_t ClampToByte(double value)
{
    value = value > 0.0 ? value : 0.0;
    value = value < 255.0 ? value : 255.0;
    return static_cast<uint8_t>(static_cast<int32_t>(value)); // towards zero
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

// Kind 5 is Lanczos3 with support 3; kind 4, and any unknown kind after the report, Hermite
// with support 1.
void SelectKernel(uint32_t filter, double (**kernel)(double), double* support)
{
    *kernel = &HermiteFilter;
    *support = 1.0;
    if (filter == kResampleFilter_Lanczos3)
    {
        *kernel = &Lanczos3Filter;
        *support = 3.0;
    }
    else if (filter != kResampleFilter_Hermite)
    {
        std::fputs(" Assert failed: x\n", stderr);
    }
}

// ---- whole pixels: the channels of a pixel side by side -------------------------------------
// A widened pixel is four doubles (a three-channel pixel ends in a zero), summed as one vector
// of four where the processor has them and as two pairs otherwise. Wide vectors are handed
// between functions only by reference: their passing differs with and without the wide
// registers. Several sums run side by side (pixels of a row, values of a block) so that no
// sum waits for the addition before it.

typedef double Double4 __attribute__((vector_size(32)));
typedef int32_t Int4 __attribute__((vector_size(16)));
typedef uint8_t Byte16 __attribute__((vector_size(16)));

#define HUX_RESAMPLE_INLINE inline __attribute__((always_inline))

// Values a vertical sum block computes side by side, and the cache the ring of widened rows
// may take.
constexpr uint32_t kBlock = 16;
constexpr uint64_t kRingBytes = 256 * 1024;

std::atomic<bool> s_wideLanesAllowed{true};

template <class V> constexpr uint32_t kLanesOf = sizeof(V) / sizeof(double);

// Lane-wise selects: overshoot past either end is common, and branches on it would be
// mispredicted. Truncation towards zero follows when a lane is stored.
template <class V> HUX_RESAMPLE_INLINE void ClampLanes(V& value)
{
    const V zero = {};
    const V top = zero + 255.0;
    value = value > zero ? value : zero;
    value = value < top ? value : top;
}

template <class V> HUX_RESAMPLE_INLINE uint8_t LaneToByte(const V& clamped, uint32_t lane)
{
    return static_cast<uint8_t>(static_cast<int32_t>(clamped[lane]));
}

// Four clamped lanes, truncated, as the four bytes of a word in memory order (the wide path's
// processors are little-endian).
HUX_RESAMPLE_INLINE uint32_t NarrowWord(const Double4& clamped)
{
    const Byte16 bytes = std::bit_cast<Byte16>(__builtin_convertvector(clamped, Int4));
    const Byte16 packed = __builtin_shufflevector(bytes, bytes, 0, 4, 8, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    return static_cast<uint32_t>(std::bit_cast<Int4>(packed)[0]);
}

// Term k's weight in every lane: pairs come ready made, wider vectors broadcast it.
template <class V> HUX_RESAMPLE_INLINE void LoadWeight(const ContributionTable& table, uint64_t k, V& weight)
{
    if constexpr (kLanesOf<V> == 2)
    {
        weight = table.pairs[k];
    }
    else
    {
        const double w = table.items[k].weight;
        weight = V{w, w, w, w};
    }
}

#if defined(HUX_RESAMPLE_WIDE)
// Bytes to doubles four at a time with the wide registers' own widening, called once a row.
template <uint32_t C>
__attribute__((target("avx2"))) void WidenPixelsWide(const uint8_t* row, uint32_t width, double* line)
{
    for (uint32_t x = 0; x < width; ++x, row += C, line += 4)
    {
        // A three-byte pixel reads its right neighbour's first byte too, except at the row's end.
        int32_t word = 0;
        std::memcpy(&word, row, C == 4 || x + 1 < width ? 4 : C);
        __m256d pixel = _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(word)));
        if constexpr (C == 3)
            pixel = _mm256_blend_pd(pixel, _mm256_setzero_pd(), 8);
        _mm256_store_pd(line, pixel);
    }
}

__attribute__((target("avx2"))) void WidenBytesWide(const uint8_t* bytes, uint32_t count, uint32_t padded, double* out)
{
    uint32_t v = 0;
    for (; v + 4 <= count; v += 4)
    {
        int32_t word;
        std::memcpy(&word, bytes + v, 4);
        _mm256_store_pd(out + v, _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(word))));
    }
    for (; v < count; ++v)
        out[v] = double(bytes[v]);
    for (; v < padded; ++v)
        out[v] = 0.0;
}
#endif

// A source row's pixels as four doubles each (a three-channel pixel ends in a zero).
template <uint32_t C, class V> HUX_RESAMPLE_INLINE void WidenPixels(const uint8_t* row, uint32_t width, double* line)
{
#if defined(HUX_RESAMPLE_WIDE)
    if constexpr (kLanesOf<V> == 4)
    {
        WidenPixelsWide<C>(row, width, line);
        return;
    }
#endif
    for (uint32_t x = 0; x < width; ++x, row += C, line += 4)
    {
        line[0] = double(row[0]);
        line[1] = double(row[1]);
        line[2] = double(row[2]);
        line[3] = C == 4 ? double(row[3]) : 0.0;
    }
}

// count bytes into doubles, zeros after them up to padded values.
template <class V> HUX_RESAMPLE_INLINE void WidenBytes(const uint8_t* bytes, uint32_t count, uint32_t padded, double* out)
{
#if defined(HUX_RESAMPLE_WIDE)
    if constexpr (kLanesOf<V> == 4)
    {
        WidenBytesWide(bytes, count, padded, out);
        return;
    }
#endif
    uint32_t v = 0;
    for (; v < count; ++v)
        out[v] = double(bytes[v]);
    for (; v < padded; ++v)
        out[v] = 0.0;
}

// One term of a pixel's sum: the weight times the widened source pixel, into the pixel's
// vector (or its two pairs).
template <class V>
HUX_RESAMPLE_INLINE void AddPixelTerm(const ContributionTable& columns, uint64_t k, const double* line, V& low, V& high)
{
    V w;
    LoadWeight(columns, k, w);
    const V* at = reinterpret_cast<const V*>(line + uint64_t(columns.items[k].pixel) * 4);
    low += w * at[0];
    if constexpr (kLanesOf<V> == 2)
        high += w * at[1];
}

template <uint32_t C, class V> HUX_RESAMPLE_INLINE void StorePixel(V& low, V& high, uint8_t* out)
{
    ClampLanes(low);
    if constexpr (kLanesOf<V> == 4)
    {
        const uint32_t word = NarrowWord(low);
        std::memcpy(out, &word, C);
    }
    else
    {
        ClampLanes(high);
        out[0] = LaneToByte(low, 0);
        out[1] = LaneToByte(low, 1);
        out[2] = LaneToByte(high, 0);
        if constexpr (C == 4)
            out[3] = LaneToByte(high, 1);
    }
}

template <uint32_t C, class V>
HUX_RESAMPLE_INLINE void SumOnePixel(const ContributionTable& columns, uint32_t i, const double* line, uint8_t* out)
{
    V low = {}, high = {};
    for (uint64_t k = columns.first[i]; k < columns.first[i + 1]; ++k)
        AddPixelTerm(columns, k, line, low, high);
    StorePixel<C>(low, high, out);
}

// Horizontal pass of whole pixels into the intermediate level (dw pixels a row, sh rows): each
// source row widened once; four destination pixels whose lists are equally long are summed
// together, term by term.
template <uint32_t C, class V>
HUX_RESAMPLE_INLINE void HorizontalBody(const ContributionTable& columns, const ImageChannelView& source,
                                        uint32_t dw, double* line, uint8_t* intermediate)
{
    const uint64_t* first = columns.first.get();
    for (uint32_t y = 0; y < source.height; ++y)
    {
        WidenPixels<C, V>(source.pixels + uint64_t(y) * source.rowStride, source.width, line);
        uint8_t* out = intermediate + uint64_t(y) * dw * C;
        uint32_t i = 0;
        for (; i + 4 <= dw; i += 4)
        {
            const uint64_t n = first[i + 1] - first[i];
            if (first[i + 2] - first[i + 1] != n || first[i + 3] - first[i + 2] != n || first[i + 4] - first[i + 3] != n)
            {
                for (uint32_t g = 0; g < 4; ++g)
                    SumOnePixel<C, V>(columns, i + g, line, out + uint64_t(i + g) * C);
                continue;
            }
            V l0 = {}, l1 = {}, l2 = {}, l3 = {}, h0 = {}, h1 = {}, h2 = {}, h3 = {};
            const uint32_t* run = columns.run.get() + i;
            const uint8_t* same = columns.sameWeights.get() + i;
            if (run[0] != kNoRun && run[1] != kNoRun && run[2] != kNoRun && run[3] != kNoRun && same[1] != 0 &&
                same[2] != 0 && same[3] != 0)
            {
                // Four runs of source pixels under one list of weights: one weight a term.
                constexpr uint32_t N = 4 / kLanesOf<V>;
                const V* p0 = reinterpret_cast<const V*>(line + uint64_t(run[0]) * 4);
                const V* p1 = reinterpret_cast<const V*>(line + uint64_t(run[1]) * 4);
                const V* p2 = reinterpret_cast<const V*>(line + uint64_t(run[2]) * 4);
                const V* p3 = reinterpret_cast<const V*>(line + uint64_t(run[3]) * 4);
                for (uint64_t t = 0; t < n; ++t)
                {
                    V w;
                    LoadWeight(columns, first[i] + t, w);
                    l0 += w * p0[t * N];
                    l1 += w * p1[t * N];
                    l2 += w * p2[t * N];
                    l3 += w * p3[t * N];
                    if constexpr (N == 2)
                    {
                        h0 += w * p0[t * N + 1];
                        h1 += w * p1[t * N + 1];
                        h2 += w * p2[t * N + 1];
                        h3 += w * p3[t * N + 1];
                    }
                }
            }
            else
            {
                for (uint64_t t = 0; t < n; ++t)
                {
                    AddPixelTerm(columns, first[i] + t, line, l0, h0);
                    AddPixelTerm(columns, first[i + 1] + t, line, l1, h1);
                    AddPixelTerm(columns, first[i + 2] + t, line, l2, h2);
                    AddPixelTerm(columns, first[i + 3] + t, line, l3, h3);
                }
            }
            StorePixel<C>(l0, h0, out + uint64_t(i) * C);
            StorePixel<C>(l1, h1, out + uint64_t(i + 1) * C);
            StorePixel<C>(l2, h2, out + uint64_t(i + 2) * C);
            StorePixel<C>(l3, h3, out + uint64_t(i + 3) * C);
        }
        for (; i < dw; ++i)
            SumOnePixel<C, V>(columns, i, line, out + uint64_t(i) * C);
    }
}

// The ring of widened intermediate rows the vertical pass reads: span rows of strip values,
// the row in each slot, and the slot of each vertical term.
struct RowRing
{
    uint64_t span;
    uint64_t strip;
    double* rows;
    uint32_t* slotRow;
    const uint32_t* slotOf;
};

// Vertical pass from the intermediate level (rowBytes a row) into the destination, whose rows
// hold the same bytes, one strip of the row after another.
template <class V>
HUX_RESAMPLE_INLINE void VerticalBody(const ContributionTable& rows, const RowRing& ring, const uint8_t* intermediate,
                                      uint32_t rowBytes, const ImageChannelView& destination)
{
    constexpr uint32_t L = kLanesOf<V>;
    for (uint64_t x0 = 0; x0 < rowBytes; x0 += ring.strip)
    {
        const uint32_t width = static_cast<uint32_t>(std::min<uint64_t>(ring.strip, rowBytes - x0));
        const uint32_t blocks = (width + kBlock - 1) / kBlock;
        std::fill(ring.slotRow, ring.slotRow + ring.span, UINT32_MAX);
        for (uint32_t i = 0; i < destination.height; ++i)
        {
            for (uint64_t k = rows.first[i]; k < rows.first[i + 1]; ++k)
            {
                const uint32_t pixel = rows.items[k].pixel;
                const uint32_t slot = ring.slotOf[k];
                if (ring.slotRow[slot] == pixel)
                    continue;
                WidenBytes<V>(intermediate + uint64_t(pixel) * rowBytes + x0, width, blocks * kBlock,
                              ring.rows + slot * ring.strip);
                ring.slotRow[slot] = pixel;
            }
            uint8_t* out = destination.pixels + uint64_t(i) * destination.rowStride + x0;
            for (uint32_t b = 0; b < blocks; ++b)
            {
                // Running sums in registers, each over its own terms in list order.
                V s0 = {}, s1 = {}, s2 = {}, s3 = {}, s4 = {}, s5 = {}, s6 = {}, s7 = {};
                for (uint64_t k = rows.first[i]; k < rows.first[i + 1]; ++k)
                {
                    V w;
                    LoadWeight(rows, k, w);
                    const V* at = reinterpret_cast<const V*>(ring.rows + ring.slotOf[k] * ring.strip + b * kBlock);
                    s0 += w * at[0];
                    s1 += w * at[1];
                    s2 += w * at[2];
                    s3 += w * at[3];
                    if constexpr (L == 2)
                    {
                        s4 += w * at[4];
                        s5 += w * at[5];
                        s6 += w * at[6];
                        s7 += w * at[7];
                    }
                }
                uint8_t bytes[kBlock];
                if constexpr (L == 4)
                {
                    ClampLanes(s0);
                    ClampLanes(s1);
                    ClampLanes(s2);
                    ClampLanes(s3);
                    const uint32_t words[4] = {NarrowWord(s0), NarrowWord(s1), NarrowWord(s2), NarrowWord(s3)};
                    std::memcpy(bytes, words, kBlock);
                }
                else
                {
                    V* sums[8] = {&s0, &s1, &s2, &s3, &s4, &s5, &s6, &s7};
                    for (uint32_t p = 0; p < 8; ++p)
                    {
                        ClampLanes(*sums[p]);
                        bytes[2 * p] = LaneToByte(*sums[p], 0);
                        bytes[2 * p + 1] = LaneToByte(*sums[p], 1);
                    }
                }
                std::memcpy(out + b * kBlock, bytes, std::min(kBlock, width - b * kBlock));
            }
        }
    }
}

// The passes for either width of vector: the same source, so the same terms in the same order.
template <uint32_t C>
void HorizontalNarrow(const ContributionTable& columns, const ImageChannelView& source, uint32_t dw, double* line,
                      uint8_t* intermediate)
{
    HorizontalBody<C, Double2>(columns, source, dw, line, intermediate);
}

void VerticalNarrow(const ContributionTable& rows, const RowRing& ring, const uint8_t* intermediate,
                    uint32_t rowBytes, const ImageChannelView& destination)
{
    VerticalBody<Double2>(rows, ring, intermediate, rowBytes, destination);
}

#if defined(HUX_RESAMPLE_WIDE)
template <uint32_t C>
__attribute__((target("avx2"))) void HorizontalWide(const ContributionTable& columns, const ImageChannelView& source,
                                                    uint32_t dw, double* line, uint8_t* intermediate)
{
    HorizontalBody<C, Double4>(columns, source, dw, line, intermediate);
}

__attribute__((target("avx2"))) void VerticalWide(const ContributionTable& rows, const RowRing& ring,
                                                  const uint8_t* intermediate, uint32_t rowBytes,
                                                  const ImageChannelView& destination)
{
    VerticalBody<Double4>(rows, ring, intermediate, rowBytes, destination);
}
#endif

bool UseWideLanes()
{
#if defined(HUX_RESAMPLE_WIDE)
    static const bool present = __builtin_cpu_supports("avx2");
    return present && s_wideLanesAllowed.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

template <uint32_t C>
void HorizontalPixels(const ContributionTable& columns, const ImageChannelView& source, uint32_t dw, double* line,
                      uint8_t* intermediate)
{
#if defined(HUX_RESAMPLE_WIDE)
    if (UseWideLanes())
    {
        HorizontalWide<C>(columns, source, dw, line, intermediate);
        return;
    }
#endif
    HorizontalNarrow<C>(columns, source, dw, line, intermediate);
}

// The rows one destination row reads lie within a span of rows, so a ring of widened rows as
// tall as the widest span holds them all at once (two rows of one slot are a span or more
// apart), and each intermediate byte is widened once per strip, not once per term. A strip is
// as wide as lets the ring stay in cache.
HRESULT VerticalPixels(const ContributionTable& rows, const uint8_t* intermediate, uint32_t rowBytes,
                       const ImageChannelView& destination)
{
    const uint32_t dh = destination.height;
    uint64_t span = 1;
    for (uint32_t i = 0; i < dh; ++i)
    {
        uint32_t lo = UINT32_MAX, hi = 0;
        for (uint64_t k = rows.first[i]; k < rows.first[i + 1]; ++k)
        {
            lo = std::min(lo, rows.items[k].pixel);
            hi = std::max(hi, rows.items[k].pixel);
        }
        if (lo <= hi)
            span = std::max<uint64_t>(span, uint64_t(hi - lo) + 1);
    }
    const uint64_t rounded = (uint64_t(rowBytes) + kBlock - 1) / kBlock * kBlock;
    uint64_t strip = kRingBytes / (span * sizeof(double)) / kBlock * kBlock;
    strip = std::min(std::max<uint64_t>(strip, kBlock), rounded);

    const uint64_t items = rows.first[dh];
    std::unique_ptr<Double4[]> storage(new (std::nothrow) Double4[span * strip / 4]);
    std::unique_ptr<uint32_t[]> slotRow(new (std::nothrow) uint32_t[span]);
    std::unique_ptr<uint32_t[]> slotOf(new (std::nothrow) uint32_t[items == 0 ? 1 : items]);
    if (storage == nullptr || slotRow == nullptr || slotOf == nullptr)
        return E_OUTOFMEMORY;
    for (uint64_t k = 0; k < items; ++k)
        slotOf[k] = static_cast<uint32_t>(rows.items[k].pixel % span);

    const RowRing ring = {span, strip, reinterpret_cast<double*>(storage.get()), slotRow.get(), slotOf.get()};
#if defined(HUX_RESAMPLE_WIDE)
    if (UseWideLanes())
    {
        VerticalWide(rows, ring, intermediate, rowBytes, destination);
        return S_OK;
    }
#endif
    VerticalNarrow(rows, ring, intermediate, rowBytes, destination);
    return S_OK;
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

    double (*kernel)(double) = nullptr;
    double support = 0.0;
    SelectKernel(filter, &kernel, &support);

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

HRESULT ResamplePixels(const ImageChannelView& destination, const ImageChannelView& source, uint32_t filter)
{
    if (destination.width == 0 || destination.height == 0)
        return S_OK;
    if (source.width == 0 || source.height == 0 || destination.pixelStep != source.pixelStep)
        return E_INVALIDARG;
    const uint32_t channels = source.pixelStep;
    if (channels < 3 || channels > 4)
    {
        // Fewer or more channels than a widened pixel holds: channel after channel.
        for (uint32_t c = 0; c < (channels == 0 ? 1u : channels); ++c)
        {
            const ImageChannelView from = {source.width, source.height, source.pixels + c, source.rowStride, channels};
            const ImageChannelView to = {destination.width, destination.height, destination.pixels + c,
                                         destination.rowStride, channels};
            const HRESULT hr = ResampleChannel(to, from, filter);
            if (FAILED(hr))
                return hr;
        }
        return S_OK;
    }

    double (*kernel)(double) = nullptr;
    double support = 0.0;
    SelectKernel(filter, &kernel, &support);

    const uint32_t dw = destination.width;
    const uint32_t sw = source.width;
    const uint32_t sh = source.height;
    const uint32_t rowBytes = dw * channels;
    ContributionTable columns;
    ContributionTable rows;
    std::unique_ptr<uint8_t[]> intermediate(new (std::nothrow) uint8_t[uint64_t(rowBytes) * sh]);
    std::unique_ptr<Double4[]> line(new (std::nothrow) Double4[sw]);
    if (intermediate == nullptr || line == nullptr || !BuildContributions(dw, sw, kernel, support, columns) ||
        !BuildContributions(destination.height, sh, kernel, support, rows))
        return E_OUTOFMEMORY;

    double* widened = reinterpret_cast<double*>(line.get());
    if (channels == 3)
        HorizontalPixels<3>(columns, source, dw, widened, intermediate.get());
    else
        HorizontalPixels<4>(columns, source, dw, widened, intermediate.get());
    return VerticalPixels(rows, intermediate.get(), rowBytes, destination);
}

bool SetResampleWideLanes(bool allowed)
{
    return s_wideLanesAllowed.exchange(allowed);
}
