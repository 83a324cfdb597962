// The UI resource system's two hot paths against their yardsticks: a look-up by file name
// among 40,000 textures (the HUD asks by name every frame) against std::unordered_map::find on
// the same names, and a 4 MiB DDS read into an image against a memcpy of its bytes. Names
// repeat in a tenth of the textures, so the index must find the lowest id of a name.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "XBase/HuxStartup.h"
#include "XBase/XMemoryStream.h"
#include "XS/actions/XSActions.h"
#include "XS/core/XSClasses.h"
#include "XS/images/XImage.h"
#include "ui/Resources/cRM_Manager.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/Resources/cRM_TextureLoaders.h"

namespace
{
constexpr int kTextures = 40000;

std::string NameOf(int i)
{
    // Every tenth texture shares its name with the one before it, in another folder.
    const int n = i % 10 == 9 ? i - 1 : i;
    return "FE_QyvM_Texture_" + std::to_string(n) + ".png";
}

struct Names
{
    Names()
    {
        manager.Initialise(kTextures, cRM_System::kType_Texture);
        for (int i = 1; i <= kTextures; ++i)
        {
            auto* texture = new cRM_Texture;
            manager.Register(texture, i);
            const std::string name = NameOf(i);
            texture->SetPath(("uidata:textures/" + std::to_string(i % 7) + "/" + name).c_str());
            map.emplace(name, i);
            queries.push_back(name);
        }
    }
    cRM_Manager manager;
    std::unordered_map<std::string, int> map;
    std::vector<std::string> queries;
};

Names& TheNames()
{
    static Names names;
    return names;
}

void BM_FindByName(benchmark::State& state)
{
    Names& names = TheNames();
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(names.manager.FindByName(names.queries[i].c_str()));
        i = (i + 7919) % names.queries.size();
    }
}
BENCHMARK(BM_FindByName);

void BM_UnorderedMapFind(benchmark::State& state)
{
    Names& names = TheNames();
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(names.map.find(names.queries[i]));
        i = (i + 7919) % names.queries.size();
    }
}
BENCHMARK(BM_UnorderedMapFind);

// A DXT5 file of 2048 x 2048: 4 MiB of blocks behind its 128-byte header.
std::vector<uint8_t> Dds()
{
    std::vector<uint8_t> bytes(128 + 4 * 1024 * 1024, 0x5A);
    std::memset(bytes.data(), 0, 128);
    std::memcpy(bytes.data(), "DDS ", 4);
    const uint32_t words[][2] = {{12, 2048}, {16, 2048}, {28, 1}};
    for (const auto& [at, value] : words)
        std::memcpy(bytes.data() + at, &value, 4);
    std::memcpy(bytes.data() + 84, "DXT5", 4);
    return bytes;
}

void BM_LoadDds4MiB(benchmark::State& state)
{
    // Images are made by class, as the program makes them.
    static const bool started = []
    {
        XSLinkClasses(nullptr, 0);
        XSLinkActions(nullptr, 0);
        return HuxRunStartupPasses() == S_OK;
    }();
    if (!started)
        state.SkipWithError("the classes did not start");
    const std::vector<uint8_t> file = Dds();
    HuxPtr<XMemoryStream> stream;
    stream.Attach(XMemoryStream::CreateCopy(file.data(), static_cast<uint32_t>(file.size())));
    for (auto _ : state)
    {
        stream->Seek(0, 0, nullptr);
        uint32_t width = 0;
        uint32_t height = 0;
        HuxPtr<XImage> image = cRM_LoadDds(stream, &width, &height);
        benchmark::DoNotOptimize(image.Get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_LoadDds4MiB);

void BM_Memcpy4MiB(benchmark::State& state)
{
    const std::vector<uint8_t> file = Dds();
    std::vector<uint8_t> to(file.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), file.data(), file.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_Memcpy4MiB);
} // namespace

BENCHMARK_MAIN();
