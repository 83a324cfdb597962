// The font system's two hot paths against copies of the same amount of memory: drawing a line
// of 1,000 glyphs (one primitive record each) and rebuilding the 2048 main page that the
// game's 20 fonts fill with their default characters.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchHeldPrimitives.h"
#include "XBase/HuxStartup.h"
#include "XBase/XDefaultStorage.h"
#include "XS/core/XSClasses.h"
#include "ios/XDefaultIOSStorage.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Base/cIPB_PathSystem.h"

namespace
{
// One FontBench is built on the first call to Bench() and shared by the drawing and rebuilding
// benchmarks. Its constructor works in order: storage and classes, then paths, then the font
// manager and its fonts, and last a lookup whose result shows whether loading worked. The two
// memcpy benchmarks use none of this and only set a yardstick for the same amount of data.
struct FontBench
{
    FontBench()
    {
        // The platform's storage, as the program has it, and the classes the images are read with.
        HuxPtr<IXStorage> platform;
        platform.Attach(XDefaultIOSStorage::CreatePlatformDefault());
        SetDefaultStorage(platform);
        XSLinkClasses(nullptr, 0);
        HuxRunStartupPasses();
        paths.Initialise("root:/WorldSystemPathsIOS.txt", HUX_BUNDLE_SOURCE_DIR "/uidata/");
        // The manager is given the address of a sibling member, so a FontBench must stay where it
        // was built; Bench() keeps it on the heap.
        manager.SetPrimitiveSystem(&primitives);
        manager.Initialise(2048);
        const struct
        {
            const char* name;
            uint32_t size;
        } fonts[] = {{"Arial", 20}, {"Blitzkrieg NF", 16}, {"Blitzkrieg NF", 22}, {"Blitzkrieg NF", 24},
                     {"Blitzkrieg NF", 30}, {"Blitzkrieg NF", 36}, {"Blitzkrieg NF", 50}, {"Blitzkrieg NF", 64},
                     {"Blitzkrieg NF", 18}, {"Qyv-SerifBold", 24}, {"Qyv-SerifBold", 20}, {"Qyv-SerifBold", 30},
                     {"Qyv-SerifBold", 18}, {"Qyv-SerifBold", 60}, {"OrnitonsSerial-Regular", 18},
                     {"OrnitonsSerial-Regular", 24}, {"OrnitonsSerial-Regular", 16},
                     {"OrnitonsSerial-Regular", 30}, {"OrnitonsSerial-Regular", 20}, {"Arial", 16}};
        for (const auto& f : fonts)
            manager.CreateFont(f.name, f.size, 0);
        manager.Update();
        // This must name a pair from the table above. A null result is kept as the sign of
        // failure, and the drawing benchmark then skips instead of calling through it.
        first = manager.FindFont("Arial", 20);
        if (first == nullptr)
        {
            cIPB_String root;
            paths.GetPath("[FONT]", "<FONT>", &root);
            std::fprintf(stderr, "bench_fonts: no fonts under %s\n", root.GetString() ? root.GetString() : "?");
        }
    }
    cIPB_PathSystem paths;
    HeldPrimitives primitives{2000};
    FM_FontManager manager;
    FM_Font* first = nullptr;
};

FontBench& Bench()
{
    // Built on first use, not during static initialisation, and never deleted, so no engine
    // teardown runs at exit.
    static FontBench* bench = new FontBench;
    return *bench;
}

void BM_DrawText1000Glyphs(benchmark::State& state)
{
    FontBench& bench = Bench();
    if (bench.first == nullptr)
    {
        state.SkipWithError("the fonts did not load");
        return;
    }
    std::string text;
    // The letters repeat every 26: i = 25 gives 'z', i = 26 gives 'a' again, and i = 999 ends the
    // line on 'l'.
    for (int i = 0; i < 1000; ++i)
        text += static_cast<char>('a' + i % 26);
    const float colour[4] = {1, 1, 1, 1};
    for (auto _ : state)
    {
        // Without this the records of earlier iterations would pile up. The clearing is inside the
        // loop, so its cost is part of the measured time.
        bench.primitives.ClearLayers();
        bench.first->DrawText(0, 0, text.c_str(), colour, true, 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DrawText1000Glyphs);

void BM_Memcpy1000Primitives(benchmark::State& state)
{
    std::vector<XPrimitive> from(1000);
    std::vector<XPrimitive> to(1000);
    for (auto _ : state)
    {
        // The cast to void* avoids the warning compilers give when raw bytes are copied over a
        // class type that is not trivial.
        std::memcpy(static_cast<void*>(to.data()), from.data(), sizeof(XPrimitive) * 1000);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy1000Primitives);

void BM_RebuildPage2048(benchmark::State& state)
{
    FontBench& bench = Bench();
    for (auto _ : state)
    {
        // Marked again in each iteration, so that every rebuild starts from a dirty page and not
        // just the first.
        bench.manager.MarkDirty();
        bench.manager.RebuildPage();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RebuildPage2048)->Unit(benchmark::kMicrosecond);

void BM_MemcpyPage(benchmark::State& state)
{
    // One byte for each position of a 2048 x 2048 page, 4,194,304 in all, allocated before the
    // loop so that only the copy is timed.
    std::vector<uint8_t> from(2048 * 2048, 1);
    std::vector<uint8_t> to(2048 * 2048);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyPage)->Unit(benchmark::kMicrosecond);
} // namespace
