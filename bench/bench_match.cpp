// The match description: its getters against a plain field read, its setters (each a tracked
// write: the field's state looked up in the field-state tree) against a hash-map lookup of the
// field's address, and its whole passes (reset, binary save and load) against a loop of one such
// lookup per tracked slot; every pass also against a memcpy of the record, the floor. The datum
// passes and validation are figures.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/MatchWalkContext.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

namespace
{
// A full match: four teams of eight creatures with their weapons, alliances, objects on the land.
void BuildMatch()
{
    // Runs once for the shared setup and again after the benchmarks that call Reset, so it must
    // start from scratch whatever the match holds by then.
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    // The whole build sits between BeginEdit and EndEdit, and the team count is set before the
    // setters that take a team index.
    MatchSpec::BeginEdit();
    MatchSpec::SetNumTeams(4);
    for (uint32_t t = 0; t < 4; ++t)
    {
        MatchSpec::SetTeamTitle(t, false, XString("Team"));
        MatchSpec::SetTeamSkurlCount(t, 8);
        // Health differs by creature, 100 for the first up to 107 for the eighth, and repeats from
        // team to team.
        for (uint32_t c = 0; c < 8; ++c)
            MatchSpec::SetSkurlHealth(t, c, 100 + c);
        MatchSpec::SetTeamEquip(t, 0, 9, 0);
    }
    // Two alliances of two teams each account for the four teams.
    MatchSpec::SetNumAlliances(2);
    MatchSpec::SetAllianceTeamCount(0, 2);
    MatchSpec::SetAllianceTeamCount(1, 2);
    MatchSpec::SetNumCrates(20);
    MatchSpec::SetNumMines(4);
    MatchSpec::SetNumOilBarrels(4);
    MatchSpec::InitSchemeEquip();
    MatchSpec::SetCraftedSlotCount(10);
    // Validate runs on the finished match while the edit is still open. The datum it returns is
    // dropped here.
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

struct Setup
{
    Setup()
    {
        // The datum system is started before BuildMatch, whose call to Validate already returns a
        // datum.
        HuxScript::InitialiseDatums();
        BuildMatch();
        // Walks the plain record, not the live match. The callback notes each slot's address and
        // gives it a zero state, so slots keeps the order of the walk. The addresses point into
        // this object's own plain member, so a copied or moved Setup would hold pointers into the
        // old one.
        ForEachMatchSlot(kMatchRecord, reinterpret_cast<uint8_t*>(&plain),
                         [this](uint8_t* slot, const MatchFieldDesc&, uint32_t)
                         {
                             slots.push_back(slot);
                             states.emplace(slot, 0);
                         });
    }
    // A plain record of the same layout, its slots' addresses and a hash map of their states.
    Match plain{};
    std::vector<const void*> slots;
    std::unordered_map<const void*, uint8_t> states;
};

Setup& Get()
{
    // Built on the first call and kept until exit. The benchmarks call Get before their timed
    // loop, so the cost of building does not enter any measurement.
    static Setup setup;
    return setup;
}

// The creature fields the scattered setters write, in the order they are written.
constexpr uint32_t kScattered = 64;

void PlainRead_TurnTime(benchmark::State& state)
{
    Match& plain = Get().plain;
    // The value itself does not matter. ClobberMemory in the loop makes the compiler assume that
    // memory has changed, so the field is loaded afresh in each iteration instead of once before
    // the loop.
    plain.TurnTimeSecs = 45;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(plain.TurnTimeSecs);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainRead_TurnTime);

void Get_TurnTimeSecs(benchmark::State& state)
{
    // The result is ignored: the call is here to make sure that the match has been built before
    // the getter is timed.
    Get();
    for (auto _ : state)
    {
        uint8_t value = MatchSpec::GetTurnTimeSecs();
        benchmark::DoNotOptimize(value);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Get_TurnTimeSecs);

// A crate's fields as its getter answers them; both crate reads keep every one from the optimiser.
struct CrateRead
{
    // The order of the members matters, because PlainRead_Crate60 fills them by position. GetCrate
    // takes its pointers in another order, with type, content and ammo ahead of vital and
    // indestructible.
    XVector2f at;
    bool ground, vital, indestructible;
    uint32_t type, content, ammo;
    int32_t alliance;
};

void Keep(CrateRead& read)
{
    // Each member is passed by itself, so the compiler has to produce every one of them and cannot
    // drop a read whose result is otherwise unused.
    benchmark::DoNotOptimize(read.at);
    benchmark::DoNotOptimize(read.ground);
    benchmark::DoNotOptimize(read.vital);
    benchmark::DoNotOptimize(read.indestructible);
    benchmark::DoNotOptimize(read.type);
    benchmark::DoNotOptimize(read.content);
    benchmark::DoNotOptimize(read.ammo);
    benchmark::DoNotOptimize(read.alliance);
}

void PlainRead_Crate60(benchmark::State& state)
{
    // The same index as in Get_Crate60. The record was zeroed when Setup was made and the crate
    // reads do not write it, so only the cost of the loads counts here.
    const MatchCrate& crate = Get().plain.Crates.Slots[60];
    for (auto _ : state)
    {
        CrateRead read{crate.Position,  crate.PlaceOnGround, crate.IsVital,    crate.IsIndestructible,
                       crate.TypeIndex, crate.ContentIndex,  crate.CustomAmmo, crate.Alliance};
        Keep(read);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainRead_Crate60);

void Get_Crate60(benchmark::State& state)
{
    Get();
    for (auto _ : state)
    {
        CrateRead read;
        MatchSpec::GetCrate(60, &read.at, &read.ground, &read.type, &read.content, &read.ammo, &read.vital,
                            &read.indestructible, &read.alliance);
        Keep(read);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Get_Crate60);

// One field written again and again, and writes scattered over the teams' creatures.
void MapLookup_Write(benchmark::State& state)
{
    Setup& setup = Get();
    uint8_t value = 0;
    for (auto _ : state)
    {
        // The iterator is used without a test against end, which holds only because the walk in
        // Setup entered this field's address. The low bit stands for the tracked write, and
        // MapLoop_PerSlot clears the same bit.
        setup.states.find(&setup.plain.TurnTimeSecs)->second |= 1;
        // The counter wraps from 255 to 0, so two writes in a row never store the same value.
        setup.plain.TurnTimeSecs = ++value;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MapLookup_Write);

void Set_TurnTimeSecs(benchmark::State& state)
{
    Get();
    uint8_t value = 0;
    for (auto _ : state)
    {
        MatchSpec::SetTurnTimeSecs(++value);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Set_TurnTimeSecs);

void MapLookup_WriteScattered(benchmark::State& state)
{
    Setup& setup = Get();
    uint32_t i = 0;
    for (auto _ : state)
    {
        // 37 is odd and so shares no factor with 64, which means that all 64 values come up once
        // before any repeats: 0, 37, 10, 47, 20 and so on. The wrap of i does no harm, as 64
        // divides 2 to the 32nd.
        const uint32_t n = (i++ * 37) % kScattered;
        // The remainder picks the team and the quotient the creature: n = 37 gives team 1,
        // creature 9. Neighbouring iterations thus land far apart in the record.
        uint32_t& health = setup.plain.Teams.Slots[n % 4].Skurls.Slots[n / 4].Health;
        setup.states.find(&health)->second |= 1;
        health = n;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MapLookup_WriteScattered);

void Set_SkurlHealthScattered(benchmark::State& state)
{
    Get();
    uint32_t i = 0;
    for (auto _ : state)
    {
        const uint32_t n = (i++ * 37) % kScattered;
        // Uses the same sequence and the same split of n as MapLookup_WriteScattered, so both
        // write the same fields in the same order.
        MatchSpec::SetSkurlHealth(n % 4, n / 4, n);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Set_SkurlHealthScattered);

// ---- whole passes ----

void MapLoop_PerSlot(benchmark::State& state)
{
    Setup& setup = Get();
    for (auto _ : state)
    {
        // Clears the low bit and leaves the other seven alone, with one hash lookup for each slot
        // in walk order.
        for (const void* slot : setup.slots)
            setup.states.find(slot)->second &= 0xFE;
        benchmark::ClobberMemory();
    }
    // Counts slots rather than passes, so the reported rate is lookups per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * setup.slots.size()));
}
BENCHMARK(MapLoop_PerSlot);

void Memcpy_Record(benchmark::State& state)
{
    Setup& setup = Get();
    // Static, so that a whole record does not have to fit on the stack.
    static Match copy{};
    for (auto _ : state)
    {
        std::memcpy(static_cast<void*>(&copy), static_cast<const void*>(&setup.plain), sizeof(Match));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sizeof(Match)));
}
BENCHMARK(Memcpy_Record);

void Reset(benchmark::State& state)
{
    Get();
    for (auto _ : state)
    {
        MatchSpec::Reset();
        benchmark::ClobberMemory();
    }
    // The match is shared by all benchmarks in this program, so the full one is put back for those
    // that run later.
    BuildMatch();
}
BENCHMARK(Reset);

void SaveBinary(benchmark::State& state)
{
    Get();
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    for (auto _ : state)
    {
        // Each save starts again at offset 0 instead of behind the one before.
        stream->Seek(0, kXSeek_Start, nullptr);
        StreamWriter writer;
        writer.Attach(stream, 0);
        MatchSpec::SaveBinary(writer);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(stream->GetSize());
}
BENCHMARK(SaveBinary);

void LoadBinary(benchmark::State& state)
{
    Get();
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    {
        // The inner scope ends the writer's life before the first reader attaches to the stream.
        StreamWriter writer;
        writer.Attach(stream, 0);
        MatchSpec::SaveBinary(writer);
    }
    for (auto _ : state)
    {
        // The save left the position at its end, and so does each load, so every load needs the
        // rewind.
        stream->Seek(0, kXSeek_Start, nullptr);
        StreamReader reader;
        reader.Attach(stream);
        if (FAILED(MatchSpec::LoadBinary(reader)))
            state.SkipWithError("the stream did not read");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(LoadBinary);

// ---- figures ----

void Validate(benchmark::State& state)
{
    Get();
    for (auto _ : state)
    {
        // Reset is kept out of the timing. Every timed call therefore validates a freshly reset
        // match, not the full one from BuildMatch.
        state.PauseTiming();
        MatchSpec::Reset();
        state.ResumeTiming();
        HuxPtr<HuxScript::Datum> errors = MatchSpec::Validate();
        benchmark::DoNotOptimize(errors.Get());
    }
    BuildMatch();
}
BENCHMARK(Validate)->Unit(benchmark::kMicrosecond);

void EndEdit(benchmark::State& state)
{
    Get();
    for (auto _ : state)
    {
        MatchSpec::EndEdit();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(EndEdit);

void SaveToDatum(benchmark::State& state)
{
    Get();
    for (auto _ : state)
    {
        HuxPtr<HuxScript::Datum> saved = MatchSpec::SaveToDatum();
        benchmark::DoNotOptimize(saved.Get());
    }
}
BENCHMARK(SaveToDatum)->Unit(benchmark::kMillisecond);

void SaveToText(benchmark::State& state)
{
    Get();
    size_t bytes = 0;
    for (auto _ : state)
    {
        // The length is taken in every iteration, which also gives the text a use, and the last
        // one is reported.
        const XString text = MatchSpec::SaveToText();
        bytes = text.GetLength();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SaveToText)->Unit(benchmark::kMillisecond);

void LoadFromDatum(benchmark::State& state)
{
    Get();
    // Saved once, before the timing starts, so the loop measures loading alone and feeds the match
    // its own contents.
    HuxPtr<HuxScript::Datum> saved = MatchSpec::SaveToDatum();
    for (auto _ : state)
    {
        if (FAILED(MatchSpec::LoadFromDatum(saved)))
            state.SkipWithError("the datum did not load");
    }
}
BENCHMARK(LoadFromDatum)->Unit(benchmark::kMillisecond);
} // namespace
