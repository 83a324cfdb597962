// Parsing speed of datum text against the two JSON readers, over the same generated tuning
// content (4 MiB of datum text, and its JSON form): bytes per second of input, each reader
// alone and the three side by side in one benchmark.
#include <benchmark/benchmark.h>

#include <json/json.h>
#include <rapidjson/document.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "HuxScript/Datum.h"

namespace
{
constexpr size_t kTargetBytes = 4u << 20;
// A request the allocator serves only after merging the small blocks freed before it.
constexpr size_t kTidyRequest = 64u << 10;

struct Content
{
    std::string datum;
    std::string json;
};

// Blocks of entries like an equipment table: names, numbers, texts, vectors and flag lists.
const Content& GetContent()
{
    static const Content content = [] {
        Content c;
        c.datum = "Tuning =\r\n{\r\n";
        c.json = "{\"Tuning\":{";
        for (int i = 0; c.datum.size() < kTargetBytes; ++i)
        {
            const std::string n = std::to_string(i);
            const std::string damage = std::to_string(10 + i % 90);
            const std::string radius = std::to_string(i % 7) + "." + std::to_string(100000 + i % 900000).substr(1);
            c.datum += "    Weapon" + n + " =\r\n    {\r\n"
                       "        Name = \"Gadget number " + n + "\";\r\n"
                       "        Damage = " + damage + ";\r\n"
                       "        Radius = " + radius + ";\r\n"
                       "        Offset = -" + damage + ";\r\n"
                       "        Crafted = true;\r\n"
                       "        Aim =\r\n        {\r\n            x = 0.500000;\r\n            y = -1.250000;\r\n        }\r\n"
                       "        Flags =\r\n        {\r\n            Explodes;\r\n            Bounces;\r\n        }\r\n"
                       "    }\r\n";
            if (i > 0)
                c.json += ",";
            c.json += "\"Weapon" + n + "\":{\"Name\":\"Gadget number " + n + "\",\"Damage\":" + damage +
                      ",\"Radius\":" + radius + ",\"Offset\":-" + damage +
                      ",\"Crafted\":true,\"Aim\":{\"x\":0.500000,\"y\":-1.250000},\"Flags\":{\"Explodes\":null,\"Bounces\":null}}";
        }
        c.datum += "}\r\n";
        c.json += "}}";
        return c;
    }();
    return content;
}

void BM_DatumParse(benchmark::State& state)
{
    HuxScript::InitialiseDatums();
    const std::string& text = GetContent().datum;
    for (auto _ : state)
    {
        HuxPtr<HuxScript::Datum> root = HuxScript::Datum::Load("bench", text.data(), text.data() + text.size());
        if (!root)
            state.SkipWithError("datum parse failed");
        benchmark::DoNotOptimize(root.Get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    HuxScript::ShutdownDatums();
}

void BM_JsoncppParse(benchmark::State& state)
{
    const std::string& text = GetContent().json;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state)
    {
        Json::Value root;
        std::string errors;
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors))
            state.SkipWithError("jsoncpp parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_RapidjsonParse(benchmark::State& state)
{
    const std::string& text = GetContent().json;
    for (auto _ : state)
    {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        if (document.HasParseError())
            state.SkipWithError("rapidjson parse failed");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The three readers in turn over the same content, each parse timed on its own, so that one
// run prints every figure beside its peers under the same load: rates in MB/s of each form's
// bytes, the datum parser's rate over rapidjson's, and the time rapidjson takes for the same
// content over the time the datum parser takes.
void BM_SideBySide(benchmark::State& state)
{
    HuxScript::InitialiseDatums();
    const Content& content = GetContent();
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    double seconds[3] = {};
    // Each reader's time takes in its tree's release and the heap's tidying of what it freed
    // (which the allocator otherwise bills to the next large request, another reader's).
    const auto timed = [&seconds](int which, auto parse) {
        const auto start = std::chrono::steady_clock::now();
        parse();
        void* tidy = std::malloc(kTidyRequest);
        benchmark::DoNotOptimize(tidy);
        std::free(tidy);
        seconds[which] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state)
    {
        const double before = seconds[0] + seconds[1] + seconds[2];
        timed(0, [&] {
            HuxPtr<HuxScript::Datum> root =
                HuxScript::Datum::Load("bench", content.datum.data(), content.datum.data() + content.datum.size());
            if (!root)
                state.SkipWithError("datum parse failed");
            benchmark::DoNotOptimize(root.Get());
        });
        timed(1, [&] {
            rapidjson::Document document;
            document.Parse(content.json.data(), content.json.size());
            if (document.HasParseError())
                state.SkipWithError("rapidjson parse failed");
            benchmark::DoNotOptimize(document);
        });
        timed(2, [&] {
            Json::Value root;
            std::string errors;
            if (!reader->parse(content.json.data(), content.json.data() + content.json.size(), &root, &errors))
                state.SkipWithError("jsoncpp parse failed");
            benchmark::DoNotOptimize(root);
        });
        state.SetIterationTime(seconds[0] + seconds[1] + seconds[2] - before);
    }
    const double runs = static_cast<double>(state.iterations());
    const double datumRate = runs * static_cast<double>(content.datum.size()) / seconds[0] / 1e6;
    const double rapidRate = runs * static_cast<double>(content.json.size()) / seconds[1] / 1e6;
    state.counters["datum_MBps"] = datumRate;
    state.counters["rapidjson_MBps"] = rapidRate;
    state.counters["jsoncpp_MBps"] = runs * static_cast<double>(content.json.size()) / seconds[2] / 1e6;
    state.counters["rate_vs_rapidjson"] = datumRate / rapidRate;
    state.counters["time_vs_rapidjson"] = seconds[1] / seconds[0];
    state.counters["datum_ms"] = 1e3 * seconds[0] / runs;
    state.counters["rapidjson_ms"] = 1e3 * seconds[1] / runs;
    HuxScript::ShutdownDatums();
}
} // namespace

BENCHMARK(BM_DatumParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsoncppParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidjsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMillisecond)->UseManualTime();
