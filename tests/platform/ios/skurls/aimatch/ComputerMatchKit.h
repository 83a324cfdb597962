// What the whole computer match's tests share: a match between two computer teams, levels 0 and
// 4, on the program's own path: a floor of land tiles, or a random level of a data-set theme from
// a fixed seed made by the program's random-landscape service, baked and started as the loading
// screen does, the rules of the shipped "Intermediate" scheme read through the data set's scheme
// manifest, two creatures a team with their health lowered to 1 so that the match is short,
// fixed seeds, and the game flow taking the match through StartMatch, RunMatch and EndMatch with
// the real physics, gadgets and payloads. The probe records what the match did (the task tree's
// checksum every frame, the snapshot hash at each turn's start, the computer players' traces
// with their frames, the end) and ends the run once the flow has left the match, or at the cap.
// A run may change the shipped game options and the general pool's size before the program
// starts; the program runs once a process.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <list>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Main/Code/Shared/WorldSystem/Random/RandomThemeData.h"
#include "Skurls/AI/AICommand.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIProcessor.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Match/Flow/BaseMatchLogic.h"
#include "Skurls/Match/Flow/BaseRoundLogic.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/MatchSetupSteps.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseMatchStats.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Snapshot/SnapshotChecksumCache.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/Trackable.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "XRender/XMetalRenderManager.h"
#include "XTask/TaskManager.h"
#include "host/DisplayLink.h"
#include "host/NSBundle.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/worldkit/WorldProbe.h"

