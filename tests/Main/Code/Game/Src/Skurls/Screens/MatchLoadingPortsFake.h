// Ports of the loading scenes that record every call that changes something (as one line of a
// trace) and answer what the case sets. The bake's hooks are kept so a case calls them when it
// likes; the files are a map of path to bytes; each baked-file section read records its file's
// marker byte and the section.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Skurls/Catalogue/MissionCatalogue.h"
#include "Skurls/Screens/MatchLoadingPorts.h"
#include "XBase/IXStream.h"
#include "XBase/XDefaultStorage.h"

// Answers the loading scenes from public fields and turns their commands into lines of text, for
// as long as the object lives: the constructor installs it as the current ports and the destructor
// installs null. Most commands leave the fields as they are, so after a logged generation or theme
// change the case itself sets what the scene should see next. The exceptions are the clearing of
// the host-lost and retry marks, the queue of receive answers and the hooks that StartBake keeps.
// The trace is a plain vector without a lock, so calls that log must not overlap between threads.
class MatchLoadingPortsFake : public MatchLoadingPorts
{
public:
    MatchLoadingPortsFake() { Install(this); }
    ~MatchLoadingPortsFake() override { Install(nullptr); }

    std::vector<std::string> trace;
    void Log(const std::string& line) { trace.push_back(line); }
    // Compares whole lines: "GameState" does not find "GameState 4". Use Starting when the
    // argument is not known.
    bool Has(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }
    size_t Count(const std::string& line) const { return size_t(std::count(trace.begin(), trace.end(), line)); }
    // The calls, from the first that starts with the prefix.
    std::vector<std::string> Starting(const std::string& prefix) const
    {
        // Gathers the lines that begin with the prefix, in call order, and leaves out the others
        // even when they come after a match. Searching backwards from position 0 can match at the
        // start alone, so "Chunk" finds "Chunk 3 a" but not a line with the word further in. An
        // empty prefix returns the whole trace.
        std::vector<std::string> out;
        for (const std::string& line : trace)
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }

    // ---- answers the case sets ----
    bool closing = false;
    // Borrowed, not owned: the case keeps the mission alive while the scenes may ask for it. Left
    // null, no context finds a mission.
    const CampaignStruct* mission = nullptr;
    uint32_t missionXid = 0;
    // The defaults describe an offline lobby of two players on the hosting machine, so a case sets
    // just what differs.
    bool lobby = true, online = false, hostLost = false, inNetworkMatch = false, sessionHost = true;
    bool connected = false;
    uint32_t gameType = 5, lastError = 0, startKind = 0, players = 2;
    Search search;
    // Answers for successive polls, of which the last one stays: {2, 3} gives 2, 3, 3 and so on.
    // Left empty, each poll gives 1.
    std::vector<uint32_t> receiveAnswers;
    bool received = false, replay = false;
    bool generatorBusy = false, threadIdle = true, results = true, retry = false;
    RLGRules rules;
    // The rules the held land was made with; the current ones when unset.
    std::optional<RLGRules> generated;
    // With these defaults a bake is accepted and nothing has to be waited for; a case turns one
    // off to hold the scene at that step.
    bool fortMode = false, fortReady = true, bakerRunMode = true, bakePassReady = true, bakeAccepted = true;
    bool worldRead = true;
    uint32_t forts = 2;
    std::string worldTheme = "china";
    std::map<std::string, std::string> files;
    // Left empty, MountLevels logs its call and mounts nothing.
    std::string levelFolder;
    // The hooks of the last bake started.
    ProgressHook progress;
    // Both hooks are empty until a bake is accepted, so a case can run frames until this one is
    // set and then call or copy them.
    CompletionHook completion;

    // ---- the flow and the screen ----
    bool IsApplicationClosing() override { return closing; }
    // Any context finds the mission, or only missionXid when it is set.
    const CampaignStruct* FindMission(uint32_t xid) override
    {
        // With missionXid at 7, context 7 gets the mission and context 8 gets null; at 0 the
        // context is not looked at.
        return missionXid == 0 || xid == missionXid ? mission : nullptr;
    }
    void ResetSceneHistory() override { Log("ResetSceneHistory"); }
    void SetGamerInvolved(bool on) override { Log(on ? "Involved" : "NotInvolved"); }
    void FadeOutMusic() override { Log("FadeOutMusic"); }
    void SetIdleHooks(uint32_t mode) override { Log("IdleHooks " + std::to_string(mode)); }
    // The theme is joined to a std::string, so it must not be null.
    void ShowThemeBackground(cIP2_2DP*, const char* theme) override { Log(std::string("Background ") + theme); }
    void ClearLastInputType() override { Log("ClearLastInputType"); }
    void RequestGameState(int32_t state) override { Log("GameState " + std::to_string(state)); }
    void ShowPlatformDialog(const char* name) override { Log(std::string("Dialog ") + name); }

