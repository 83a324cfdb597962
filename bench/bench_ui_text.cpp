// A text item drawing a wrapped paragraph of 3,071 characters each frame, against the font's
// wrapped draw called directly with the same box, text and colour: what the item adds to the
// font's own layout (its checks, its box, its dirty bits) should stay within a fifth of it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchHeldPrimitives.h"
#include "XBase/HuxStartup.h"
#include "XBase/XDefaultStorage.h"
#include "XMath/XMatrix4.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XS/core/XSClasses.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
constexpr float kWidth = 900.0f;
constexpr float kHeight = 700.0f;

struct TextBench
{
    TextBench()
    {
        HuxPtr<IXStorage> platform;
        platform.Attach(XDefaultIOSStorage::CreatePlatformDefault());
        SetDefaultStorage(platform);
        XSLinkClasses(nullptr, 0);
        HuxRunStartupPasses();
        paths.Initialise("root:/WorldSystemPathsIOS.txt", HUX_BUNDLE_SOURCE_DIR "/uidata/");
        manager.SetPrimitiveSystem(&primitives);
        manager.Initialise(2048);
        font = manager.GetFont(manager.CreateFont("Arial", 20, 0));
        if (font == nullptr)
        {
            std::fprintf(stderr, "bench_ui_text: the font did not load\n");
            return;
        }
        // Words of every length, so that lines break at spaces and inside long words.
        for (int i = 0; text.size() < 3071; ++i)
            text += std::string(1 + i % 11, static_cast<char>('a' + i % 26)) + ' ';
        text.resize(3071);
        // Its glyphs made and packed before the first timed draw.
        font->DrawTextBlock(0, 0, nullptr, text.c_str(), colour, 0, true, false);
        manager.Update();
        item.SetRectXYWH(0.0f, 0.0f, kWidth, kHeight);
        item.SetFont(font);
        item.m_wrappable = true;
        item.SetText(text.c_str(), uint8_t{1});
        item.Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, 1.0f);
    }
    cIP2_2DSystem ui;
    cIPB_PathSystem paths;
    HeldPrimitives primitives{4000};
    FM_FontManager manager;
    FM_Font* font = nullptr;
    std::string text;
    const float colour[4] = {1, 1, 1, 1};
    cIP2_2DTxt item;
};

TextBench& Bench()
{
    static TextBench* bench = new TextBench;
    return *bench;
}

void BM_TextItemWrapped3071(benchmark::State& state)
{
    TextBench& bench = Bench();
    if (bench.font == nullptr)
    {
        state.SkipWithError("the font did not load");
        return;
    }
    for (auto _ : state)
    {
        bench.primitives.ClearLayers();
        bench.item.Render();
        benchmark::ClobberMemory();
    }
    state.counters["glyphs"] = static_cast<double>(bench.primitives.GetLayer(0)->count);
}
BENCHMARK(BM_TextItemWrapped3071);

void BM_FontDrawTextBlock3071(benchmark::State& state)
{
    TextBench& bench = Bench();
    if (bench.font == nullptr)
    {
        state.SkipWithError("the font did not load");
        return;
    }
    FM_Font& font = *bench.font;
    const XMatrix4f& world = bench.item.GetWorldMatrix();
    for (auto _ : state)
    {
        bench.primitives.ClearLayers();
        font.boxLeft = -kWidth / 2.0f;
        font.boxTop = -kHeight / 2.0f;
        font.boxRight = kWidth / 2.0f;
        font.boxBottom = kHeight / 2.0f;
        font.horizontalAlignment = 0;
        font.verticalAlignment = 0;
        font.DrawTextBlock(0, 10, &world, bench.text.c_str(), bench.colour, 0, true, true);
        benchmark::ClobberMemory();
    }
    state.counters["glyphs"] = static_cast<double>(bench.primitives.GetLayer(0)->count);
}
BENCHMARK(BM_FontDrawTextBlock3071);
} // namespace

BENCHMARK_MAIN();