namespace ComputerMatchKit
{
// Where the floor's lower tiles are placed: by default well above the world's bottom (y -2048),
// where the round's water starts; or a tile above it, as a level's land reaches down to its
// water, so that sudden death's water reaches the floor's creatures within a few turns.
constexpr float kFloorBottom = -256.0f;
constexpr float kFloorByTheWater = -1920.0f;

// A floor of middle-land tiles from x -1024 to 1024, a step up in its middle, its lower tiles at
// the height given.
inline std::vector<WorldKit::Tile> Floor(float bottom = kFloorBottom)
{
    std::vector<WorldKit::Tile> tiles;
    uint16_t index = 1;
    for (int column = -8; column <= 8; ++column)
    {
        const float x = float(column) * float(WorldKit::kTextureSize);
        const float y = bottom + ((column >= -1 && column <= 1) ? float(WorldKit::kTextureSize) : 0.0f);
        tiles.push_back({index++, 2, x, y, {uint8_t(90 + 8 * (column + 8)), 120, 60, 255}});
    }
    return tiles;
}
inline const std::vector<WorldKit::Tile> kTiles = Floor();

constexpr uint32_t kCollisionWait = 600;
// The front end's menu, which the signed-in player reaches from the title, and the frames it
// has shown before a match is asked for: its entry's wind-down runs in its first frames.
constexpr const char* kMenuScreen = "MasterMenu";
constexpr uint32_t kMenuSettle = 10;
constexpr uint32_t kHealth = 1;
constexpr uint32_t kSeed = 1234567;
constexpr uint32_t kMaxTeams = 4;
constexpr uint32_t kMaxCreatures = 8;
// Where the present course's two teams of two stand: team 0 on the left, team 1 on the right,
// the step between them, close enough for most equipment to reach.
constexpr float kStandAt[2][2] = {{-448.0f, -256.0f}, {384.0f, 576.0f}};
// A tile's land reaches a tile's height above its place: a creature stands a little over it and
// settles on the land as the round begins.
constexpr float kStandAbove = float(WorldKit::kTextureSize) + 24.0f;

// What a match is played with: its teams (each the computer's at its level, in an alliance of
// its own), the creatures of each team, the turn's seconds (0: untimed turns), the match's seed,
// whether the teams start with the scheme's equipment, whether crates drop, the round clock and
// the water's rise, and where the floor stands. The defaults are the present course: two teams
// of two, levels 0 and 4, 15 s turns, the scheme's rules.
struct Setup
{
    uint32_t teams = 2;
    const char* levels[kMaxTeams] = {"Ringskurl", "Graboid", "Flatskurl", "Earthskurl"};
    uint32_t creatures = 2;
    uint32_t turnSecs = 15;
    uint32_t seed = kSeed;
    bool ammunition = true;
    bool crates = true;
    // The round clock's minutes and the water's rise setting (0 none to 3 fast); -1: the
    // scheme's.
    int32_t roundMins = -1;
    int32_t waterRise = -1;
    float floorBottom = kFloorBottom;
};

// Where creature c of team t stands on the tile floor: the present course's places, or else the
// teams side by side from left to right, their creatures spread evenly over the floor.
inline float StandAt(const Setup& setup, uint32_t t, uint32_t c)
{
    if (setup.teams == 2 && setup.creatures == 2)
        return kStandAt[t][c];
    const uint32_t count = setup.teams * setup.creatures;
    const uint32_t k = t * setup.creatures + c;
    return -960.0f + 1920.0f * (float(k) + 0.5f) / float(count);
}

// The land the match plays on: the floor of tiles, or the random level of the theme from the
// seed, its creatures placed on the land by the placement seed.
enum class Land
{
    TileFloor,
    RandomLevel,
};
constexpr const char* kTheme = "china";
constexpr const char* kTemplate = "RLGTemplates:/china_hills.wld";
constexpr uint32_t kWorldSize = 1;
constexpr uint32_t kWorldSeed = 20240617;

// The rules the random level is asked for with, every field set: a theme's own start draws its
// template, size and seed at random.
inline RLGRules LevelRules()
{
    RLGRules rules;
    rules.SetThemeName(kTheme);
    rules.SetTemplate(kTemplate);
    rules.SetWorldSize(kWorldSize);
    rules.SetWorldBuildings(true);
    rules.SetWorldSeed(kWorldSeed);
    return rules;
}

// The level text: the set-up's teams of its creatures, each team the computer's at its level (or,
// without computer teams, a player's that never touches the controls) and in an alliance of its
// own.
inline std::string LevelText(Land land, const Setup& setup = {}, bool computerTeams = true)
{
    std::string teams, alliances;
    for (uint32_t t = 0; t < setup.teams; ++t)
    {
        std::string creatures;
        for (uint32_t c = 0; c < setup.creatures; ++c)
        {
            const float x = StandAt(setup, t, c);
            float floorY = setup.floorBottom;
            for (const WorldKit::Tile& tile : Floor(setup.floorBottom))
                if (tile.x <= x && x < tile.x + float(WorldKit::kTextureSize))
                    floorY = tile.y;
            if (land == Land::RandomLevel)
                creatures += "[" + std::to_string(c) +
                             "] = MatchTeamSkurl { PlacementMode = eSkurlPlacementMode { Value = 1; } } ";
            else
                creatures += "[" + std::to_string(c) +
                             "] = MatchTeamSkurl { PlacementMode = eSkurlPlacementMode { Value = 0; } "
                             "Position = XVector2f { Value = { X = " +
                             std::to_string(x) + "; Y = " + std::to_string(floorY + kStandAbove) + "; } } } ";
        }
        const std::string index = std::to_string(t);
        const std::string character =
            computerTeams ? std::string("AICharacter = XString { Value = \"") + setup.levels[t] + "\"; } " : "";
        teams += "[" + index + "] = MatchTeam { " + character + "Skurls = List { Count = Size { Value = " +
                 std::to_string(setup.creatures) + "; } " +
                 creatures + "} } ";
        alliances +=
            "[" + index +
            "] = MatchAlliance { Teams = List { Count = Size { Value = 1; } [0] = uint32 { Value = " + index +
            "; } } } ";
    }
    const std::string count = std::to_string(setup.teams);
    return "g_Ms = MatchSpec { m_Match = Match { Teams = List { Count = Size { Value = " + count + "; } " + teams +
           "} Alliances = List { Count = Size { Value = " + count + "; } " + alliances + "} } }";
}

// The scheme's rules as the match builders read them; without ammunition, no equipment at all.
class SchemeSource final : public MatchSetupSource
{
public:
    SchemeSource(const Scheme& scheme, bool ammunition) : m_scheme(scheme), m_ammunition(ammunition) {}
    uint32_t GetRule(SchemeOptionMapping option) const override { return m_scheme.GetOption(option); }
    void GetEquip(uint32_t equip, uint8_t* ammo, uint8_t* delay) const override
    {
        const HuxScript::Datum* entry = m_scheme.FindEquipment(GetEquipName(equip));
        uint32_t value = 0;
        *ammo = m_ammunition && entry != nullptr && SUCCEEDED(HuxScript::ToNumber(entry, "?ammo", &value))
                    ? uint8_t(value)
                    : 0;
        value = 0;
        *delay =
            entry != nullptr && SUCCEEDED(HuxScript::ToNumber(entry, "?delay", &value)) ? uint8_t(value) : 0;
    }
    bool GetCrateSpawn(uint32_t) const override { return false; }

private:
    const Scheme& m_scheme;
    const bool m_ammunition;
};

// The match description of the set-up: the level text's teams, the scheme's equipment and rules
// (none from a scheme without a tree), then what the set-up fixes (one round, the turn's seconds,
// the seeds, the health); answers the level text's reading.
inline HRESULT DescribeMatch(Land land, const Setup& setup, const Scheme& scheme, bool computerTeams = true)
{
    const std::string text = LevelText(land, setup, computerTeams);
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    HuxPtr<HuxScript::Datum> description =
        HuxScript::Datum::Load("computer match", text.data(), text.data() + text.size());
    const HRESULT loaded = description ? MatchSpec::LoadFromDatum(description) : E_FAIL;
    // As the match builders do: each team gets its list of the scheme's equipment, which the
    // rules then fill.
    MatchSpec::SetNumTeams(setup.teams);
    if (scheme.HasDatum())
        MatchSetupSteps::WriteRules(SchemeSource(scheme, setup.ammunition));
    MatchSpec::SetNumRounds(1);
    MatchSpec::SetRoundsToWin(1);
    MatchSpec::SetTurnTimeSecs(setup.turnSecs);
    MatchSpec::SetLogicalRandomSeed(setup.seed);
    MatchSpec::SetPlacementSeed(setup.seed);
    if (!setup.crates)
        MatchSpec::SetNumCratesPerTurn(0);
    if (setup.roundMins >= 0)
        MatchSpec::SetRoundTimeMins(uint8_t(setup.roundMins));
    if (setup.waterRise >= 0)
        MatchSpec::SetWaterRiseSetting(uint32_t(setup.waterRise));
    // Two computer teams ganging up would never fight each other.
    MatchSpec::SetAIGangUpMode(false);
    for (uint32_t t = 0; t < setup.teams; ++t)
        for (uint32_t c = 0; c < setup.creatures; ++c)
            MatchSpec::SetSkurlHealth(t, c, kHealth);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
    return loaded;
}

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

// A value with the display frame it was taken in.
struct AtFrame
{
    uint32_t frame;
    uint32_t value;
};

// The theme's textures (its reslist's [TEXTURE] lines, 1 to 4) that the program's own texture
// load gave an image, each taken as the bake takes it.
inline uint32_t CountThemeImages()
{
    uint32_t given = 0;
    for (uint16_t index = 1; index <= 4; ++index)
    {
        WSRM_Texture* texture = WSRM_System::GetInstance()->GetTexture(XID(RandomKit::kTextureKind, index));
        given += texture != nullptr && texture->Acquire() != nullptr && texture->GetAPIHandle() != nullptr ? 1u : 0u;
    }
    return given;
}

// What the probes of a played match record of it, from its request to the flow's leaving it,
// however the match was started.
class MatchWatch
{
public:
    MatchWatch(Land onLand, const Setup& matchSetup) : land(onLand), setup(matchSetup) {}
    virtual ~MatchWatch() = default;
    MatchWatch(const MatchWatch&) = delete;
    MatchWatch& operator=(const MatchWatch&) = delete;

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

