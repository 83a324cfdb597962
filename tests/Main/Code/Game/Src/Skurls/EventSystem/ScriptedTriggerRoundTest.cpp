// A mission script that listens to the world, through the game's own turn logic and managers: a
// trigger node over open land and an engine-object node staged under their ids; once the second
// turn's hot seat is set an explosion goes off in the trigger's box at that turn's start; the land's cut reaches the trigger
// as the destruction's world message (a circle of twice the cut's radius, as the destruction
// posts it, handed to the trigger the next world update); the frame event's trigger-event
// condition then holds, the trigger is hidden and the mission ends in that turn. The run is the
// same twice, inline and on the workers, and a save taken between the explosion and the end,
// loaded into a world built afresh, ends on the same frame with the same checksums.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Payload/Objects/ObjectsTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "Main/Code/Shared/WorldSystem/Runtime/RuntimeTestKit.h"
#include "ScriptFunctionKit.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"

using namespace ScriptFunctionKit;
using namespace WholeTurnKit;

namespace
{
constexpr int kFrames = 1600;
constexpr float kCourseSecs = 3600.0f;
constexpr uint16_t kActor = ES_AvatarRegistrySystem::kType_Actor;
constexpr uint16_t kQuerist = ES_AvatarRegistrySystem::kType_Querist;
const XID kTriggerId(2016, 1);
const XID kObjectId(2018, 1);
// The destruction's message kind for a land cut.
constexpr uint32_t kExplosionEntity = 2;
// Over the upper floor, in world coordinates (y up), well clear of the land.
constexpr float kBlastX = 1200.0f;
constexpr float kBlastY = -float(kFloorTop) + 60.0f;

std::vector<std::string> Sequences()
{
    const std::string blastAt = "{\"x\":" + std::to_string(kBlastX) + ",\"y\":" + std::to_string(kBlastY) + "}";
    const std::string trigger = std::to_string(kTriggerId.GetFull());
    std::string listen = EventJson(kQuerist, 10, 4, {{"Trigger", "XID", trigger}, {"MessageID", "RTMessageIndex", "1"}});
    listen.insert(listen.size() - 2, ",\"ES_QueristFunction\":{\"operatorFunctionIndex\":1}");
    return {
        SequenceJson("Blast", {EventJson(kQuerist, 1, 3, {{"Turn", "uint32", "1"}}),
                               EventJson(kActor, 1, 1,
                                         {{"ExplosionCoordinates", "XVector2f", blastAt},
                                          {"ShockRange", "XVector2f", "{\"x\":1,\"y\":2}"},
                                          {"Radius", "float32", "20"}})}),
        SequenceJson("Listen", {listen,
                                EventJson(kActor, 15, 4, {{"ID", "XID", trigger}, {"IsVisible", "bool", "false"}}),
                                EventJson(kActor, 2, 4, {{"FailMission", "bool", "false"}})}),
    };
}

// The staged world: a trigger whose one condition is a box around the blast, and an engine
// object beside it, registered as the run-time graph registers them.
struct Stage
{
    Stage()
    {
        trigger.SetID(kTriggerId);
        trigger.SetEventID(kTriggerId);
        trigger.AddMessage(RuntimeTest::Condition(200, 200, RT_Message::kAlways, "Blasted"));
        // Placed as the run-time graph's transform pass places it.
        trigger.SetTranslation(XVector2f{kBlastX, kBlastY});
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        trigger.__RT_Update(0, true, identity, 0.0f);
        object.SetID(kObjectId);
        object.SetEventID(kObjectId);
        ES_EntityManager::Register(kTriggerId, static_cast<WS_RSGNodeTrigger*>(&trigger));
        ES_EntityManager::Register(kObjectId, static_cast<WS_RSGNodeTrigger*>(&object));
    }
    // What the destruction posts for each new cut, handed to the trigger at the world update.
    void Deliver(const std::vector<SeenLandCuts::Seen>& seen)
    {
        for (; delivered < seen.size(); ++delivered)
        {
            const LandCut& cut = seen[delivered].cut;
            WS_WorldMessage message = RuntimeTest::Circle(float(cut.x), float(cut.y), 2.0f * float(cut.radius),
                                                          kExplosionEntity);
            messages += trigger.HandleWorldMessage(message) ? 1 : 0;
        }
    }
    WS_RSGNodeTrigger trigger;
    WS_RSGNodeHUXObject object;
    size_t delivered = 0;
    int messages = 0;
};

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int exploded = 0;
    int fired = 0;
    int ended = 0;
    uint32_t turnAtEnd = 0;
    uint32_t turnAtBlast = 0;
    int32_t roundResult = 0;
    bool failed = true;
    bool triggerHidden = false;
    bool objectShown = false;
    std::vector<uint8_t> runState;
};

