// Decoding a 2048 x 2048 32-bit picture from a run-length TGA file (the TGA loader reading it
// into an image, and its decoder alone) against lodepng decoding the same picture from a PNG.
// The picture is tiles of flat colour with every fourth row noisy, so both runs and raw
// packets occur.
#include <benchmark/benchmark.h>
#include <lodepng.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "Xrm/images/XTgaDecoder.h"
#include "Xrm/images/XTgaLoader.h"

namespace
{
// Generates one picture, encodes it as TGA and PNG in memory, and times three ways of getting the
// pixels back. The pixels must be filled before either encoder runs, as both read the same array.
// The files are built once, on first use, and then only read. Throughput is counted in decoded
// bytes, not file bytes, so the rates compare directly although the files differ in size.
constexpr uint32_t kSide = 2048;

struct Files
{
    std::vector<uint8_t> rgba; // top row first, as lodepng takes it
    std::string tga;
    std::vector<uint8_t> png;

    Files()
    {
        rgba.resize(size_t(kSide) * kSide * 4);
        uint32_t noise = 12345;
        for (uint32_t y = 0; y < kSide; ++y)
            for (uint32_t x = 0; x < kSide; ++x)
            {
                uint8_t* p = &rgba[(size_t(y) * kSide + x) * 4];
                // Tiles are 16 pixels square. At x = 16, y = 1 the tile value is 31, giving red
                // 217, green 403 - 256 = 147 and blue 899 - 768 = 131. The next tile to the right
                // always differs in red, so flat runs end at 16 pixels.
                const uint32_t tile = (x / 16) * 31 + (y / 16) * 17;
                p[0] = uint8_t(tile * 7);
                p[1] = uint8_t(tile * 13);
                p[2] = uint8_t(tile * 29);
                p[3] = 255;
                // Only the left half of the row gets noise, and only in red, so such a row still
                // ends in flat runs.
                if (y % 4 == 0 && x < kSide / 2)
                {
                    noise = noise * 1103515245u + 12345u;
                    // Bits 16 to 23 are taken because the low bits of a power-of-two generator
                    // repeat quickly.
                    p[0] = uint8_t(noise >> 16);
                }
            }
        BuildTga();
        unsigned char* encoded = nullptr;
        size_t size = 0;
        lodepng_encode32(&encoded, &size, rgba.data(), kSide, kSide);
        // The vector takes a copy, so the encoder's malloc buffer can be freed straight after.
        png.assign(encoded, encoded + size);
        std::free(encoded);
    }

    // Type 10, 32 bits, top row first; greedy runs of equal pixels, raw packets between.
    void BuildTga()
    {
        // Width and height are little-endian pairs, 0 then 8, which is 0x0800 = 2048. They are
        // written out by hand, so a change to kSide needs a change here too.
        const uint8_t header[18] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 8, 32, 0x28};
        tga.assign(reinterpret_cast<const char*>(header), sizeof(header));
        const size_t count = size_t(kSide) * kSide;
        auto bgra = [&](size_t i, std::string& out)
        {
            const uint8_t* p = &rgba[i * 4];
            out += char(p[2]);
            out += char(p[1]);
            out += char(p[0]);
            out += char(p[3]);
        };
        auto same = [&](size_t a, size_t b) { return std::memcmp(&rgba[a * 4], &rgba[b * 4], 4) == 0; };
        for (size_t i = 0; i < count;)
        {
            size_t run = 1;
            while (i + run < count && run < 128 && same(i, i + run))
                ++run;
            if (run >= 2)
            {
                // The top bit marks a run and the low seven hold its length less one: 16 pixels
                // give 0x8F, and the limit of 128 gives 0xFF.
                tga += char(0x80 | (run - 1));
                bgra(i, tga);
                i += run;
                continue;
            }
            size_t raw = 1;
            // A raw packet stops before a pixel that equals its successor. For A B C C it takes A
            // and B, and the next pass makes a run of the two Cs. The inner bounds test keeps the
            // look-ahead inside the picture, so a last lone pixel joins the packet.
            while (i + raw < count && raw < 128 && !(i + raw + 1 < count && same(i + raw, i + raw + 1)))
                ++raw;
            tga += char(raw - 1);
            for (size_t k = 0; k < raw; ++k)
                bgra(i + k, tga);
            i += raw;
        }
        // The footer is 26 bytes: eight zeros for two absent offsets, 17 characters of signature,
        // and a zero byte added by itself because appending a literal leaves out its terminator.
        tga.append(8, '\0');
        tga += "TRUEVISION-XFILE.";
        tga += '\0';
    }
};

const Files& Get()
{
    static const Files files;
    return files;
}

void BM_TgaLoaderRle2048(benchmark::State& state)
{
    const Files& files = Get();
    // This pointer holds the object; reader is just a typed view of it and must not outlive it.
    HuxPtr<IXUnknown> made(XTgaLoader::GetStaticClass()->CreateInstance());
    IXImageReader* reader = static_cast<IXImageReader*>(made.Get());
    for (auto _ : state)
    {
        // Each pass makes a new stream and image, so their set-up is part of this timing.
        HuxPtr<IXStream> stream(
            XMemoryStream::CreateCopy(files.tga.data(), static_cast<uint32_t>(files.tga.size())));
        HuxPtr<XImage> image;
        image.Attach(XSNew<XImage>());
        if (reader->ReadImage(stream, image) != S_OK)
            state.SkipWithError("the TGA did not decode");
        benchmark::DoNotOptimize(image->m_data.GetCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
    state.counters["file_bytes"] = static_cast<double>(files.tga.size());
}
BENCHMARK(BM_TgaLoaderRle2048)->Unit(benchmark::kMillisecond);

void BM_TgaDecodeRle2048(benchmark::State& state)
{
    const Files& files = Get();
    // One stream serves all iterations, so unlike in the loader benchmark its creation is not
    // timed.
    HuxPtr<IXStream> stream(
        XMemoryStream::CreateCopy(files.tga.data(), static_cast<uint32_t>(files.tga.size())));
    for (auto _ : state)
    {
        XDecodedPicture picture;
        if (!XTgaDecode(stream, &picture))
            state.SkipWithError("the TGA did not decode");
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
}
BENCHMARK(BM_TgaDecodeRle2048)->Unit(benchmark::kMillisecond);

void BM_LodepngPng2048(benchmark::State& state)
{
    const Files& files = Get();
    for (auto _ : state)
    {
        // Starting from null keeps the free below harmless if decoding fails before a buffer is
        // allocated.
        unsigned char* pixels = nullptr;
        unsigned width = 0;
        unsigned height = 0;
        if (lodepng_decode32(&pixels, &width, &height, files.png.data(), files.png.size()) != 0)
            state.SkipWithError("the PNG did not decode");
        benchmark::DoNotOptimize(pixels);
        std::free(pixels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
    state.counters["file_bytes"] = static_cast<double>(files.png.size());
}
BENCHMARK(BM_LodepngPng2048)->Unit(benchmark::kMillisecond);
} // namespace