    const Land land;
    const Setup setup;
    // Whether the teams are the computer's; without, every turn passes untouched.
    bool computerTeams = true;
    // Whether the task tree's checksum is taken every frame (a hash of every task's state, most
    // of a frame's time in the optimised program); the course's record reads only the rest.
    bool checksumEveryFrame = true;
    uint32_t requestFrame = 0, endFrame = 0;
    // The flow's steps in their order, each once when it changes.
    std::vector<std::string> steps;
    std::set<std::string> fired;
    int32_t healthAtStart[kMaxTeams] = {-1, -1, -1, -1};
    int32_t healthAtEnd[kMaxTeams] = {-1, -1, -1, -1};
    float farthestMove = 0.0f;
    TraceLog traces;
    // What two runs of one match must share: the task tree's checksum every frame of the match,
    // the game's snapshot hash as each turn begins, and the match's end: whether it is over, the
    // winning alliance and the rounds each alliance won.
    std::vector<AtFrame> checksums;
    std::vector<AtFrame> turnHashes;
    // The match ender's result as the first turn began (-1: no ender); nothing has ended the
    // match then.
    int32_t matchEnderAtFirstTurn = -1;
    int32_t winner = -2;
    bool matchOver = false;
    int32_t roundsWon[2] = {0, 0};
    // The round's winner as the round statistics last held it (-1: a draw, -2: none yet), and each
    // team's creatures alive as the team logic last counted them.
    int32_t roundWinner = -2;
    int32_t aliveAtEnd[kMaxTeams] = {-1, -1, -1, -1};
    // The computer level each team's character name resolved to, as the match played it.
    uint32_t cpuLevels[kMaxTeams] = {~0u, ~0u, ~0u, ~0u};
    // The longest run of consecutive frames in which the held equipment's aim angle changed:
    // only the aim buttons move it so, a step each frame.
    uint32_t longestAimTurn = 0;
    // Every commentary line the match queued, as the player would read it.
    std::set<std::string> commentaryLines;
    // The front-end cache's match flags as the match set them at some frame, its mission id, and
    // the mission number of the round's record.
    bool roundOpened = false;
    bool matchLaunched = false;
    bool roundOver = false;
    uint32_t missionXid = ~0u;
    int32_t recordedMission = -1;

protected:
    // Every frame of the match once the probe has taken its records, before the frame's logic;
    // turnBegan when the turn logic has just entered its InitTurn state.
    virtual void OnMatchFrame(bool turnBegan) { (void)turnBegan; }