    // ---- the lobby ----
    bool HasLobby() override { return lobby; }
    void EnterPlay() override { Log("EnterPlay"); }
    void MuteRivals() override { Log("MuteRivals"); }
    void RestoreRivalMutes() override { Log("RestoreRivalMutes"); }
    bool IsOnline() override { return online; }
    uint32_t GetGameType() override { return gameType; }
    // The request is logged but gameType keeps its value, so GetGameType goes on giving the case's
    // answer.
    void SetGameType(uint32_t type) override { Log("GameType " + std::to_string(type)); }
    uint32_t GetLastError() override { return lastError; }
    bool IsHostLost() override { return hostLost; }
    // The mark really drops, so the next IsHostLost answers false and a scene that polls it
    // handles the loss once.
    void ClearHostLost() override { hostLost = false, Log("ClearHostLost"); }
    bool IsInNetworkMatch() override { return inNetworkMatch; }
    void LeaveSession() override { Log("LeaveSession"); }
    bool IsSessionHost() override { return sessionHost; }
    bool IsSessionConnected() override { return connected; }
    uint32_t GetStartKind() override { return startKind; }
    uint32_t GetNumPlayers() override { return players; }
    Search GetSearch() override { return search; }

    // ---- the match description ----
    uint32_t ReceiveMatchSpec() override
    {
        // Logged before the answer is chosen, so Count("Receive") gives the number of polls
        // whatever they returned.
        Log("Receive");
        if (receiveAnswers.empty())
            return 1;
        const uint32_t answer = receiveAnswers.front();
        // The last answer is kept, which lets a scene poll for any number of frames without the
        // queue running dry.
        if (receiveAnswers.size() > 1)
            receiveAnswers.erase(receiveAnswers.begin());
        return answer;
    }
    // What was received is the case's to say.
    void ForgetReceivedMatchSpec() override {}
    bool IsMatchSpecReceived() override { return received; }
    // Leaves received as it was; a case that wants it to drop sets it.
    void ApplyReceivedMatchSpec() override { Log("ApplyReceived"); }
    // As the session sends: only the host's description goes out.
    void SendMatchSpec() override
    {
        // On a machine that is not the host the call leaves no line, so a "Send" in the trace
        // means a description really went out.
        if (sessionHost)
            Log("Send");
    }
    void BuildForLobby(bool on) override { Log(std::string("BuildForLobby ") + (on ? "online" : "offline")); }
    void BuildForMatchmaking(bool on) override { Log(std::string("BuildForMatchmaking ") + (on ? "online" : "offline")); }
    bool IsReplayPlaying() override { return replay; }

    // ---- the generator ----
    bool IsGeneratorBusy() override { return generatorBusy; }
    RLGRules GetGeneratorRules() override { return rules; }
    // Unset, this follows rules as they are at the time of the call, so the held land matches the
    // current rules. Set it to different rules to make the land look out of date.
    RLGRules GetGeneratedRules() override { return generated.value_or(rules); }
    void RequestGeneration(const RLGRules& r) override
    {
        // Theme and seed are all that the line shows; two requests that differ in size or
        // buildings alone read the same. Neither generatorBusy nor generated changes here.
        Log("Generate " + std::string(static_cast<const char*>(r.GetWorldTheme())) + " " + std::to_string(r.GetWorldSeed()));
    }
    void RequestGeneratorRelease() override { Log("GeneratorRelease"); }
    bool IsGeneratorThreadIdle() override { return threadIdle; }
    bool HasGeneratedResults() override { return results; }
    bool GetRetryMark() override { return retry; }
    // Clears the mark without a line in the trace, so a case checks retry itself.
    void ClearRetryMark() override { retry = false; }
    void PlaceForts() override { Log("PlaceForts"); }
    void ReleaseGeneratorThemeResources() override { Log("ReleaseThemeResources"); }
    void ApplyGeneratorToSceneGraph() override { Log("ApplyGenerator"); }

