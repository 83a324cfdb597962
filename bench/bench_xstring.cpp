// XString against the standard library on the two things engine code does most with strings:
// building names and paths by appending, and formatting messages.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "XBase/XString.h"

namespace
{
const char* const kPieces[] = {"bundles:", "/Startup", "/Textures", "/Menu", "/Buttons", "/Play", "_Pressed", ".tex"};

// A resource path from eight pieces (58 bytes), made and dropped each time.
void BM_AppendPath_XString(benchmark::State& state)
{
    for (auto _ : state)
    {
        XString path;
        for (const char* piece : kPieces)
            path += piece;
        benchmark::DoNotOptimize(static_cast<const char*>(path));
    }
}
BENCHMARK(BM_AppendPath_XString);

void BM_AppendPath_StdString(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string path;
        for (const char* piece : kPieces)
            path += piece;
        benchmark::DoNotOptimize(path.data());
    }
}
BENCHMARK(BM_AppendPath_StdString);

// A token read one byte at a time, as the text readers do.
void BM_AppendChars_XString(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        XString token;
        for (int i = 0; i < n; ++i)
            token += static_cast<char>('a' + (i % 26));
        benchmark::DoNotOptimize(static_cast<const char*>(token));
    }
}
BENCHMARK(BM_AppendChars_XString)->Arg(16)->Arg(64)->Arg(256);

void BM_AppendChars_StdString(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        std::string token;
        for (int i = 0; i < n; ++i)
            token += static_cast<char>('a' + (i % 26));
        benchmark::DoNotOptimize(token.data());
    }
}
BENCHMARK(BM_AppendChars_StdString)->Arg(16)->Arg(64)->Arg(256);

// A log-style message formatted into a fresh string each time.
void BM_Format_XString(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state)
    {
        XString message;
        message.Format("%s: frame %d took %.3f ms (%s)", "Render", ++i, 16.667, "Cullsort ThreadPool");
        benchmark::DoNotOptimize(static_cast<const char*>(message));
    }
}
BENCHMARK(BM_Format_XString);

void BM_Format_Snprintf(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state)
    {
        char message[1024];
        std::snprintf(message, sizeof(message), "%s: frame %d took %.3f ms (%s)", "Render", ++i, 16.667, "Cullsort ThreadPool");
        benchmark::DoNotOptimize(message);
    }
}
BENCHMARK(BM_Format_Snprintf);

// The same into one long-lived string, whose block is reused.
void BM_FormatReuse_XString(benchmark::State& state)
{
    int i = 0;
    XString message;
    for (auto _ : state)
    {
        message.Format("%s/%s_%04d.%s", "bundles:", "Frame", ++i & 1023, "tex");
        benchmark::DoNotOptimize(static_cast<const char*>(message));
    }
}
BENCHMARK(BM_FormatReuse_XString);

void BM_FormatReuse_Snprintf(benchmark::State& state)
{
    int i = 0;
    char message[1024];
    for (auto _ : state)
    {
        std::snprintf(message, sizeof(message), "%s/%s_%04d.%s", "bundles:", "Frame", ++i & 1023, "tex");
        benchmark::DoNotOptimize(message);
    }
}
BENCHMARK(BM_FormatReuse_Snprintf);
} // namespace
