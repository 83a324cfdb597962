// The turn logic's neighbours for the match flow's tests: every notice and every call that
// changes something goes into the harness's log ("Turn.<notice>(<argument>)"); every question
// answers what the test set, quiet by default. The desync log records, and each state change
// is also kept apart as "<main>/<sub>", the tests' state trace. Creatures and vehicles die in
// the order the test lists them: each is dying until its death sequence is started.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Skurls/Match/Flow/TurnServices.h"

namespace MatchHarness
{
class FakeTurnServices : public TurnServices
{
public:
    // Installs itself; the default set again when it goes.
    FakeTurnServices();
    ~FakeTurnServices() override;
    FakeTurnServices(const FakeTurnServices&) = delete;
    FakeTurnServices& operator=(const FakeTurnServices&) = delete;

    void Tell(Notice notice, int32_t argument) override;
    bool IsClosingSession() override { return closingSession; }
    bool IsSyncLogRecording() override { return true; }
    void LogStateChange(const char* mainState, const char* subState, float turnClock) override;
    void AddSyncLogLine(const char* line) override;

    bool IsAnySkurlDamagePending() override { return skurlDamagePending; }
    int32_t FindDyingSkurl() override { return dyingSkurls.empty() ? -1 : dyingSkurls.front(); }
    int32_t GetSkurlAlliance(int32_t creature) override;
    uint32_t GetEnemyKillCount() override { return enemyKills; }
    bool GetSkurlPosition(int32_t creature, float* x, float* y) override;
    bool IsCurrentSkurlOnRope() override { return onRope; }
    bool AreDamageNumbersFinished() override { return displaysIdle; }
    void Say(const char* line) override;
    bool IsSpeechPlaying(float) override { return speechPlaying; }
    bool IsAnyVehicleDamagePending() override { return vehicleDamagePending; }
    int32_t FindDyingVehicle() override { return dyingVehicles.empty() ? -1 : dyingVehicles.front(); }
    bool GetVehiclePosition(int32_t vehicle, float* x, float* y) override;
    int32_t GetCurrentGadgetKind() override { return gadgetKind; }
    bool IsSelectorSelecting() override { return selecting; }
    bool RunTurnEndActions() override { return endOfTurnAction; }
    bool IsIntroCameraRunning() override { return introRunning; }
    bool IsLoadingScreenIdle() override { return true; }
    bool IsCrateDropFinished() override { return crateDropFinished; }
    void SetEquipVariantMarks(bool rank1, bool rank5) override;
    float GetUserSoundVolume() override { return userVolume; }
    void SetBusVolume(uint32_t bus, float volume) override;
    void PlaySound(const char* name) override;
    bool HasMusic() override { return music; }
    XString GetMusicTrack(uint32_t channel) override;
    void SetMusic(uint32_t channel, uint32_t layer, const char* group, const char* track, bool start) override;
    bool GetThemeValue(const char* key, XString* out) override;
    bool PlayPostEffect(const char* name) override;
    void SetTint(const float (&colour)[4], float strength) override;
    void SetVignette(float value) override;
    void ShakeCamera(float mx, float my, float fx, float fy, float duration, float fadeOff) override;
    void RegisterInputHandler(const char* name, uint32_t id) override;
    void AttachInputHandler(uint32_t id, uint32_t node) override;
    void DetachInputHandler(uint32_t id, uint32_t node) override;
    void SetNodeUserMask(uint32_t node, uint32_t mask) override;
    void SetNodeEnabled(uint32_t node, bool on) override;
    void SetTurnInputLock(bool on) override;
    bool IsTurnInputLocked() override { return turnInputLocked; }
    uint32_t GetAllUsersMask() override { return 0xFu; }
    void ApplyPlayerBindings(uint32_t player) override;
    bool IsTurnSyncPending() override { return turnSyncPending; }
    bool IsSharedInputLocked() override { return sharedInputLocked; }
    bool IsOnlineSessionActive() override { return false; }

    bool closingSession = false;
    bool skurlDamagePending = false;
    bool vehicleDamagePending = false;
    std::vector<int32_t> dyingSkurls;
    std::vector<int32_t> dyingVehicles;
    // A creature's alliance: its index / 4 unless listed.
    std::map<int32_t, int32_t> alliances;
    uint32_t enemyKills = 0;
    bool onRope = false;
    bool displaysIdle = true;
    bool speechPlaying = false;
    int32_t gadgetKind = -1;
    bool selecting = false;
    bool endOfTurnAction = false;
    bool introRunning = false;
    bool crateDropFinished = true;
    float userVolume = 1.0f;
    bool music = false;
    std::string tracks[3];
    std::map<std::string, std::string> theme;
    uint32_t postEffects = 0;
    bool turnInputLocked = false;
    bool turnSyncPending = false;
    float busVolume = -1.0f;
    bool sharedInputLocked = false;
    // The state trace: "<main>/<sub>" for each state change.
    std::vector<std::string> states;
};
} // namespace MatchHarness