    // The flow's step followed each frame once the match is asked for, and the match watched while
    // it runs; true in the frame the flow has left the match.
    bool Follow(uint32_t frames)
    {
        GameFlow* flow = GameFlow::GetInstance();
        const char* step = flow != nullptr ? flow->GetStep().name : nullptr;
        const std::string name = step != nullptr ? step : "-";
        if (steps.empty() || steps.back() != name)
            steps.push_back(name);
        if (name == "RunMatch")
            Watch(frames);
        const bool ran = std::find(steps.begin(), steps.end(), "RunMatch") != steps.end();
        if (ran && name != "RunMatch" && name != "EndMatch" && endFrame == 0)
        {
            endFrame = frames;
            return true;
        }
        return false;
    }

    // The computer players' traces from here on taken at this frame, those come since echoed
    // when asked, and the match's progress every thousand frames.
    void Report(uint32_t frames)
    {
        traces.frame = frames;
        if (traces.echo)
        {
            std::lock_guard<std::mutex> hold(traces.lock);
            for (; m_echoed < traces.lines.size(); ++m_echoed)
                std::fputs(traces.lines[m_echoed].c_str(), stderr);
        }
        if (frames % 1000 == 0)
            Progress(frames);
    }

    void Progress(uint32_t frames)
    {
        std::lock_guard<std::mutex> hold(traces.lock);
        std::string names;
        for (const std::string& equip : fired)
            names += " " + equip;
        std::fprintf(stderr, "frame %u: %s, turn state %s, %zu turns, health %d %d, fired%s, %zu traces: %s\n",
                     frames, steps.empty() ? "-" : steps.back().c_str(),
                     TurnState() == ~0u ? "-" : TurnLogic::GetMainStateName(TurnState()), turnHashes.size(),
                     healthAtEnd[0], healthAtEnd[1], names.c_str(), traces.lines.size(),
                     traces.lines.empty() ? "" : traces.lines.back().c_str());
        std::fprintf(stderr, "  %s\n", Waiting().c_str());
    }

