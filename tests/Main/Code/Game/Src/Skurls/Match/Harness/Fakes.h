// The fakes of the match flow's neighbours. Each derives from the game's class, answers what
// the test set (quiet and idle by default) and records every call into the harness's log. The
// managers and the sound are made by the game's class ids while the harness swaps them in; the
// static services (the team logic, the desync log, the users) are installed.
#pragma once

#include <atomic>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "Skurls/AI/AIMan.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/BaseEntity.h"

namespace MatchHarness
{
class FakeLandscapeMan : public LandscapeMan
{
public:
    void GetWorldBounds(float (&out)[4]) override;
    // Answers the positions in turn, then finds none; keeps the last request.
    bool FindPlacement(PlacementRequest& request, XVector2f* position, uint8_t* result, const char* tag,
                       const PlacementArea* area) override;
    float GetGroundHeight(const XVector2f& point, float range) override;
    // The default world's.
    float bounds[4] = {-4096.0f, 2048.0f, 4096.0f, -2048.0f};
    std::vector<XVector2f> placements;
    // Whether the placements it answers have open sky above them.
    bool openSky = false;
    uint32_t placementCalls = 0;
    PlacementRequest lastRequest;
    PlacementArea lastArea{nullptr, 0};
    float groundHeight = 2048.0f;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    FakeLandscapeMan() : LandscapeMan(GetStaticClass()) {}
};

class FakePhysicsMan : public PhysicsMan
{
public:
    float GetWindScale() override;
    // The first hits answers find the entity itself in the way, then the physics' own answer.
    PhysicsEntity* FindCollisionAt(PhysicsEntity* entity, const XVector2f& point, bool includeOverlapping) override;
    // Counted, then the manager's own query.
    PhysicsEntity* FindCollisionWithGroups(PhysicsEntity* entity, const XVector2f& point, uint32_t groups,
                                           bool includeOverlapping) override;
    // Unset: the manager's own scale ("WorldMaxWind"), as the program has it.
    std::optional<float> windScale;
    uint32_t hits = 0;
    std::atomic<uint32_t> queries{0};

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    FakePhysicsMan() : PhysicsMan(GetStaticClass()) {}
};

// A creature that tells its position.
class FakeSkurl : public BaseEntity
{
public:
    FakeSkurl() : BaseEntity(GetStaticClass()) {}
    void GetTrackedValue(uint32_t key, void* out) override;
    float x = 0.0f;
    float y = 0.0f;
};

class FakeSkurlMan : public SkurlMan
{
public:
    // A manager's start only: the fake makes no tracker of its own.
    void Initialise() override { BaseManager::Initialise(); }
    // Nor any team health of its own: the round statistics keep what the test gives them.
    float Update(float gameTime) override { return BaseManager::Update(gameTime); }
    BaseEntity* GetCurrentSkurl(int32_t world) override;
    bool IsAnySkurlBusy(bool flag) override;
    bool IsAnySkurlSettling() override;
    uint32_t GetCount() const override { return uint32_t(bodies.size()); }
    BaseEntity* GetSkurl(uint32_t index, int32_t simulation) override;
    void BeginTurn() override;
    void SetAllAtRest() override;
    void ApplyPendingDamage() override;
    // The dying creatures in turn, then -1.
    int32_t FindNextToDie() override;
    void StartDeath(int32_t index) override;
    // None by default.
    HuxPtr<FakeSkurl> current;
    // The creatures' bodies by id; none by default.
    std::vector<HuxPtr<BaseEntity>> bodies;
    std::vector<int32_t> dying;
    // Quiet by default.
    bool busy = false;
    bool settling = false;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    FakeSkurlMan() : SkurlMan(GetStaticClass()) {}
};

class FakeSkurlHUDMan : public SkurlHUDMan
{
public:
    // The HUD's own answer unless the test holds the numbers rising.
    bool AreDamageNumbersFinished() override;
    bool settled = true;
    // The camera's render zoom as the HUD reads it.
    float renderZoom = 0.0f;
    // The runtime text nodes the HUD labels, when a test gives them; else the world's.
    const std::vector<WS_RSGNodeTrigger*>* textNodes = nullptr;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    FakeSkurlHUDMan() : SkurlHUDMan(GetStaticClass()) {}
    float GetRenderZoomFraction() const override { return renderZoom; }
    bool GetTextNodes(std::vector<WS_RSGNodeTrigger*>* nodes) const override
    {
        if (textNodes == nullptr)
            return SkurlHUDMan::GetTextNodes(nodes);
        *nodes = *textNodes;
        return true;
    }
};

// No objective for any alliance until the test sets one.
class FakeCrateMan : public CrateMan
{
public:
    bool HasVitalCrate(uint32_t alliance) override;
    bool IsVitalCrateCollected(uint32_t alliance) override;
    bool IsVitalCrateLost(uint32_t alliance) override;
    // With scripted set the three answers come from the arrays, else from the real flags.
    bool scripted = false;
    bool has[4] = {};
    bool met[4] = {};
    bool failed[4] = {};

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    FakeCrateMan() : CrateMan(GetStaticClass()) {}
};

class FakeCommentaryMan : public CommentaryMan
{
public:
    XString GetRandomText(uint32_t kind) override;
    XString GetText(uint32_t kind) override;
    void AddMessage(const XString& text, bool flush) override;
    void SetPriorityMessage(const XString& text, int32_t priority, float seconds) override;
    // The text every kind answers.
    std::string text = "%TeamName% is out";

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    FakeCommentaryMan() : CommentaryMan(GetStaticClass()) {}
};

class FakeAIMan : public AIMan
{
public:
    FakeAIMan() : AIMan(GetStaticClass()) {}
    // Each relay recorded, none passed on: the fake plans nothing.
    void StartTurn() override;
    void EndTurn() override;
    void ResetTurn() override;
    void SetInHotSeat(bool on) override;
    void SetInTurn(bool on) override;
    void FrameUpdate() override;
    void ClearSkurlSelectReady() override;
    void ResetCpuLevels() override;
    void FinishSimulations() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();
};

class FakeSound : public BaseSound
{
public:
    // Each request is recorded and then queued as the real sound queues it, and IsPlaying is the
    // real answer from the block: a load into a world built afresh hears what the saved one did.
    void Initialise() override;
    bool IsPlaying() const override;
    void Play(uint32_t delayFrames) override;
    void PlayAt(float x, float y, uint32_t delayFrames) override;
    void Stop(uint32_t mode) override;
    HRESULT SetParameter(const char* name, float value) override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    FakeSound() : BaseSound(GetStaticClass()) {}
};

// Every alliance alive until the test says otherwise. With fromTeams set, an alliance lives
// while one of its teams (as the description lists them) is not out and has a live creature.
// A surrender puts the team out and ends the turn, as the team logic does.
class FakeTeamLogic : public TeamLogic
{
public:
    bool IsAllianceAlive(uint32_t alliance) override;
    uint32_t GetNumAlliancesAlive() override;
    int32_t FindTeamOfSkurl(uint32_t creature) override;
    bool IsTeamOut(uint32_t team) override;
    void SurrenderTeam(uint32_t team, const char* reason) override;
    uint32_t GetNumSkurlsAlive(uint32_t team) override;
    uint32_t GetNumPlayableSkurls(uint32_t team) override;
    bool IsSkurlAlive(uint32_t team, uint32_t slot) override;
    bool alive[4] = {true, true, true, true};

