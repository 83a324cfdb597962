// Parsing speed of datum text against the two JSON readers, over the same generated tuning
// content (about 4 MB of text in each form): bytes per second of input.
#include <benchmark/benchmark.h>

#include <json/json.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "HuxScript/Datum.h"

namespace
{
constexpr size_t kTargetBytes = 4u << 20;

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
} // namespace

BENCHMARK(BM_DatumParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsoncppParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidjsonParse)->Unit(benchmark::kMillisecond);
