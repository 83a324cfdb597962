// MatchLoadingPorts: everything outside the screen that the two match-loading scenes drive (the
// lobby and the session, the landscape generator, the world system and its baker, the theme
// resources, the files, the game flow, analytics). The program's ports call the game's services;
// a test installs ports of its own that record each call. The scenes reach them only through
// MatchLoadingPorts::Get, so the scene logic is the same in both.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "Skurls/Landscape/RLGRules.h"

class cIP2_2DP;
class IXStream;
struct CampaignStruct;

class MatchLoadingPorts
{
public:
    using ProgressHook = std::function<void(float fraction, bool success, bool finished)>;
    using CompletionHook = std::function<void(bool success)>;

    virtual ~MatchLoadingPorts() = default;

    // The installed ports; the program's own when none is installed.
    static MatchLoadingPorts& Get();
    // Installs ports (null: the program's own again); the caller keeps them alive meanwhile.
    static void Install(MatchLoadingPorts* ports);

    // ---- the flow and the screen ----
    // No application object, or it is closing (the platform asked it to quit).
    virtual bool IsApplicationClosing() = 0;
    // The mission record a scene's context names as a mission; null for none.
    virtual const CampaignStruct* FindMission(uint32_t context) = 0;
    virtual void ResetSceneHistory() = 0;
    // The primary gamer's match involvement (bit 5) set or cleared.
    virtual void SetGamerInvolved(bool involved) = 0;
    virtual void FadeOutMusic() = 0;
    // 0 the in-match set, 1 the menus'.
    virtual void SetIdleHooks(uint32_t mode) = 0;
    // The theme's "FrontendResource" shown on the background item ("Go" queued, playing) when the
    // theme has one and the UI holds that resource; else the item is left as it is.
    virtual void ShowThemeBackground(cIP2_2DP* background, const char* theme) = 0;
    virtual void ClearLastInputType() = 0;
    virtual void RequestGameState(int32_t state) = 0;
    virtual void ShowPlatformDialog(const char* name) = 0;

    // ---- the lobby and the session ----
    virtual bool HasLobby() = 0;
    virtual void EnterPlay() = 0;
    virtual void MuteRivals() = 0;
    virtual void RestoreRivalMutes() = 0;
    virtual bool IsOnline() = 0;
    virtual uint32_t GetGameType() = 0;
    virtual void SetGameType(uint32_t type) = 0;
    virtual uint32_t GetLastError() = 0;
    virtual bool IsHostLost() = 0;
    virtual void ClearHostLost() = 0;
    virtual bool IsInNetworkMatch() = 0;
    virtual void LeaveSession() = 0;
    virtual bool IsSessionHost() = 0;
    virtual bool IsSessionConnected() = 0;
    virtual uint32_t GetStartKind() = 0;
    virtual uint32_t GetNumPlayers() = 0;
    // The matchmaking search's marks: group sizes 2, 4, 6 and skill bands.
    struct Search
    {
        bool group2 = false, group4 = false, group6 = false;
        bool beginner = false, intermediate = false, pro = false;
    };
    virtual Search GetSearch() = 0;

    // ---- the match description across the session ----
    // What an earlier match's wait received or how long it waited is forgotten: each match
    // waits for its own description.
    virtual void ForgetReceivedMatchSpec() = 0;
    // 0 waiting, 1 received, 2 failed.
    virtual uint32_t ReceiveMatchSpec() = 0;
    virtual bool IsMatchSpecReceived() = 0;
    // The received bytes read into the match description.
    virtual void ApplyReceivedMatchSpec() = 0;
    // Sent only when this machine hosts the session.
    virtual void SendMatchSpec() = 0;
    virtual void BuildForLobby(bool online) = 0;
    virtual void BuildForMatchmaking(bool online) = 0;
    virtual bool IsReplayPlaying() = 0;

    // ---- the landscape generator service and its thread ----
    virtual bool IsGeneratorBusy() = 0;
    // The service's current rules: what it generates with when asked for its own.
    virtual RLGRules GetGeneratorRules() = 0;
    // The rules the land it holds was generated with (the current ones while a generation is
    // still to start, or before any): what a match's description is checked against.
    virtual RLGRules GetGeneratedRules() = 0;
    virtual void RequestGeneration(const RLGRules& rules) = 0;
    virtual void RequestGeneratorRelease() = 0;
    virtual bool IsGeneratorThreadIdle() = 0;
    virtual bool HasGeneratedResults() = 0;
    virtual bool GetRetryMark() = 0;
    virtual void ClearRetryMark() = 0;
    virtual void PlaceForts() = 0;
    virtual void ReleaseGeneratorThemeResources() = 0;
    virtual void ApplyGeneratorToSceneGraph() = 0;

    // ---- the world system ----
    virtual bool IsFortMode() = 0;
    virtual bool IsFortReady() = 0;
    virtual uint32_t GetFortCount() = 0;
    virtual void ClearForts() = 0;
    virtual void ResetWater() = 0;
    // The world is played (not edited), so a world loaded into it is baked.
    virtual bool IsBakerRunMode() = 0;
    // The baker's GPU pass is set up: a bake asked for now is accepted.
    virtual bool IsBakePassReady() = 0;
    // The wad system's UI-loading mark cleared (a reference held across the call).
    virtual void ClearWadLoadingMark() = 0;
    virtual void SetWorldTheme(const char* theme) = 0;
    // The world's theme name, as the world info holds it.
    virtual std::string GetWorldTheme() = 0;
    virtual void LoadThemeGroups(uint32_t flags) = 0;
    virtual void StartWorld() = 0;
    // False when the baker refuses the bake (no hook will run).
    virtual bool StartBake(ProgressHook progress, CompletionHook completion) = 0;
    virtual void SetBuildingFadeSpeed(float speed) = 0;
    virtual void CreateCollisionPass() = 0;
    virtual void FinishEnvironment() = 0;
    virtual void FinishBaker() = 0;
    virtual void InitialiseRunTimeGraph() = 0;
    virtual void SetBackgroundTheme(const char* theme) = 0;
    // The world read from a world document's "World" member; false when it fails.
    virtual bool SerialiseWorld(const rapidjson::Value& world) = 0;
    virtual void SetWorldLoading(bool loading) = 0;
    virtual void UpdateWorldGraph() = 0;
    // The event system's mission script from a world document's "EventSystem" member.
    virtual void SerialiseEvents(const rapidjson::Value& events) = 0;
    virtual void RegisterTriggers() = 0;
    virtual void ClearWorldGraph() = 0;
    virtual bool ReadBakedWorld(IXStream* stream) = 0;
    virtual bool ReadWorldInfo(IXStream* stream) = 0;
    virtual bool ReadRunTimeGraph(IXStream* stream) = 0;
    virtual bool ReadEnvironment(IXStream* stream) = 0;
    virtual bool ReadEvents(IXStream* stream) = 0;
    virtual void LoadDestructionTextures() = 0;

    // ---- files and variables ----
    virtual void MountWorlds() = 0;
    virtual void MountLevels() = 0;
    // The whole file; false when it cannot be opened or is larger than the limit.
    virtual bool ReadFile(const std::string& path, uint64_t limit, std::string* bytes) = 0;
    virtual void RemoveDesignerTicket() = 0;

    // ---- analytics (nothing is sent without an analytics manager) ----
    virtual void ReportScreen(const std::string& screen) = 0;
    virtual void ReportEvent(const std::string& category, const std::string& action, const std::string& label) = 0;
    virtual void ReportError(const std::string& text) = 0;
    // A debug line of the world system's diagnostic print.
    virtual void DebugLine(const std::string& text) = 0;
};