Trace Play(bool threaded, int saveAt = -1, GameSnapshot* save = nullptr, const Trace* load = nullptr,
           GameSnapshot* from = nullptr, int loadFrame = 0)
{
    ObjectsTestKit::ObjectRound objects({}, threaded);
    RealTurnKit::Round& r = objects.round;
    SchemeTestKit::ScriptsMount mount{SchemeTestKit::BundleScripts()};
    MatchSpec::BeginEdit();
    MatchSpec::SetMatchType(1);
    MatchSpec::EndEdit();
    HuxPtr<NUI_Cache> cache = HuxCreateObjectOf<NUI_Cache>();
    cache->MedalTimes[2] = kCourseSecs;
    Script script(Sequences());
    r.Open();
    ES_EntityManager::SetActive(true);
    Stage stage;
    int frame = 0;
    if (from != nullptr)
    {
        EXPECT_EQ(from->Restore(), S_OK);
        EXPECT_TRUE(script.events.ReadRunState(load->runState.data(), load->runState.size()));
        frame = loadFrame;
        r.harness.SetFramesRun(uint32_t(frame));
        stage.delivered = r.explosions->seen.size();
    }
    r.EndInputFrames([&] {
        SendInputs(frame, RealTurnKit::VolleyScript(), [&] {
            if (Skurl* shooter = r.Current())
                shooter->RequestCurrentEquip(int32_t(r.gun), true);
        });
    });
    Trace trace;
    for (; frame < kFrames; ++frame)
    {
        // The frame's event trigger, as the effects service sends it after the world update.
        script.events.SetFrameGate(true);
        script.Trigger(ES_System::kTrigger_EveryFrame, r.harness.tasks->GetGameTime());
        if (trace.ended == 0 && script.Sequence(1).IsIdle())
        {
            trace.ended = frame + 1;
            trace.turnAtEnd = BaseTurnStats::GetTurnNumber();
        }
        const uint32_t blastPosition = script.Sequence(0).GetPosition();
        r.Frame();
        trace.checksums.push_back(r.harness.checksums.back());
        if (trace.exploded == 0 && blastPosition == 1 && script.Sequence(0).GetPosition() == 2)
        {
            trace.exploded = frame + 1;
            trace.turnAtBlast = BaseTurnStats::GetTurnNumber();
        }
        stage.Deliver(r.explosions->seen);
        if (trace.fired == 0 && stage.messages > 0)
            trace.fired = frame + 1;
        if (frame + 1 == saveAt && save != nullptr)
        {
            EXPECT_EQ(save->Save(kSnapshot_ReplayFileCheck), S_OK);
            script.events.WriteRunState(trace.runState);
        }
    }
    trace.endHash = HashNow();
    trace.roundResult = r.roundEnder->GetResult();
    trace.failed = cache->MissionFailed != 0;
    trace.triggerHidden = stage.trigger.IsDestroyed();
    trace.objectShown = stage.object.IsVisible() && !stage.object.IsDestroyed();
    ES_EntityManager::Clear();
    return trace;
}

TEST(ScriptedTriggerRoundTest, TheBlastInTheTriggersBoxFiresItAndTheListeningScriptHidesItAndEndsTheMission)
{
    const Trace run = Play(false);
    ASSERT_GT(run.exploded, 0) << "the second turn set the explosion off";
    ASSERT_GE(run.fired, run.exploded) << "its cut reached the trigger";
    ASSERT_GT(run.ended, run.fired) << "the frame event after it ended the mission";
    // The condition holds at the first frame event after the report; a condition goes no further
    // in that call, so the hiding and the end it chains to come at the next one.
    EXPECT_EQ(run.ended, run.fired + 2);
    EXPECT_EQ(run.turnAtEnd, run.turnAtBlast) << "in that turn";
    EXPECT_EQ(run.roundResult, kFlowResult_Over);
    EXPECT_FALSE(run.failed);
    EXPECT_TRUE(run.triggerHidden);
    EXPECT_TRUE(run.objectShown) << "the engine object is no part of it";
}

TEST(ScriptedTriggerRoundTest, TheListeningRoundRunsTheSameTwiceInlineAndOnTheWorkers)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = Play(threaded);
        const Trace second = Play(threaded);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, second.checksums, 0), 0);
        EXPECT_EQ(second.endHash, first.endHash);
        EXPECT_EQ(second.ended, first.ended);
        EXPECT_GT(first.ended, 0);
    }
}

// Saved with the trigger's report held by the condition and not yet tested: the loaded
// condition listens again and its report ends the mission on the same frame.
TEST(ScriptedTriggerRoundTest, ASaveBetweenTheBlastAndTheEndLoadedIntoAWorldBuiltAfreshEndsTheSame)
{
    const Trace plain = Play(false);
    ASSERT_GT(plain.fired, 0);
    const int at = plain.fired;
    auto save = std::make_unique<GameSnapshot>();
    const Trace saved = Play(false, at, save.get());
    ASSERT_TRUE(save->HoldsState());
    const Trace loaded = Play(false, -1, nullptr, &saved, save.get(), at);
    EXPECT_EQ(FirstDifferingFrame(saved.checksums, loaded.checksums, at), 0) << "the first frame whose checksum differs";
    EXPECT_EQ(loaded.endHash, saved.endHash);
    EXPECT_EQ(loaded.ended, saved.ended);
    EXPECT_EQ(loaded.roundResult, saved.roundResult);
    EXPECT_TRUE(loaded.triggerHidden);
}
} // namespace
