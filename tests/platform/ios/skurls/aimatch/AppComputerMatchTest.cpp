// A whole match between two computer teams, levels 0 and 4, on the program's own path: a floor
// of land tiles baked and started as the loading screen does, the rules of the shipped
// "Intermediate" scheme read through the data set's scheme manifest, two creatures a team with
// their health lowered to 1 so that the match is short, fixed seeds, and the game flow taking the
// match through StartMatch, RunMatch and EndMatch with the real physics, gadgets and payloads. The
// probe records what the match did and ends the run once the flow has left the match, or at the
// frame cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Match/MatchSetupSteps.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Flow/BaseMatchLogic.h"
#include "Skurls/Match/Flow/BaseRoundLogic.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/Stats/BaseMatchStats.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeList.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/XMetalRenderManager.h"
#include "host/DisplayLink.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/worldkit/WorldProbe.h"

namespace
{
// A floor of middle-land tiles from x -1024 to 1024, a step up in its middle.
std::vector<WorldKit::Tile> Floor()
{
    std::vector<WorldKit::Tile> tiles;
    uint16_t index = 1;
    for (int column = -8; column <= 8; ++column)
    {
        const float x = float(column) * float(WorldKit::kTextureSize);
        const float y = (column >= -1 && column <= 1) ? -128.0f : -256.0f;
        tiles.push_back({index++, 2, x, y, {uint8_t(90 + 8 * (column + 8)), 120, 60, 255}});
    }
    return tiles;
}
const std::vector<WorldKit::Tile> kTiles = Floor();

// The boot, the bake and the whole match: at 15 s a turn, the turns with their retreats, waits
// and the round's end fit inside (a run ends the match in under 11,000 frames).
constexpr uint32_t kFrameLimit = 12000;
// Once the world is baked the match is drawn every few display frames only: its logic does not
// depend on the drawing, which takes most of a frame's time on a software renderer.
constexpr uint32_t kDrawEvery = 8;
constexpr uint32_t kHealth = 1;
constexpr uint32_t kSeed = 1234567;
constexpr const char* kLevels[2] = {"Ringskurl", "Graboid"};
// Where each team's two creatures stand: team 0 on the left, team 1 on the right, the step
// between them, close enough for most equipment to reach.
constexpr float kStandAt[2][2] = {{-448.0f, -256.0f}, {384.0f, 576.0f}};
// A tile's land reaches a tile's height above its place: a creature stands a little over it and
// settles on the land as the round begins.
constexpr float kStandAbove = float(WorldKit::kTextureSize) + 24.0f;

// The weapon families a shot may come from, by equipment name; utilities (creature select,
// teleport, skip go, parachute, jet pack) belong to none.
std::string FamilyOf(const std::string& equip)
{
    static const std::map<std::string, std::string> families = {
        {"Bazooka", "launcher"},
        {"BazookaPie", "launcher"},
        {"HomingMissile", "homing"},
        {"HomingClustile", "homing"},
        {"Grenade", "throw"},
        {"ClusterBomb", "throw"},
        {"BananaBomb", "throw"},
        {"HolyHandGrenade", "throw"},
        {"GasGrenade", "throw"},
        {"DodgyPhoneBattery", "throw"},
        {"UnwantedPresent", "throw"},
        {"Shotgun", "gun"},
        {"Uzi", "gun"},
        {"Minigun", "gun"},
        {"LaserSightedShotgun", "gun"},
        {"FirePunch", "melee"},
        {"BaseballBat", "melee"},
        {"Prod", "melee"},
        {"Dynamite", "placed"},
        {"Mine", "placed"},
        {"MingVase", "placed"},
        {"Sheep", "animal"},
        {"OldLady", "animal"},
        {"AirStrike", "air raid"},
        {"CarpetBomb", "air raid"},
        {"Electromagnet", "magnet"},
        {"BunkerBuster", "bunker buster"},
        {"Donkey", "donkey"},
    };
    const auto found = families.find(equip);
    return found != families.end() ? found->second : std::string();
}

// The level text: two teams of two creatures, each team the computer's at its level and in an
// alliance of its own.
std::string LevelText()
{
    std::string teams, alliances;
    for (uint32_t t = 0; t < 2; ++t)
    {
        std::string creatures;
        for (uint32_t c = 0; c < 2; ++c)
        {
            float floorY = -256.0f;
            for (const WorldKit::Tile& tile : kTiles)
                if (tile.x <= kStandAt[t][c] && kStandAt[t][c] < tile.x + float(WorldKit::kTextureSize))
                    floorY = tile.y;
            creatures += "[" + std::to_string(c) +
                         "] = MatchTeamSkurl { PlacementMode = eSkurlPlacementMode { Value = 0; } "
                         "Position = XVector2f { Value = { X = " +
                         std::to_string(kStandAt[t][c]) + "; Y = " + std::to_string(floorY + kStandAbove) +
                         "; } } } ";
        }
        const std::string index = std::to_string(t);
        teams += "[" + index + "] = MatchTeam { AICharacter = XString { Value = \"" + kLevels[t] +
                 "\"; } Skurls = List { Count = Size { Value = 2; } " + creatures + "} } ";
        alliances +=
            "[" + index +
            "] = MatchAlliance { Teams = List { Count = Size { Value = 1; } [0] = uint32 { Value = " + index +
            "; } } } ";
    }
    return "g_Ms = MatchSpec { m_Match = Match { Teams = List { Count = Size { Value = 2; } " + teams +
           "} Alliances = List { Count = Size { Value = 2; } " + alliances + "} } }";
}

// The scheme's rules as the match builders read them.
class SchemeSource final : public MatchSetupSource
{
public:
    explicit SchemeSource(const Scheme& scheme) : m_scheme(scheme) {}
    uint32_t GetRule(SchemeOptionMapping option) const override { return m_scheme.GetOption(option); }
    void GetEquip(uint32_t equip, uint8_t* ammo, uint8_t* delay) const override
    {
        const HuxScript::Datum* entry = m_scheme.FindEquipment(GetEquipName(equip));
        uint32_t value = 0;
        *ammo =
            entry != nullptr && SUCCEEDED(HuxScript::ToNumber(entry, "?ammo", &value)) ? uint8_t(value) : 0;
        value = 0;
        *delay =
            entry != nullptr && SUCCEEDED(HuxScript::ToNumber(entry, "?delay", &value)) ? uint8_t(value) : 0;
    }
    bool GetCrateSpawn(uint32_t) const override { return false; }

private:
    const Scheme& m_scheme;
};

// The content catalogue's calls over the data set's scheme manifest, which the program does not
// install yet: each entry of the manifest whose Type is "Scheme", in order.
class SchemeManifest final : public SchemeList::Catalogue
{
public:
    void LoadManifest(const char* folder, const char* file) override
    {
        m_schemes.clear();
        m_root = HuxScript::Datum::Load((std::string(folder) + file).c_str());
        const HuxScript::Datum* list = m_root.Get();
        // The file's one statement holds the entries.
        if (list != nullptr && list->GetChildCount() == 1)
            list = list->GetChild(0);
        for (uint32_t i = 0; list != nullptr && i < list->GetChildCount(); ++i)
        {
            const HuxScript::Datum* entry = list->GetChild(i);
            const char* type = nullptr;
            if (SUCCEEDED(HuxScript::AsText(entry, "?Type", &type)) && type != nullptr &&
                std::strcmp(type, "Scheme") == 0)
                m_schemes.push_back(entry);
        }
    }
    uint32_t GetEntryCount(uint32_t type) const override
    {
        return type == SchemeList::kSchemeResourceType ? uint32_t(m_schemes.size()) : 0u;
    }
    const HuxScript::Datum* GetEntryDatum(uint32_t, uint32_t index) const override
    {
        return m_schemes[index];
    }
    uint32_t GetEntryNameHash(uint32_t, uint32_t index) const override
    {
        return m_schemes[index]->GetNameHash();
    }

private:
    HuxPtr<HuxScript::Datum> m_root;
    std::vector<const HuxScript::Datum*> m_schemes;
};

// The computer player's traces, each with the display frame it came in; the shot worlds may
// write from the pool's workers.
struct TraceLog final : AITraceSink
{
    void Write(bool detail, const char* text) override
    {
        std::lock_guard<std::mutex> hold(lock);
        if (detail)
        {
            if (echo)
                std::fprintf(stderr, "%u: detail: %s", frame, text);
            return;
        }
        lines.push_back(std::to_string(frame) + ": " + text);
    }
    std::mutex lock;
    uint32_t frame = 0;
    std::vector<std::string> lines;
    const bool echo = std::getenv("HUX_AI_MATCH_ECHO") != nullptr;
};

class MatchProbe : public WorldProbe
{
public:
    MatchProbe() : WorldProbe(kTiles, kFrameLimit) {}

    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        WorldProbe::OnDisplayFrame();
    }