    // ---- the world ----
    bool IsFortMode() override { return fortMode; }
    bool IsFortReady() override { return fortReady; }
    uint32_t GetFortCount() override { return forts; }
    // The fort count stays, so GetFortCount still gives the case's number after this.
    void ClearForts() override { Log("ClearForts"); }
    void ResetWater() override { Log("ResetWater"); }
    bool IsBakerRunMode() override { return bakerRunMode; }
    bool IsBakePassReady() override { return bakePassReady; }
    void ClearWadLoadingMark() override { Log("ClearWadMark"); }
    // GetWorldTheme does not pick this up; it goes on returning the worldTheme field.
    void SetWorldTheme(const char* theme) override { Log(std::string("WorldTheme ") + theme); }
    std::string GetWorldTheme() override { return worldTheme; }
    void LoadThemeGroups(uint32_t flags) override { Log("ThemeGroups " + std::to_string(flags)); }
    void StartWorld() override { Log("StartWorld"); }
    bool StartBake(ProgressHook p, CompletionHook c) override
    {
        // Logged before the refusal below, so refused attempts count too.
        Log("StartBake");
        // A refusal leaves the hooks of an earlier bake in place.
        if (!bakeAccepted)
            return false;
        progress = std::move(p);
        completion = std::move(c);
        return true;
    }
    // std::to_string writes a float with six decimals, so a speed of 0.5 is traced as "FadeSpeed
    // 0.500000".
    void SetBuildingFadeSpeed(float speed) override { Log("FadeSpeed " + std::to_string(speed)); }
    void CreateCollisionPass() override { Log("CollisionPass"); }
    void FinishEnvironment() override { Log("FinishEnvironment"); }
    void FinishBaker() override { Log("FinishBaker"); }
    void InitialiseRunTimeGraph() override { Log("InitRunTime"); }
    void SetBackgroundTheme(const char* theme) override { Log(std::string("BackgroundTheme ") + theme); }
    // The comma logs first and then returns worldRead; the JSON itself is not read, so the case
    // alone decides whether the world loads.
    bool SerialiseWorld(const rapidjson::Value&) override { return Log("SerialiseWorld"), worldRead; }
    void SetWorldLoading(bool on) override { Log(on ? "Loading on" : "Loading off"); }
    void UpdateWorldGraph() override { Log("UpdateWorldGraph"); }
    void SerialiseEvents(const rapidjson::Value&) override { Log("SerialiseEvents"); }
    void RegisterTriggers() override { Log("RegisterTriggers"); }
    void ClearWorldGraph() override { Log("ClearWorldGraph"); }
    // Each reader passes its own section number, which runs 1, 3, 4, 5, 6 with no 2. The order of
    // the "Chunk" lines therefore shows the order in which the scene read them.
    bool ReadBakedWorld(IXStream* s) override { return Section(1, s); }
    bool ReadWorldInfo(IXStream* s) override { return Section(3, s); }
    bool ReadRunTimeGraph(IXStream* s) override { return Section(4, s); }
    bool ReadEnvironment(IXStream* s) override { return Section(5, s); }
    bool ReadEvents(IXStream* s) override { return Section(6, s); }
    void LoadDestructionTextures() override { Log("DestructionTextures"); }

    // ---- files ----
    void MountWorlds() override { Log("MountWorlds"); }
    void MountLevels() override;
    bool ReadFile(const std::string& path, uint64_t limit, std::string* bytes) override
    {
        // A file that is missing or too long still leaves its "Read" line, so the trace shows each
        // path that was tried.
        Log("Read " + path);
        const auto found = files.find(path);
        // The limit is inclusive: with a limit of 4, four bytes are given and five are refused. On
        // failure the caller's string is left untouched.
        if (found == files.end() || found->second.size() > limit)
            return false;
        *bytes = found->second;
        return true;
    }
    void RemoveDesignerTicket() override { Log("RemoveDesignerTicket"); }

    // ---- analytics ----
    void ReportScreen(const std::string& s) override { Log("Screen " + s); }
    void ReportEvent(const std::string& c, const std::string& a, const std::string& l) override
    {
        // The three parts are joined with bars, as in "Event a|b|c", and an empty part still keeps
        // its bar.
        Log("Event " + c + "|" + a + "|" + l);
    }
    void ReportError(const std::string& text) override { Log("Error " + text); }
    void DebugLine(const std::string& text) override { Log("Debug " + text); }

private:
    // Each section of a test's level file starts with the file's marker byte.
    bool Section(int32_t chunk, IXStream* stream)
    {
        // Stays '?' when the stream gives nothing, so reading section 3 at the end of a file logs
        // "Chunk 3 ?" and returns false.
        char marker = '?';
        uint32_t got = 0;
        stream->Read(&marker, 1, &got);
        Log("Chunk " + std::to_string(chunk) + " " + std::string(1, marker));
        // Success means that the one marker byte arrived. The rest of the section is not consumed,
        // so the stream moves on by a single byte.
        return got == 1;
    }
};

inline void MatchLoadingPortsFake::MountLevels()
{
    // Logged whether or not a folder is set, so a case can check the call without any files on
    // disk.
    Log("MountLevels");
    // With a folder set, "level" paths go through the default storage to real files there, apart
    // from the files map that ReadFile uses.
    if (!levelFolder.empty())
        GetDefaultStorage()->SetMount("level", levelFolder.c_str(), nullptr);
}