    // What the turn may be waiting for: the busy activities (their handles' classes), the current
    // creature's state, the current gadget's kind, the turn clock, the water and the computer
    // player's plan.
    static std::string Waiting()
    {
        std::string text = "busy:";
        if (const ActivityMan* activities = ActivityMan::GetInstance())
            for (uint32_t i = 0; i < activities->GetCount(); ++i)
            {
                const ActivityMan::Record& record = activities->GetBlock().records[i];
                if (record.busy == 0)
                    continue;
                Trackable* owner = Trackable::Find(uint32_t(record.handle));
                auto* task = dynamic_cast<TaskObject*>(owner);
                text += std::string(" ") + (task != nullptr ? SnapshotClassName(task->GetClass()) : "?");
            }
        const BaseTurnStats* turn = BaseTurnStats::GetInstance();
        if (turn != nullptr)
        {
            text += ", turn clock " + std::to_string(turn->GetTurnTime()) + ", water " +
                    std::to_string(BaseTurnStats::GetWaterLevel(false));
            if (SkurlMan* creatures = SkurlMan::GetInstance(); creatures != nullptr && turn->GetCurrentSkurl() >= 0)
                if (auto* creature = dynamic_cast<Skurl*>(creatures->GetSkurl(uint32_t(turn->GetCurrentSkurl()))))
                    text += ", creature state " + std::to_string(creature->GetEffectiveState());
        }
        if (const GadgetMan* gadgets = GadgetMan::Get())
            text += ", gadget kind " + std::to_string(gadgets->GetCurrentGadgetKind());
        if (AIMan* ai = AIMan::GetInstance())
        {
            const AIPlanStack& plan = ai->GetProcessor().GetPlan();
            if (plan.GetCount() > 0)
                text += std::string(", plan top ") + GetAICommandName(plan.Peek(0)) + " of " +
                        std::to_string(plan.GetCount());
        }
        return text;
    }

private:
    void Watch(uint32_t frames)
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
            for (uint32_t t = 0; t < setup.teams; ++t)
                cpuLevels[t] = ai->GetTeamCpuLevel(int32_t(t));
        if (TaskMan* tasks = TaskMan::GetInstance();
            checksumEveryFrame && tasks != nullptr && tasks->GetRootTask() != nullptr)
        {
            const SnapshotChecksumCache::Scope cached(&m_checksumCache);
            checksums.push_back({frames, TaskMan::GetTreeChecksum(tasks->GetRootTask())});
        }
        const uint32_t state = TurnState();
        const bool turnBegan = state == TurnLogic::kMainState_InitTurn && m_turnState != state;
        if (turnBegan && turnHashes.empty())
        {
            const GameFlow* flow = GameFlow::GetInstance();
            TaskObject* ender = flow != nullptr ? flow->GetMatchEnder() : nullptr;
            if (const auto* matchEnder = ender != nullptr ? dynamic_cast<const BaseFlowEnder*>(ender) : nullptr)
                matchEnderAtFirstTurn = matchEnder->GetResult();
        }
        if (turnBegan)
        {
            GameSnapshot snapshot;
            turnHashes.push_back(
                {frames, snapshot.Save(kSnapshot_ReplayFileCheck) == S_OK ? snapshot.GetHash() : 0u});
        }
        m_turnState = state;
        if (const BaseMatchStats* match = BaseMatchStats::GetInstance())
        {
            winner = match->GetWinner();
            matchOver = match->IsMatchOver();
            for (uint32_t a = 0; a < 2; ++a)
                roundsWon[a] = match->GetRoundsWon(a);
        }
        if (const BaseRoundStats* round = BaseRoundStats::GetInstance())
        {
            for (uint32_t t = 0; t < setup.teams; ++t)
            {
                if (healthAtStart[t] < 0 && round->GetTeamHealth(t) > 0)
                    healthAtStart[t] = round->GetTeamHealth(t);
                healthAtEnd[t] = round->GetTeamHealth(t);
            }
            roundWinner = round->GetRoundWinner();
        }
        if (TeamLogic* teams = TeamLogic::Get())
            for (uint32_t t = 0; t < setup.teams; ++t)
                aliveAtEnd[t] = int32_t(teams->GetNumSkurlsAlive(t));
        if (const CommentaryMan* commentary = CommentaryMan::GetInstance())
            for (uint32_t i = 0; i < commentary->GetMessageCount(); ++i)
                commentaryLines.insert(static_cast<const char*>(commentary->PeekMessage(i).text));
        if (const NUI_Cache* cache = NUI_Cache::GetInstance())
        {
            roundOpened = roundOpened || cache->RoundOpened != 0;
            matchLaunched = matchLaunched || cache->MatchLaunched != 0;
            roundOver = roundOver || cache->RoundOver != 0;
            missionXid = cache->MissionXid;
        }
        if (const TallyMan* tally = TallyMan::GetInstance(); tally != nullptr && tally->HasMissionResult())
            recordedMission = tally->GetLastMissionResult().m_MissionNumber;
        OnMatchFrame(turnBegan);
    }

