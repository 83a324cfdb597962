// A setter's two copies of MainData: 100 reward marks written through the accessor against 100
// plain copies of the same tree, in one run, on the shipped defaults grown to about the size of
// a stored main file. A write costs two copies and the change, so the ratio of the two below
// 2.5 means nothing but the copies grows with the tree.
// The team list's save of twenty teams against the same copies: each team written takes two
// copies, so about 2 x 22 copies' time; the ratio of one save to one copy (BM_CloneMainData's
// time over its 100 copies) stays below 50.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/UserTeamMan.h"

namespace
{
constexpr uint64_t kGamer = 0xBE9C;
constexpr size_t kGrownSize = 400 * 1024;
constexpr int kCalls = 100;

std::string DefaultsText()
{
    std::ifstream in(std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData/InitSave.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The gamer with the shipped defaults, a group of filler entries added until its main file
// reaches the size.
void InstallGrownDefaults()
{
    SaveData::Initialise();
    const std::string text = DefaultsText();
    HuxPtr<HuxScript::Datum> file = HuxScript::Datum::Load("InitSave", text.data(), text.data() + text.size());
    HuxPtr<HuxScript::Datum> mainData = file ? file->Find("MainData")->Clone(false) : HuxPtr<HuxScript::Datum>();
    if (!mainData)
        return;
    HuxScript::Datum* filler = mainData->AddChild("Filler", "");
    SaveData::AddGamer(kGamer);
    std::vector<uint8_t> bytes;
    for (int block = 0; bytes.size() < kGrownSize; ++block)
    {
        for (int i = 0; i < 200; ++i)
            filler->AddChild(("Entry" + std::to_string(block * 200 + i)).c_str(), "a saved text of some length");
        SaveData::ReplaceMainData(kGamer, mainData.Get());
        SaveData::SaveMainFile(kGamer, &bytes);
    }
}

void BM_SetRewardSeen(benchmark::State& state)
{
    InstallGrownDefaults();
    std::vector<uint8_t> bytes;
    SaveData::SaveMainFile(kGamer, &bytes);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    bool seen = false;
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i)
        {
            seen = !seen;
            SaveData::SetRewardSeen(kGamer, "Rank1", seen);
        }
    SaveData::Shutdown();
}
BENCHMARK(BM_SetRewardSeen)->Unit(benchmark::kMillisecond);

void BM_CloneMainData(benchmark::State& state)
{
    InstallGrownDefaults();
    const HuxScript::Datum* mainData = SaveData::FindMainData(kGamer);
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i)
        {
            HuxPtr<HuxScript::Datum> copy = mainData->Clone(false);
            benchmark::DoNotOptimize(copy.Get());
        }
    SaveData::Shutdown();
}
BENCHMARK(BM_CloneMainData)->Unit(benchmark::kMillisecond);
} // namespace


void BM_SaveTwentyUserTeams(benchmark::State& state)
{
    InstallGrownDefaults();
    UserMan::Initialise();
    const uint32_t user = UserMan::AddLocalUser();
    UserMan::SetUserGamerSibling(user, GamerSibling(HuxPlatform::Gamer(kGamer, 0), 0));
    HuxPtr<UserTeamMan> teams(dynamic_cast<UserTeamMan*>(static_cast<IXSerializable*>(UserTeamMan::Create())));
    for (uint32_t i = 0; i < UserTeamMan::kMaxUserTeamsPerUser; ++i)
    {
        UserTeam team;
        team.SetTeamName(("Team " + std::to_string(i)).c_str());
        team.SetOwner(user);
        teams->AddTeam(team);
    }
    // The first save appends the teams; the timed ones replace them, as an edit's save does.
    teams->Save(user, false);
    for (auto _ : state)
        teams->Save(user, false);
    teams.Reset();
    UserMan::Shutdown();
    SaveData::Shutdown();
}
BENCHMARK(BM_SaveTwentyUserTeams)->Unit(benchmark::kMillisecond);