    HRESULT levelLoaded = E_FAIL;
    bool schemeFound = false;
    uint32_t requestFrame = 0, endFrame = 0;
    // The flow's steps in their order, each once when it changes.
    std::vector<std::string> steps;
    std::set<std::string> fired;
    int32_t healthAtStart[2] = {-1, -1};
    int32_t healthAtEnd[2] = {-1, -1};
    float farthestMove = 0.0f;
    TraceLog traces;
    // What two runs of one match must share: the task tree's checksum every frame of the match,
    // the game's snapshot hash as each turn begins, and the winning alliance.
    std::vector<uint32_t> checksums;
    std::vector<uint32_t> turnHashes;
    int32_t winner = -2;
    // The computer level each team's character name resolved to, as the match played it.
    uint32_t cpuLevels[2] = {~0u, ~0u};
    // The longest run of consecutive frames in which the held equipment's aim angle changed:
    // only the aim buttons move it so, a step each frame.
    uint32_t longestAimTurn = 0;

protected:
    void OnWorldStarted() override { WS_System::GetInstance()->GetCollisionManager()->StartForWorld(); }

    void OnTakeDown() override
    {
        AIMan::SetTraceSink(nullptr);
        XMetalRenderManager::GetInstance()->SetRenderingPaused(0);
    }