    size_t m_echoed = 0;
    std::vector<XVector2f> m_startAt;
    // The frames' tree checksums go through it: a block no frame changed is not hashed again.
    SnapshotChecksumCache m_checksumCache;
    uint32_t m_turnState = ~0u;
    bool m_aiming = false;
    float m_aimAngle = 0.0f;
    uint32_t m_aimTurn = 0;
};

class MatchProbe : public WorldProbe, public MatchWatch
{
public:
    explicit MatchProbe(uint32_t frameLimit, Land onLand = Land::TileFloor, const Setup& matchSetup = {})
        : WorldProbe(onLand == Land::TileFloor ? Floor(matchSetup.floorBottom) : std::vector<WorldKit::Tile>(), frameLimit,
                     true),
          MatchWatch(onLand, matchSetup)
    {
    }

    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        // The generated level is in the world graph once the service is idle again: the bake
        // takes it from there.
        if (m_generating && !RandomLandscapeGenerator::GetInstance()->IsBusy())
        {
            m_generating = false;
            generatedFrame = frames;
            themeImages = CountThemeImages();
            read = loaded = true;
            const WS_SceneGraph& graph = WS_System::GetInstance()->GetWorldSceneGraph();
            for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes; ++i)
                generatedNodes += graph.GetNode(i) != nullptr ? 1u : 0u;
            if (std::getenv("HUX_AI_MATCH_ECHO") != nullptr)
                std::fprintf(stderr, "frame %u: the level is complete, %u nodes\n", frames, generatedNodes);
        }
        m_menu.Frame();
        WorldProbe::OnDisplayFrame();
        if (land == Land::RandomLevel && !started && frames % 250 == 0)
            if (const RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance())
                std::fprintf(stderr, "frame %u: level %s, service %s%s%s%s%s, template %s, baking %s\n", frames,
                             m_generating ? "generating" : generatedFrame != 0 ? "complete" : "not asked",
                             generator->IsBusy() ? "busy" : "idle", generator->IsReleaseStepRaised() ? " R" : "",
                             generator->IsThemeStepRaised() ? " T" : "", generator->IsTemplateStepRaised() ? " P" : "",
                             generator->IsGenerateStepRaised() ? " G" : "", generator->IsTemplateLoaded() ? "read" : "-",
                             bakeStarted ? (bakeAccepted ? "accepted" : "refused") : "not started");
    }

    // The frame the random level was complete in (0: none).
    uint32_t generatedFrame = 0;
    // The world graph's nodes then, and the theme's textures that had their images.
    uint32_t generatedNodes = 0;
    uint32_t themeImages = 0;
    // The baked land's solid pixels as the world starts (the match's end may take the world down
    // before the probe does).
    uint32_t solidAtStart = 0;
    HRESULT levelLoaded = E_FAIL;
    bool schemeFound = false;

protected:
    void OnWorldStarted() override
    {
        WS_System::GetInstance()->GetCollisionManager()->StartForWorld();
        solidAtStart = WS_System::GetInstance()->GetCollisionManager()->GetSolidPixelCount();
    }

    // The random level is asked for as the front end asks for one: the theme's rules from the
    // seed, the service's steps run by the program's frames.
    void Load() override
    {
        if (land == Land::TileFloor)
        {
            WorldProbe::Load();
            return;
        }
        RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance();
        if (generator == nullptr)
            return;
        generator->StartGeneration(LevelRules());
        m_generating = true;
    }

    void OnTakeDown() override
    {
        AIMan::SetTraceSink(nullptr);
        XMetalRenderManager::GetInstance()->SetRenderingPaused(0);
    }

    void OnStartedFrame() override
    {
        // The world taken down at the cap: nothing of the match is left to record.
        if (tornDown)
            return;
        // The match's tests read no pixels: once the world is baked nothing is drawn (its logic
        // does not depend on the drawing, which takes most of a frame's time on a software renderer).
        XMetalRenderManager::GetInstance()->SetRenderingPaused(1);
        Report(frames);
        if (requestFrame == 0)
        {
            // Land that is not collision data ten seconds after the world started never will be.
            if (!RoundServices::Get().IsCollisionReady())
            {
                if (frames > startFrame + kCollisionWait)
                    host::DisplayLink::Main().Stop();
                return;
            }
            // The menu's entry winds down whatever match the flow holds, marking it ended for good:
            // a match asked for before the menu settled would be marked at a frame that depends
            // on how fast the level was made and the front end got there, so the match is asked
            // for once the menu has settled, as a player's is.
            if (m_menu.name == kMenuScreen && m_menu.frames > kMenuSettle)
                Request();
            return;
        }
        if (Follow(frames))
            host::DisplayLink::Main().Stop();
    }

