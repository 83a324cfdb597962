// The content catalogue storing a large manifest: reading a parsed 2,000-entry manifest of one
// type into the catalogue against parsing the same text, in one run. Storing should cost no
// more than parsing (the ratio of the two below 1): a linear search per entry would make it
// quadratic in the entries of a type.
#include <benchmark/benchmark.h>

#include <string>

#include "HuxScript/Datum.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"

namespace
{
std::string Manifest(int entries)
{
    std::string text = "Schemes = { Header = { Version = 1; }\n";
    for (int i = 0; i < entries; ++i)
        text += "  Scheme" + std::to_string(i) +
                " = { Type = \"Scheme\"; Platforms = \"ALL\"; SchemeFile = "
                "\"scripts:/Scripts/Schemes/S" +
                std::to_string(i) + ".txt\"; }\n";
    return text + "}\n";
}

const std::string& Text()
{
    static const std::string text = Manifest(2000);
    return text;
}

void BM_ManifestParse(benchmark::State& state)
{
    HuxScript::InitialiseDatums();
    for (auto _ : state)
    {
        HuxPtr<HuxScript::Datum> root =
            HuxScript::Datum::Load("bench", Text().data(), Text().data() + Text().size());
        benchmark::DoNotOptimize(root.Get());
    }
    HuxScript::ShutdownDatums();
}
BENCHMARK(BM_ManifestParse)->Unit(benchmark::kMillisecond);

void BM_ManifestStore(benchmark::State& state)
{
    HuxScript::InitialiseDatums();
    {
        HuxPtr<HuxScript::Datum> root =
            HuxScript::Datum::Load("bench", Text().data(), Text().data() + Text().size());
        for (auto _ : state)
        {
            HuxPtr<ResourceGroupMan> groups(new ResourceGroupMan);
            groups->CreateControllers();
            groups->ReadManifest(nullptr, root.Get());
            benchmark::DoNotOptimize(groups->GetEntryCount(RGM_Scheme));
        }
    }
    HuxScript::ShutdownDatums();
}
BENCHMARK(BM_ManifestStore)->Unit(benchmark::kMillisecond);
} // namespace