    void OnStartedFrame() override
    {
        traces.frame = frames;
        XMetalRenderManager::GetInstance()->SetRenderingPaused(frames % kDrawEvery != 0 ? 1 : 0);
        if (std::getenv("HUX_AI_MATCH_ECHO") != nullptr)
        {
            std::lock_guard<std::mutex> hold(traces.lock);
            for (; m_echoed < traces.lines.size(); ++m_echoed)
                std::fputs(traces.lines[m_echoed].c_str(), stderr);
        }
        if (frames % 1000 == 0)
        {
            std::lock_guard<std::mutex> hold(traces.lock);
            std::string names;
            for (const std::string& equip : fired)
                names += " " + equip;
            std::fprintf(stderr,
                         "frame %u: %s, turn state %s, %zu turns, health %d %d, fired%s, %zu traces: %s\n",
                         frames, steps.empty() ? "-" : steps.back().c_str(),
                         TurnState() == ~0u ? "-" : TurnLogic::GetMainStateName(TurnState()),
                         turnHashes.size(), healthAtEnd[0], healthAtEnd[1], names.c_str(),
                         traces.lines.size(), traces.lines.empty() ? "" : traces.lines.back().c_str());
        }
        if (requestFrame == 0)
        {
            if (RoundServices::Get().IsCollisionReady())
                Request();
            return;
        }
        GameFlow* flow = GameFlow::GetInstance();
        const char* step = flow != nullptr ? flow->GetStep().name : nullptr;
        const std::string name = step != nullptr ? step : "-";
        if (steps.empty() || steps.back() != name)
            steps.push_back(name);
        if (name == "RunMatch")
            Watch();
        const bool ran = std::find(steps.begin(), steps.end(), "RunMatch") != steps.end();
        if (ran && name != "RunMatch" && name != "EndMatch" && endFrame == 0)
        {
            endFrame = frames;
            host::DisplayLink::Main().Stop();
        }
    }

private:
    void Request()
    {
        requestFrame = frames;
        AIMan::SetTraceSink(&traces);
        const Scheme scheme = SchemeList::GetIntermediateScheme();
        schemeFound = scheme.HasDatum();
        const std::string text = LevelText();
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        HuxPtr<HuxScript::Datum> description =
            HuxScript::Datum::Load("computer match", text.data(), text.data() + text.size());
        levelLoaded = description ? MatchSpec::LoadFromDatum(description) : E_FAIL;
        // As the match builders do: each team gets its list of the scheme's equipment, which the
        // rules then fill.
        MatchSpec::SetNumTeams(2);
        if (schemeFound)
            MatchSetupSteps::WriteRules(SchemeSource(scheme));
        MatchSpec::SetNumRounds(1);
        MatchSpec::SetRoundsToWin(1);
        MatchSpec::SetTurnTimeSecs(15);
        MatchSpec::SetLogicalRandomSeed(kSeed);
        MatchSpec::SetPlacementSeed(kSeed);
        // Two computer teams ganging up would never fight each other.
        MatchSpec::SetAIGangUpMode(false);
        for (uint32_t t = 0; t < 2; ++t)
            for (uint32_t c = 0; c < 2; ++c)
                MatchSpec::SetSkurlHealth(t, c, kHealth);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        if (SUCCEEDED(levelLoaded))
            if (GameState* state = GameState::Get())
                state->Request(kGameState_InMatch);
    }