private:
    void Request()
    {
        requestFrame = frames;
        AIMan::SetTraceSink(&traces);
        const Scheme scheme = SchemeList::GetIntermediateScheme();
        schemeFound = scheme.HasDatum();
        levelLoaded = DescribeMatch(land, setup, scheme, computerTeams);
        if (SUCCEEDED(levelLoaded))
            if (GameState* state = GameState::Get())
                state->Request(kGameState_InMatch);
    }

    bool m_generating = false;
    ScreenFrameKit::ShownScreen m_menu;
    // Kept with the probe, which outlives the program's run: the theme group holds its entries.
};

// What a run changes before the program starts: lines of the shipped game options replaced
// (each must be there), and the general pool's workers (negative: the program's own choice).
struct RunOptions
{
    std::vector<std::pair<std::string, std::string>> optionEdits;
    int32_t poolWorkers = -1;
    // The logic steps run by the logical pool on the program's own thread (a headless run's
    // way), not handed to its worker.
    bool stepsOnUpdatingThread = true;
};

// The lines a played match must never leave in the program's log or the computer players'
// traces: a tuning value missing, an equipment no plan plays, a trial that hung, a loop at its cap.
inline void ExpectNoFaultLines(const std::string& log, const TraceLog& traceLog)
{
    std::string traces;
    for (const std::string& line : traceLog.lines)
        traces += line;
    for (const char* fault : {"MISSING value", "UNSUPPORTED equip", "hanged", "iterations!!!"})
    {
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
        EXPECT_EQ(traces.find(fault), std::string::npos) << fault;
    }
}

// The shipped game options with the run's edits written into the bundle's folder, the rest of the
// shipped scripts linked beside them; nothing when the run edits nothing.
inline void StageOptions(const std::filesystem::path& bundle, const RunOptions& options)
{
    using namespace StagingKit;
    if (options.optionEdits.empty())
        return;
    const std::filesystem::path shipped = host::NSBundle::mainBundle().bundlePath();
    std::string text = ReadText(shipped / "CommonData/Scripts/GameOptions.txt");
    for (const auto& [from, to] : options.optionEdits)
    {
        const size_t at = text.find(from);
        if (at == std::string::npos)
            ADD_FAILURE() << "the shipped game options have no \"" << from << "\"";
        else
            text.replace(at, from.size(), to);
    }
    Write(bundle / "CommonData/Scripts/GameOptions.txt", text);
    LinkEntries(shipped / "CommonData/Scripts", bundle / "CommonData/Scripts");
}

// The kit's bundle in the folder: the world's tiles, and the shipped game options with the
// run's edits when it has any.
inline void StageBundle(const std::filesystem::path& bundle, const RunOptions& options,
                        const std::vector<WorldKit::Tile>& tiles = kTiles)
{
    StageOptions(bundle, options);
    WorldKit::StageBundle(bundle, tiles);
}

// The program run on the kit's bundle with the probe of the run (its member `probe`); what the
// run changed is put back after it.
template <class Run> void RunMatch(Run* run, const RunOptions& options, uint32_t frameLimit)
{
    // A folder of its own each run of the process, kept to the process's end.
    static std::list<TempDir> bundles;
    const TempDir& bundle = bundles.emplace_back();
    StageBundle(bundle.Path(), options, Floor(run->probe.setup.floorBottom));
    GameApp::SetGeneralPoolWorkers(options.poolWorkers);
    TaskManager::SetStepsOnUpdatingThread(options.stepsOnUpdatingThread);
    SteppedClockKit::RunOnBundle(bundle.Path(), &run->probe, int(frameLimit), run);
    TaskManager::SetStepsOnUpdatingThread(false);
    GameApp::SetGeneralPoolWorkers(-1);
}
} // namespace ComputerMatchKit
