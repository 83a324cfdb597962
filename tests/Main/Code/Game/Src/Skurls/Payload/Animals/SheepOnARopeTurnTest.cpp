// A sheep on a rope of the data set's row in a whole turn of the game's own turn logic: released
// in the fixture's cave as the placed gadget describes it, it fires its rope on the button sent
// to the payload node, anchors under the cave's roof, swings while right is held, lets go on the
// next press, tumbles and explodes at its first contact. The run is the same twice, inline and
// threaded; saves while attached and while tumbling, each loaded into a world built afresh, run
// on bit for bit. The shipped game options give the rope's four dead zones in their one section.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../../Schemes/SchemeTestKit.h"
#include "RopeSheepKit.h"
#include "Skurls/TaskTree/TaskMan.h"

using namespace AnimalTestKit;
using namespace RopeSheepKit;
using namespace WholeTurnKit;
using MissileTestKit::IsAlive;
using MissileTestKit::MissileRound;

namespace
{
constexpr int kLaunch = 140;
// Fired while the sheep still falls from under the roof, so it hangs in the cave's air.
constexpr int kFire = kLaunch + 2;
constexpr int kSwingFrom = 230;
constexpr int kSwingTo = 290;
constexpr int kLetGo = 300;
constexpr int kFrames = 600;

std::string ReadFile(const std::string& path)
{
    std::ifstream file(SchemeTestKit::BundleScripts() + path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string DataRow()
{
    const std::string text = ReadFile("/Scripts/Equip/SheepOnARope.txt");
    const size_t open = text.find('{');
    const size_t close = text.rfind('}');
    EXPECT_NE(open, std::string::npos);
    return text.substr(open + 1, close - open - 1);
}

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int shot = 0;
    int attached = 0;
    int letGo = 0;
    int gone = 0;
    int explosions = 0;
    float swingX = 0.0f;
    float anchorY = 0.0f;
    // How far the swing carried the sheep to each side of its anchor, and its rise from the
    // lowest point it reached on the rope.
    float leftOfAnchor = 0.0f;
    float rightOfAnchor = 0.0f;
    float lowestY = -1e9f;
    float riseAfterLowest = 0.0f;
};

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    MissileRound r({{"SheepOnARope", DataRow()}}, threaded);
    SetRopeDeadZones(r.round, 0.2f);
    Buttons buttons(r.round);
    r.round.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    SheepOnARopePayload* sheep = r.Pooled<SheepOnARopePayload>(kPayload_SheepOnARope);
    Trace trace;
    for (; frame < kFrames;)
    {
        if (frame == kLaunch)
        {
            PayloadSpawnDesc placed = Release(kPayload_SheepOnARope, kUnderRoof, 1.0f);
            placed.LaunchTime = TaskMan::GetInstance()->GetGameTime();
            EXPECT_EQ(r.Launch<SheepOnARopePayload>(placed), sheep);
        }
        if (frame == kFire || frame == kLetGo)
            buttons.Press("SkurlFireWeapon");
        if (frame == kFire + 1 || frame == kLetGo + 1)
            buttons.Release("SkurlFireWeapon");
        if (frame == kSwingFrom)
            buttons.Press("SkurlRight");
        if (frame == kSwingTo)
            buttons.Release("SkurlRight");
        r.round.Frame();
        ++frame;
        trace.checksums.push_back(r.round.harness.checksums.back());
        if (frame <= kLaunch)
            continue;
        if (IsAlive(sheep))
        {
            const int32_t state = sheep->GetRopeSheepBlock().ropeState;
            if (trace.shot == 0 && state == SheepOnARopePayload::kRope_Shot)
                trace.shot = frame;
            if (trace.attached == 0 && state == SheepOnARopePayload::kRope_Attached)
            {
                trace.attached = frame;
                trace.anchorY = sheep->GetRope()->GetAnchor().y;
            }
            if (state == SheepOnARopePayload::kRope_Attached)
            {
                const XVector2f at = sheep->GetLandscapePosition();
                const float anchorX = sheep->GetRope()->GetAnchor().x;
                trace.swingX = std::max(trace.swingX, at.x);
                trace.leftOfAnchor = std::max(trace.leftOfAnchor, anchorX - at.x);
                trace.rightOfAnchor = std::max(trace.rightOfAnchor, at.x - anchorX);
                trace.lowestY = std::max(trace.lowestY, at.y);
                trace.riseAfterLowest = std::max(trace.riseAfterLowest, trace.lowestY - at.y);
            }
            if (trace.letGo == 0 && sheep->GetRopeSheepBlock().letGo != 0)
                trace.letGo = frame;
        }
        else if (trace.gone == 0)
            trace.gone = frame;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.explosions = r.explosions();
    return trace;
}

TEST(SheepOnARopeTurnTest, TheSheepFiresAnchorsUnderTheRoofSwingsLetsGoAndExplodes)
{
    const Trace run = RunTurn(false);
    EXPECT_GT(run.shot, kFire) << "the button sent to the payload node fired the rope";
    EXPECT_GT(run.attached, run.shot);
    EXPECT_LE(run.anchorY, 61.0f) << "under the cave's roof";
    EXPECT_GE(run.swingX, kUnderRoof.x) << "it hung on the rope";
    // Fastened up and to the right, it swings under the anchor and out beyond it, rising again.
    EXPECT_GT(run.leftOfAnchor, 5.0f);
    EXPECT_GT(run.rightOfAnchor, 5.0f) << "it swung through under the anchor to the far side";
    EXPECT_GT(run.riseAfterLowest, 1.5f) << "the swing climbs its arc";
    EXPECT_GT(run.letGo, kLetGo);
    EXPECT_GT(run.gone, run.letGo) << "it exploded after letting go";
    EXPECT_EQ(run.explosions, 1);
}

TEST(SheepOnARopeTurnTest, TheTurnRunsTheSameTwiceAndTheSameWithTheCollisionStepThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace second = RunTurn(threaded);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, second.checksums, 0), 0);
        EXPECT_EQ(second.endHash, first.endHash);
        EXPECT_EQ(second.gone, first.gone);
        EXPECT_GT(first.gone, 0);
    }
}

TEST(SheepOnARopeTurnTest, SavesWhileAttachedAndTumblingLoadIntoAWorldBuiltAfreshThatRunsOnAlike)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.attached, 0);
    ASSERT_GT(plain.letGo, 0);
    const std::map<int, const char*> points = {{plain.attached + 10, "attached"}, {kSwingFrom + 20, "swinging"},
                                               {plain.letGo + 2, "tumbling"}};
    PayloadTestKit::SaveAtEachPointAndLoad(
        points,
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame) {
            return RunTurn(false, saves, load, loadFrame);
        },
        [](const Trace& unbroken, const Trace& loaded) {
            EXPECT_EQ(loaded.gone, unbroken.gone) << "the loaded sheep answered the next button alike";
        });
}

TEST(SheepOnARopeTurnTest, TheShippedGameOptionsGiveTheRopesDeadZonesInTheirOneSection)
{
    const std::string options = ReadFile("/Scripts/GameOptions.txt");
    const size_t first = options.find("ControlDeadZones");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(options.find("ControlDeadZones", first + 1), std::string::npos) << "a second section would replace it";
    const std::string section = options.substr(first, options.find('}', first) - first);
    for (const char* key : {"NinjaRopeLeft", "NinjaRopeRight", "NinjaRopeUp", "NinjaRopeDown", "Left", "AimUp"})
        EXPECT_NE(section.find(key), std::string::npos) << key;
}
} // namespace