    struct Team
    {
        bool out = false;
        bool alive[16] = {};
        bool playable[16] = {};
    };
    Team teams[4];
    bool fromTeams = false;
};

// A payload of a kind with a radius (its trigger and effect radius), held by the fake payload
// manager.
class FakePayload : public BasePayload
{
public:
    FakePayload(uint32_t kind, float radius) : BasePayload(nullptr), m_radius(radius) { SetKind(kind); }
    float GetTriggerRadius() override { return m_radius; }
    float GetEffectRadius() override { return m_radius; }

private:
    float m_radius;
};

// Holds the payloads the test adds; the first of a kind answers.
class FakePayloadMan : public PayloadMan
{
public:
    void Add(uint32_t kind, float radius) { payloads.push_back(HuxPtr<FakePayload>(new FakePayload(kind, radius))); }
    std::vector<HuxPtr<FakePayload>> payloads;
    // Keeps every description; makes nothing.
    BasePayload* CreatePayload(const PayloadSpawnDesc& description) override;
    // The first added payload of the kind stands for its prototype.
    BasePayload* GetPrototype(uint32_t kind) override;
    std::vector<PayloadSpawnDesc> created;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    FakePayloadMan() : PayloadMan(GetStaticClass()) {}
};

// Chooses nothing until the test gives a target (or a cancel).
class FakeTargetHelper : public TargetHelper
{
public:
    void StartTargeting(TargetHelperCallback* callback, bool chained, bool directionLocked, int32_t alliance) override;
    bool UpdateTargeting() override { return hasTarget || cancelled; }
    bool IsTargetConfirmed() override { return hasTarget; }
    bool RestartTargeting() override;
    void EndTargeting() override;
    XVector2f GetTargetPosition() override { return target; }
    void SetTargetPosition(const XVector2f& position) override { target = cursor = position; }
    XVector2f GetSteeredPosition() override { return cursor; }
    bool WasCancelledByInput() override { return cancelled; }
    bool hasTarget = false;
    bool cancelled = false;
    XVector2f target{0.0f, 0.0f};
    XVector2f cursor{0.0f, 0.0f};
    TargetHelperCallback* callback = nullptr;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    FakeTargetHelper() : TargetHelper(GetStaticClass()) {}
};

class FakeSyncLog : public NetGame::SyncLog
{
public:
    void LogSyncPoint(const char* text, uint32_t value, const void* object) override;
};
} // namespace MatchHarness
