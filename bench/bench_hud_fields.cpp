// The HUD's information fields for one frame of a four-team match: the turn clock, the round
// time, the wind and the timer panel once, the hot-seat countdown and the team place once per
// team, each on a fresh request as the binding builds it, against clearing the same request
// bytes as many times in the same run. Goal: within 3x of the clearing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "Skurls/DataFields/GameInfoFields.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_CallbackInterface.h"

namespace
{
// FieldTable stands in for the registrar and keeps the callbacks that RegisterGameInfoFields hands
// it. HudMatch sets up the match and calls those callbacks directly through Run, with Frame
// choosing the fields. The benchmark then times each frame against clearing as many request-sized
// blocks as Frame reports, 12 for four teams.
constexpr uint32_t kTeams = 4;

// The registrar's functions by field index.
class FieldTable : public cIP2_CallbackInterface
{
public:
    using cIP2_CallbackInterface::RegisterCallback;
    bool RegisterCallback(cIP2_CallbackFunc function, uint32_t globalId, uint32_t) override
    {
        // The low 16 bits of the id are the field index: 0x00050060 gives 0x60, which is 96.
        // Indices of 1024 and above are not stored, yet the call still answers true.
        if ((globalId & 0xFFFFu) < 1024)
            fields[globalId & 0xFFFFu] = reinterpret_cast<cNDS_FieldCallback>(function);
        return true;
    }
    // Entries stay null until registered, and Run calls them unchecked, so an index passed to Run
    // must have been registered.
    cNDS_FieldCallback fields[1024] = {};
};

// Neither cast is checked at run time, so T must be the class that the id names.
template <class T> HuxPtr<T> Make(const CLSID& id)
{
    return HuxPtr<T>(static_cast<T*>(static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&id))));
}

struct HudMatch
{
    HudMatch()
    {
        XID_TypeIDSystem::GetInstance();
        HuxRegisterClasses();
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        MatchSpec::SetNumTeams(kTeams);
        MatchSpec::SetNumAlliances(kTeams);
        // Every team gets an alliance of its own: team t is the single member of alliance t.
        for (uint32_t t = 0; t < kTeams; ++t)
        {
            MatchSpec::SetTeamColourIndex(t, t);
            MatchSpec::SetAllianceTeamCount(t, 1);
            MatchSpec::SetAllianceTeam(t, 0, t);
        }
        MatchSpec::SetMatchType(0);
        MatchSpec::EndEdit();
        turn = Make<BaseTurnStats>(CLSID_BaseTurnStats);
        round = Make<BaseRoundStats>(CLSID_BaseRoundStats);
        turn->SetTurnTime(12.5f);
        turn->SetInHotSeat(true);
        turn->SetCurrentTeam(2);
        round->AddElapsedTime(73.25f);
        RegisterGameInfoFields(&table);
        team = g_XIDTypeNumbers.GAME_TEAM;
    }
    ~HudMatch()
    {
        turn.Reset();
        round.Reset();
        MatchSpec::Reset();
        ResetGameInfoFields();
    }
    uint32_t Run(uint32_t index, uint32_t context)
    {
        // A new request for each call, so no text is left over from the field before; building and
        // destroying it counts in the measured time.
        cNDS_FieldRequest request;
        request.m_InID = context;
        const uint32_t answer = table.fields[index](&request);
        benchmark::DoNotOptimize(request.m_Text.GetBuffer());
        return answer;
    }
    // One frame's fields; the number of records made.
    int Frame()
    {
        int records = 0;
        for (uint32_t index : {96u, 97u, 98u, 514u})
        {
            Run(index, 0);
            ++records;
        }
        for (uint32_t t = 1; t <= kTeams; ++t)
        {
            // The context holds the team type in its high 16 bits and the team number, from 1, in
            // the low ones: type 0x0012 and team 3 give 0x00120003. The type is widened first
            // because a uint16_t would be shifted as a signed int.
            Run(100, uint32_t(team) << 16 | t);
            Run(102, uint32_t(team) << 16 | t);
            records += 2;
        }
        return records;
    }

    FieldTable table;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<BaseRoundStats> round;
    uint16_t team = 0;
};

void BM_HudFieldsAgainstClearing(benchmark::State& state)
{
    // Lives for one run of the benchmark function; its destructor resets the global match state
    // before the next run builds it again.
    HudMatch match;
    std::vector<unsigned char> bytes(sizeof(cNDS_FieldRequest));
    double fields = 0.0, clearing = 0.0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        const int records = match.Frame();
        // Ends the fields' time and starts the clearing's. The benchmark's own time covers both
        // halves, so the counters are what tell them apart.
        const auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < records; ++i)
        {
            std::memset(bytes.data(), i & 0xFF, bytes.size());
            benchmark::DoNotOptimize(bytes.data());
            benchmark::ClobberMemory();
        }
        const auto t2 = std::chrono::steady_clock::now();
        fields += std::chrono::duration<double, std::micro>(t1 - t0).count();
        clearing += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["fields_us"] = fields / n;
    state.counters["memset_us"] = clearing / n;
    // Totals over the same iterations, so they divide directly: 6 against 3 microseconds gives
    // 2.0, within the goal. A clearing time of zero reports 0 instead of dividing by it.
    state.counters["ratio"] = clearing > 0.0 ? fields / clearing : 0.0;
    state.counters["request_bytes"] = double(sizeof(cNDS_FieldRequest));
}
BENCHMARK(BM_HudFieldsAgainstClearing)->Unit(benchmark::kMicrosecond);
} // namespace
