// BaseSkurlPlacerLogic: puts the creatures on the land at the start of a round, in two phases
// the round logic starts in turn. The static phase places every creature of placement mode 0 at
// its position and of mode 1 somewhere free at random, and hides those of mode 2; the teleport
// phase then gives the teams placement turns in the normal turn order, a hot seat before each,
// in which the player (or the computer) chooses where a hidden creature appears, placed at random
// when the time runs out. While it runs it drives the turn statistics as if placement turns were
// turns. The round logic makes it by class id from the description's placer id.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HuxScript/Datum.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_BaseSkurlPlacerLogic;

class PhysicsEntity;

class BaseSkurlPlacerLogic : public BaseEntity
{
public:
    static constexpr uint32_t kActionCount = 7;
    enum Phase : uint32_t
    {
        kPhase_Start = 0,
        kPhase_WaitStatic = 1,
        kPhase_Static = 2,
        kPhase_WaitTeleport = 3,
        kPhase_Teleport = 4,
    };
    // The snapshot part (128 bytes).
    struct Block
    {
        float actionValues[kActionCount];
        float actionDefaults[kActionCount];
        uint8_t actionStates[kActionCount];
        uint8_t actionMask;
        uint32_t phase;
        uint32_t step;
        uint8_t computerTurn;
        uint8_t reserved[3];
        uint32_t remaining;
        int32_t dyingSkurl;
        uint8_t cameraPending;
        uint8_t fiveSecondWarningGiven;
        uint8_t reserved2[2];
        float settleDeadline;
        uint8_t flushInput;
        uint8_t reserved3[3];
        float settleInterval;
        float settleTimer;
        uint8_t placementTurnGiven[16];
        uint32_t searchFailures;
        float waitDeadline;
    };

    void StartStaticPlacement();
    bool StaticSkurlPlacmentComplete() const;
    void StartTeleportPlacement();
    bool IsTeleportPlacementDone() const { return m_block.step == 0 || m_block.step == 11; }
    // attachCamera false keeps the camera node as it stands (after a load, as the saved routing had it).
    void SetupTurnNodeUserMask(bool attachCamera = true);

    // One logical input event for a named action: kinds -1 and -2 reset, 13 a value, 14-16
    // presses and releases, 17 and 18 marks. Actions without a slot are ignored.
    void OnInputEvent(const char* action, int32_t kind, float value);
    // The handler's name and id with the input routing.
    static constexpr const char* kHandlerName = "BaseSkurlPlacerLogic";
    static constexpr int32_t kHandlerId = 0;

    uint32_t GetPhase() const { return m_block.phase; }
    uint32_t GetStep() const { return m_block.step; }
    float GetTurnTimeLeft() const;
    float GetSideCheckDistance() const { return m_sideCheckDistance; }
    float GetHotSeatTime() const { return m_hotSeatTime; }
    float GetAllowedTime() const { return m_allowedTime; }
    // Searches after which placement goes straight to random positions; rejections after which
    // a search gives up.
    static constexpr uint32_t kMaxSearchFailures = 99;
    static constexpr uint32_t kMaxRejections = 50;
    const Block& GetBlock() const { return m_block; }
    Block& GetBlockForTest() { return m_block; }

    // Whether a target position (world coordinates) may take the creature being placed.
    class TargetCallback : public TargetHelperCallback
    {
    public:
        explicit TargetCallback(BaseSkurlPlacerLogic* owner) : m_pOwner(owner) {}
        bool IsTargetValid(const XVector2f& position) override;

    private:
        BaseSkurlPlacerLogic* m_pOwner;
    };
    TargetHelper* GetTargetHelper() const { return m_pTargetHelper.Get(); }

    void Initialise() override;
    float Update(float gameTime) override;
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseSkurlPlacerLogic(HuxClass* record = GetStaticClass());
    ~BaseSkurlPlacerLogic() override;

private:
    // The input routing's events: the action by its index, named as the routing names it.
    static int32_t OnRoutedInput(void* context, int32_t kind, int32_t action, float value);
    void StaticPass();
    void TeleportStep(float gameTime);
    void EnterStep(uint32_t step);
    void LoadTuning();
    void StartNextPlacementTurn();
    void PrepareHotSeat();
    bool HotSeat();
    void Choose();
    void PlaceAtRandom();
    void PlaceAtTarget(const XVector2f& target);
    // The current creature's body is not in the way at the world position.
    bool IsClearAt(const XVector2f& target) const;
    // Places the creature somewhere free through the landscape search, at random once the search
    // has no position; false when neither finds one.
    bool PlaceOnLandscape(int32_t creature, bool effect, bool waterTest);
    // The landscape search's accepted position (world coordinates); false without one.
    bool SearchLandscape(int32_t creature, PhysicsEntity* body, XVector2f* position);
    // Up to 21 candidates drawn from the logical random generator; false when every counted
    // candidate failed the water test.
    bool PlaceAtRandomPosition(int32_t creature, bool effect, bool waterTest);
    // Every creature up to the first still moving comes to rest, once per settle interval.
    void RestCheck();
    void HoldCameraOnPlaced();
    bool IsCurrentSkurlStill() const;

    Block m_block;
    float m_sideCheckDistance;
    float m_hotSeatTime = 0.0f;
    float m_allowedTime = 0.0f;
    HuxPtr<HuxScript::Datum> m_pTuning;
    HuxPtr<TargetHelper> m_pTargetHelper;
    TargetCallback m_targetCallback{this};
};

static_assert(offsetof(BaseSkurlPlacerLogic::Block, phase) == 64, "the phase after the mask");
static_assert(offsetof(BaseSkurlPlacerLogic::Block, settleDeadline) == 88, "three reserved gaps");
static_assert(sizeof(BaseSkurlPlacerLogic::Block) == 128, "the placer's part is 128 bytes");
