// The in-match HUD's update during a turn with four teams over the shipped HUD scene (every text
// rebuilt each update, the low-time pulse and the commentary box running), against formatting
// the same strings with snprintf into a buffer in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "../tests/Main/Code/Game/Src/Skurls/Screens/HudWorldFake.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "ios/XDefaultIOSStorage.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
struct Match
{
    Match()
    {
        HuxRegisterClasses();
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr); // the platform storage: paths as given
        cache = HuxCreateObjectOf<NUI_Cache>();
        world.cache = cache.Get();
        world.numTeams = 4;
        for (int team = 0; team < 4; ++team)
        {
            world.inPlay[team] = true;
            world.health[team] = 100 + 10 * team;
        }
        InstallHudWorld(&world);
        const std::string path = std::string(HUX_BUNDLE_SOURCE_DIR) + "/uidata/menus/Qyv_HUD.json";
        loaded = cIP2_2DSystem::GetInstance()->LoadSceneFile(path.c_str(), &scene) && scene.GetRoot() != nullptr;
        if (!loaded)
            return;
        UICallback_InGameHUD(scene.GetRoot(), 1);
        cache->FirstTurnOpened = 1;
        world.turnInProgress = true;
        for (int i = 0; i < 8; ++i)
            Step();
    }
    ~Match()
    {
        if (loaded)
            UICallback_InGameHUD(scene.GetRoot(), 3);
        InstallHudWorld(nullptr);
    }
    // One frame of a turn: the clock runs down through its last seconds, the wind shifts and a
    // health changes now and then.
    void Step()
    {
        world.now += 1.0f / 60.0f;
        world.turnTime = 5.5f - std::fmod(world.now, 5.0f);
        world.wind = std::sin(world.now) * 0.9f;
        world.roundLeft = 600.0f - world.now;
        if (++frame % 30 == 0)
        {
            world.health[frame / 30 % 4] -= 1;
            world.healthChanged = true;
            world.lines.assign(1, "line");
        }
        UICallback_InGameHUD(scene.GetRoot(), 2);
    }

    FakeHudWorld world;
    HuxPtr<NUI_Cache> cache;
    cIP2_2DScene scene;
    bool loaded = false;
    int frame = 0;
};

void BM_HudUpdateInTurnFourTeams(benchmark::State& state)
{
    Match match;
    if (!match.loaded || GetHudState() != kHud_InTurn)
    {
        state.SkipWithError(match.loaded ? "the HUD did not reach the turn" : "the HUD scene did not load");
        return;
    }
    for (auto _ : state)
        match.Step();
    if (GetHudState() != kHud_InTurn)
        state.SkipWithError("the HUD left the turn while measured");
}
BENCHMARK(BM_HudUpdateInTurnFourTeams);

// The yardstick: the update's strings formatted with snprintf.
void BM_SnprintfHudStrings(benchmark::State& state)
{
    char buffer[64];
    float t = 4.25f;
    for (auto _ : state)
    {
        t = t > 0.5f ? t - 1.0f / 60.0f : 5.5f;
        std::snprintf(buffer, sizeof(buffer), "%02i", int(t) + 1);
        benchmark::DoNotOptimize(buffer);
        const unsigned seconds = unsigned(600.0f - t);
        std::snprintf(buffer, sizeof(buffer), "%02u:%02u", seconds / 60, seconds % 60);
        benchmark::DoNotOptimize(buffer);
        std::snprintf(buffer, sizeof(buffer), "WindSpeed%s%02u", "r", unsigned(t) % 11);
        benchmark::DoNotOptimize(buffer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SnprintfHudStrings);
} // namespace

BENCHMARK_MAIN();