    void Watch()
    {
        SkurlMan* creatures = SkurlMan::GetInstance();
        for (uint32_t i = 0; creatures != nullptr && i < creatures->GetCount(); ++i)
        {
            auto* creature = dynamic_cast<Skurl*>(creatures->GetSkurl(i));
            if (creature == nullptr)
                continue;
            const XVector2f at = creature->GetWorldPosition();
            if (m_startAt.size() <= i)
                m_startAt.push_back(at);
            farthestMove = std::max(farthestMove, std::abs(at.x - m_startAt[i].x));
            const int32_t equip = creature->GetLastFiredEquip();
            if (equip >= 0 && equip != Skurl::kEquipNothing)
                if (const char* equipName = GetEquipName(uint32_t(equip)))
                    fired.insert(equipName);
        }
        const GadgetMan* gadgets = GadgetMan::Get();
        const bool aiming = gadgets != nullptr && gadgets->GetCurrentAimHelper() != nullptr;
        const float angle = aiming ? gadgets->GetAimAngle(1, nullptr) : 0.0f;
        m_aimTurn = aiming && m_aiming && angle != m_aimAngle ? m_aimTurn + 1 : 0;
        longestAimTurn = std::max(longestAimTurn, m_aimTurn);
        m_aiming = aiming;
        m_aimAngle = angle;
        if (AIMan* ai = AIMan::GetInstance())
            for (uint32_t t = 0; t < 2; ++t)
                cpuLevels[t] = ai->GetTeamCpuLevel(int32_t(t));
        if (TaskMan* tasks = TaskMan::GetInstance(); tasks != nullptr && tasks->GetRootTask() != nullptr)
            checksums.push_back(TaskMan::GetTreeChecksum(tasks->GetRootTask()));
        const uint32_t state = TurnState();
        if (state == TurnLogic::kMainState_InitTurn && m_turnState != state)
        {
            GameSnapshot snapshot;
            turnHashes.push_back(snapshot.Save(kSnapshot_ReplayFileCheck) == S_OK ? snapshot.GetHash() : 0u);
        }
        m_turnState = state;
        if (const BaseMatchStats* match = BaseMatchStats::GetInstance())
            winner = match->GetWinner();
        if (const BaseRoundStats* round = BaseRoundStats::GetInstance())
            for (uint32_t t = 0; t < 2; ++t)
            {
                if (healthAtStart[t] < 0 && round->GetTeamHealth(t) > 0)
                    healthAtStart[t] = round->GetTeamHealth(t);
                healthAtEnd[t] = round->GetTeamHealth(t);
            }
    }

    // The turn logic's main state; none outside a round.
    static uint32_t TurnState()
    {
        GameFlow* flow = GameFlow::GetInstance();
        const auto* match = flow != nullptr ? dynamic_cast<BaseMatchLogic*>(flow->GetMatchLogic()) : nullptr;
        const auto* round =
            match != nullptr ? dynamic_cast<BaseRoundLogic*>(match->GetRoundLogic()) : nullptr;
        const auto* turns = round != nullptr ? dynamic_cast<TurnLogic*>(round->GetTurnLogic()) : nullptr;
        return turns != nullptr ? turns->GetMainState() : ~0u;
    }

    std::vector<XVector2f> m_startAt;
    uint32_t m_turnState = ~0u;
    bool m_aiming = false;
    float m_aimAngle = 0.0f;
    uint32_t m_aimTurn = 0;
    size_t m_echoed = 0;
};

