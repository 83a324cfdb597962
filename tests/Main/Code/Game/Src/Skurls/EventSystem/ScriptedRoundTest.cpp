// A mission script through the game's own turn logic and managers, on a round of match type 1
// with the data set's equipment: at the crate drop a crate and a mine spawn under the script's
// ids and the current team is given three mines; at the turn's start an explosion goes off on
// the mine, which blows up and leaves its id naming nothing; at the turn's first frame the
// mission ends, failed. The run is the same twice,
// inline and with the collision step on the workers, and a save taken before the explosion,
// loaded into a world built afresh (the script read again, its run state put back), runs on bit
// for bit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Schemes/SchemeTestKit.h"
#include "../Payload/Objects/ObjectsTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "ScriptFunctionKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "XApp/HuxAppCreate.h"

using namespace ScriptFunctionKit;
using namespace WholeTurnKit;

namespace
{
constexpr int kFrames = 1300;
constexpr float kCourseSecs = 3600.0f;
constexpr uint16_t kSpawner = ES_AvatarRegistrySystem::kType_Spawner;
constexpr uint16_t kActor = ES_AvatarRegistrySystem::kType_Actor;
const XID kCrateId(13019, 1);
const XID kMineId(13020, 1);
constexpr uint32_t kMine = 16;
// The crate between the two creatures of the upper floor, in world coordinates (y up), as the
// crate manager takes them; the mine resting on the lower floor between the other team's two,
// in landscape coordinates (y down), as payload descriptions hold them. The explosion's
// coordinates are world ones.
constexpr float kCrateX = 1215.0f;
constexpr float kMineX = 1800.0f;
// The blast a little to the mine's left throws it towards the creature on its right, which
// sets it off.
constexpr float kBlastDX = -15.0f;
constexpr float kMineY = float(kLowerTop) - ObjectsTestKit::kRestAbove;

std::vector<std::string> Sequences()
{
    const std::string crateAt = "{\"x\":" + std::to_string(kCrateX) + ",\"y\":" + std::to_string(-float(kFloorTop) + 2.0f) + "}";
    const std::string mineAt = "{\"x\":" + std::to_string(kMineX) + ",\"y\":" + std::to_string(kMineY) + "}";
    const std::string blastAt = "{\"x\":" + std::to_string(kMineX + kBlastDX) + ",\"y\":" + std::to_string(-kMineY) + "}";
    return {
        SequenceJson("Crate", {EventJson(kSpawner, 1, 5,
                                         {{"CrateType", "CrateType::Value", "1"},
                                          {"Position", "XVector2f", crateAt},
                                          {"PlacementOnTheGround", "bool", "true"},
                                          {"SilentSpawn", "bool", "true"},
                                          {"Contents", "CrateContentList::ID", "17"},
                                          {"CustomAmmo", "uint32", "1"}},
                                         kCrateId.GetFull())}),
        SequenceJson("Mine", {EventJson(kSpawner, 2, 5, {{"Position", "XVector2f", mineAt}}, kMineId.GetFull()),
                              EventJson(kActor, 1, 3,
                                        {{"ExplosionCoordinates", "XVector2f", blastAt},
                                         {"ShockRange", "XVector2f", "{\"x\":10,\"y\":40}"},
                                         {"Radius", "float32", "0"}}),
                              EventJson(kActor, 2, 1,
                                        {{"FailMission", "bool", "true"},
                                         {"FailReason", "XString", "\"Mission.Blown\""}})}),
        SequenceJson("Stock", {EventJson(kActor, 6, 5,
                                         {{"Equip", "EquipEnum", std::to_string(kMine + 1)},
                                          {"TeamID", "XID", std::to_string(XID(13007, 1).GetFull())},
                                          {"Ammo", "int32", "3"}})}),
    };
}

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int spawned = 0;
    int exploded = 0;
    // Explosions the manager was handed by the frame the script's went off.
    int blasts = 0;
    int mineGone = 0;
    int ended = 0;
    int32_t teamAtDrop = -1;
    uint8_t mineAmmo = 0;
    bool crateMapped = false;
    bool mineNamedAfter = true;
    int32_t turnResult = 0;
    int32_t roundResult = 0;
    bool failed = false;
    std::string title;
    // The script's run state as saved with each saved frame.
    std::vector<uint8_t> runState;
};

Trace Play(bool threaded, int saveAt = -1, GameSnapshot* save = nullptr, const Trace* load = nullptr, GameSnapshot* from = nullptr,
           int loadFrame = 0)
{
    // The round's own payload manager over the shipped object rows.
    ObjectsTestKit::ObjectRound objects({}, threaded);
    RealTurnKit::Round& r = objects.round;
    // The crate manager as the round makes it once the data set's crate tuning is there.
    SchemeTestKit::ScriptsMount mount{SchemeTestKit::BundleScripts()};
    r.harness.MakeCrates();
    MatchSpec::BeginEdit();
    MatchSpec::SetMatchType(1);
    MatchSpec::EndEdit();
    HuxPtr<NUI_Cache> cache = HuxCreateObjectOf<NUI_Cache>();
    // A timed match fails the course once its clock passes the cache's limit, which starts at
    // 0: only the script may end this one.
    cache->MedalTimes[2] = kCourseSecs;
    Script script(Sequences());
    r.Open();
    int frame = 0;
    if (from != nullptr)
    {
        EXPECT_EQ(from->Restore(), S_OK);
        EXPECT_TRUE(script.events.ReadRunState(load->runState.data(), load->runState.size()));
        frame = loadFrame;
        r.harness.SetFramesRun(uint32_t(frame));
    }
    r.EndInputFrames([&] {
        SendInputs(frame, RealTurnKit::VolleyScript(), [&] {
            if (Skurl* shooter = r.Current())
                shooter->RequestCurrentEquip(int32_t(r.gun), true);
        });
    });
    Trace trace;
    void* mine = ES_EntityManager::Find(kMineId);
    for (; frame < kFrames; ++frame)
    {
        const uint32_t explosionPosition = script.Sequence(1).GetPosition();
        r.Frame();
        trace.checksums.push_back(r.harness.checksums.back());
        if (trace.spawned == 0 && ES_EntityManager::Find(kMineId) != nullptr && mine == nullptr)
        {
            trace.spawned = frame + 1;
            mine = ES_EntityManager::Find(kMineId);
            trace.crateMapped = ES_EntityManager::Find(kCrateId) != nullptr;
            trace.teamAtDrop = BaseTurnStats::GetCurrentTeam();
        }
        if (trace.exploded == 0 && explosionPosition == 1 && script.Sequence(1).GetPosition() == 2)
        {
            trace.exploded = frame + 1;
            trace.blasts = r.explosions->triggered;
        }
        // A placed mine drops its script name as its slot goes back to the pool.
        if (trace.mineGone == 0 && trace.spawned != 0 && ES_EntityManager::Find(kMineId) == nullptr)
            trace.mineGone = frame + 1;
        if (trace.ended == 0 && script.Sequence(1).IsIdle())
            trace.ended = frame + 1;
        if (frame + 1 == saveAt && save != nullptr)
        {
            EXPECT_EQ(save->Save(kSnapshot_ReplayFileCheck), S_OK);
            script.events.WriteRunState(trace.runState);
        }
    }
    trace.endHash = HashNow();
    trace.mineAmmo = r.teams->GetAmmo(0, kMine);
    trace.mineNamedAfter = ES_EntityManager::Find(kMineId) != nullptr;
    trace.turnResult = r.ender->GetResult();
    trace.roundResult = r.roundEnder->GetResult();
    trace.failed = cache->MissionFailed != 0;
    trace.title = static_cast<const char*>(cache->FailTitle);
    ES_EntityManager::Clear();
    return trace;
}

TEST(ScriptedRoundTest, TheScriptSpawnsBlowsUpItsMineStocksTheTeamAndEndsTheMissionFailed)
{
    const Trace run = Play(false);
    ASSERT_GT(run.spawned, 0) << "the crate drop spawned the mine";
    EXPECT_TRUE(run.crateMapped) << "and the crate, under their ids";
    EXPECT_EQ(run.teamAtDrop, 0) << "the team the script stocks plays first";
    EXPECT_EQ(int(run.mineAmmo), 3);
    ASSERT_GT(run.exploded, run.spawned) << "the turn's start set the explosion off";
    // The blast throws the mine at a creature, which sets it off: it blows up, and its id then
    // names nothing.
    EXPECT_GT(run.mineGone, run.exploded) << "the mine went off";
    EXPECT_FALSE(run.mineNamedAfter);
    EXPECT_EQ(run.blasts, 1) << "the script's explosion reached the round's manager";
    ASSERT_GT(run.ended, run.exploded) << "the turn's first frame ended the mission";
    EXPECT_EQ(run.roundResult, kFlowResult_Over);
    EXPECT_TRUE(run.turnResult == kFlowResult_Over || run.turnResult == kFlowResult_Ended) << run.turnResult;
    EXPECT_TRUE(run.failed);
    EXPECT_EQ(run.title, "Mission.Blown");
}

TEST(ScriptedRoundTest, TheScriptedRoundRunsTheSameTwiceInlineAndOnTheWorkers)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = Play(threaded);
        const Trace second = Play(threaded);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, second.checksums, 0), 0);
        EXPECT_EQ(second.endHash, first.endHash);
        EXPECT_EQ(second.mineGone, first.mineGone);
        EXPECT_EQ(second.ended, first.ended);
    }
}

TEST(ScriptedRoundTest, ASaveBeforeTheExplosionLoadedIntoAWorldBuiltAfreshRunsOnTheSame)
{
    const Trace plain = Play(false);
    ASSERT_GT(plain.exploded, plain.spawned + 1);
    const int at = plain.spawned + 1;
    auto save = std::make_unique<GameSnapshot>();
    const Trace saved = Play(false, at, save.get());
    ASSERT_TRUE(save->HoldsState());
    const Trace loaded = Play(false, -1, nullptr, &saved, save.get(), at);
    EXPECT_EQ(FirstDifferingFrame(saved.checksums, loaded.checksums, at), 0) << "the first frame whose checksum differs";
    EXPECT_EQ(loaded.endHash, saved.endHash);
    EXPECT_EQ(loaded.exploded, saved.exploded);
    EXPECT_EQ(int(loaded.mineAmmo), 3);
    EXPECT_EQ(loaded.roundResult, saved.roundResult);
}
} // namespace