struct MatchRun : ProgramRunKit::StagedRun
{
    MatchProbe probe;
};

MatchRun& RunOnce()
{
    static MatchRun* run = []
    {
        auto* made = new MatchRun;
        static TempDir bundle;
        WorldKit::StageBundle(bundle.Path(), kTiles);
        static SchemeManifest schemes;
        SchemeList::SetCatalogue(&schemes);
        SteppedClockKit::RunOnBundle(bundle.Path(), &made->probe, kFrameLimit, made);
        SchemeList::SetCatalogue(nullptr);
        return made;
    }();
    return *run;
}
} // namespace

// The match runs from its start to its end within the cap, the teams' computer players moving
// their creatures, firing more than one family of equipment and dealing damage.
// HUX_AI_MATCH_ECHO=1 echoes the computer players' traces, and the fired equipment every 1000
// frames.
TEST(AppComputerMatchTest, TwoComputerTeamsPlayTheWholeMatchToItsEnd)
{
    const MatchRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const MatchProbe& probe = run.probe;
    ASSERT_TRUE(probe.started) << "the world never started\n" << run.log;
    EXPECT_TRUE(probe.schemeFound);
    ASSERT_EQ(probe.levelLoaded, S_OK);
    EXPECT_EQ(probe.cpuLevels[0], 0u) << "the first team plays at the lowest level";
    EXPECT_EQ(probe.cpuLevels[1], 4u) << "the second team plays at the highest level";
    std::string steps;
    for (const std::string& step : probe.steps)
        steps += step + " ";
    ASSERT_NE(std::find(probe.steps.begin(), probe.steps.end(), "RunMatch"), probe.steps.end()) << steps;
    EXPECT_NE(std::find(probe.steps.begin(), probe.steps.end(), "EndMatch"), probe.steps.end()) << steps;
    EXPECT_NE(probe.endFrame, 0u) << "the match did not end within " << kFrameLimit << " frames: " << steps;
    std::string fired;
    std::set<std::string> families;
    for (const std::string& equip : probe.fired)
    {
        fired += equip + " ";
        if (!FamilyOf(equip).empty())
            families.insert(FamilyOf(equip));
    }
    EXPECT_GE(families.size(), 2u) << "fired: " << fired;
    EXPECT_GT(probe.farthestMove, 16.0f);
    ASSERT_GT(probe.healthAtStart[0], 0);
    ASSERT_GT(probe.healthAtStart[1], 0);
    // Damage dealt: a team ends below its start (the other may have healed from a crate).
    EXPECT_TRUE(probe.healthAtEnd[0] < probe.healthAtStart[0] || probe.healthAtEnd[1] < probe.healthAtStart[1])
        << "health at the start " << probe.healthAtStart[0] << " " << probe.healthAtStart[1] << ", at the end "
        << probe.healthAtEnd[0] << " " << probe.healthAtEnd[1];
    std::string traces;
    for (const std::string& line : probe.traces.lines)
        traces += line;
    for (const char* fault : {"MISSING value", "UNSUPPORTED equip", "hanged", "iterations!!!"})
    {
        EXPECT_EQ(run.log.find(fault), std::string::npos) << fault;
        EXPECT_EQ(traces.find(fault), std::string::npos) << fault;
    }
}

// The aim buttons the computer presses reach the real creature's aim through its user's input,
// so every aimed shot of the match turns the aim step by step to its angle: the aim is never
// found standing still and forced.
TEST(AppComputerMatchTest, EveryAimOfTheMatchTurnsTheRealCreaturesAim)
{
    const MatchRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    std::string traces;
    size_t aimed = 0;
    for (const std::string& line : run.probe.traces.lines)
    {
        traces += line;
        if (line.find("AIM ANGLE error applied") != std::string::npos ||
            line.find("NOT applying aim error") != std::string::npos)
            ++aimed;
    }
    EXPECT_GE(aimed, 1u) << "no shot was aimed";
    EXPECT_GE(run.probe.longestAimTurn, 10u) << "the aim never turned step by step";
    EXPECT_EQ(traces.find("AI failed to aim properly!"), std::string::npos) << traces;
}
