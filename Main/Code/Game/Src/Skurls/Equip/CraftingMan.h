// CraftingMan: crafting during a round. It holds the recipe of every equipment row, read from the
// definitions at Initialise and listed under their bases, and one crafting task per team. The
// weapon panel, the crafting buttons and the computer players ask it whether an equipment can be
// crafted or dismantled now (a status word, 0 when it can); it carries the requests out and moves
// every task on at each hand-over of the turn. The round logic makes it by class id with the
// other in-match managers; while it exists it is published.
// In a network match a request travels as a 16-byte "CraftingData" record: a message page to the
// machine that owns the turn, which injects it into the in-match event stream so that every
// machine applies it at the same frame. Every machine checks a record before it applies it: the
// sender is not trusted. Meanwhile the requesting machine shows a prediction of it.
#pragma once

#include <cstdint>

#include "Skurls/Equip/CraftingRecipe.h"
#include "Skurls/Equip/CraftingTask.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_CraftingMan;

class CraftingMan : public BaseManager, public PublishedInstance<CraftingMan>
{
public:
    static constexpr uint32_t kTeams = 4;
    static constexpr uint32_t kMaxQueued = 4;
    static constexpr uint32_t kQueuedBytes = 13;
    static constexpr uint8_t kAmmoLimit = 9;
    // The message page form of a request.
    static constexpr const char* kForm = "CraftingData";

    // A request's action.
    static constexpr uint8_t kAction_Craft = 1;
    static constexpr uint8_t kAction_Dismantle = 2;
    static constexpr uint8_t kAction_Cancel = 4;

    // Status word bits: set, the action cannot be taken now.
    static constexpr uint16_t kStatus_NotCraftable = 0x2;
    static constexpr uint16_t kStatus_NoneHeld = 0x8;
    static constexpr uint16_t kStatus_NoStock = 0x10;
    static constexpr uint16_t kStatus_BusyCrafting = 0x20;
    static constexpr uint16_t kStatus_BusyDismantling = 0x40;
    static constexpr uint16_t kStatus_NotInCaverns = 0x80;
    static constexpr uint16_t kStatus_OnDelay = 0x100;
    static constexpr uint16_t kStatus_MatchType = 0x200;
    static constexpr uint16_t kStatus_Closed = 0x400;
    static constexpr uint16_t kStatus_AmmoFull = 0x800;

    // The wire record, little-endian.
    struct Request
    {
        uint32_t team;
        uint32_t requestId; // the team high, the requesting machine's counter low
        uint32_t equipment; // kEquipCount for a cancel
        uint8_t action;
        uint8_t reserved[3];
    };
    static constexpr uint32_t kRequestBytes = 16;

    // The snapshot part.
    struct Block
    {
        uint8_t open;
        uint8_t reserved[3];
        CraftingTask tasks[kTeams];
    };

    static CraftingMan* Get() { return GetInstance(); }

    // The recipe of the equipment as the reward switches show it; null past the table.
    const CraftingRecipe* GetRecipe(uint32_t equipment) const;
    // What stops the team crafting (dismantling) the equipment now, from the recipe at that
    // very index; 0 when nothing does.
    uint16_t GetCraftStatus(uint32_t team, uint32_t equipment) const;
    uint16_t GetDismantleStatus(uint32_t team, uint32_t equipment) const;
    // kStatus_Closed in a network match while crafting is not open, else 0.
    uint16_t GetClosedFlag() const;
    // Crafting is offered in match types 3 and 4, to teams no computer plays.
    bool IsCraftingAvailable(uint32_t team) const;

    // The requests; a caller passes false for fromNetwork and asks the status word first. In a
    // network match a local request is only sent (and predicted).
    void Craft(uint32_t team, uint32_t equipment, bool fromNetwork);
    void Dismantle(uint32_t team, uint32_t equipment, bool fromNetwork);
    void CancelTask(uint32_t team, bool fromNetwork);

    // The turn passes to the next team: crafting opens and every team's task moves on once.
    void OpenAndAdvance();
    // The turn is over.
    void Close();
    // The round closes: no request is on its way any more.
    void ClearPrediction();

    // Whether the team's task, or the prediction of its request, crafts (dismantles), and that
    // equipment.
    bool IsTeamCrafting(uint32_t team) const;
    bool IsTeamDismantling(uint32_t team) const;
    bool IsTeamCraftingEquip(uint32_t team, uint32_t equipment) const;
    bool IsTeamDismantlingEquip(uint32_t team, uint32_t equipment) const;

    // A crafting record from the in-match event stream, applied at this frame's update; one of
    // fewer than 16 bytes is refused, and past four waiting the record is lost.
    void QueueRequest(const uint8_t* bytes, uint32_t length);
    // A crafted weapon was fired: the speech hears of it.
    void OnCraftedWeaponFired(uint32_t equipment);

    const CraftingTask& GetTask(uint32_t team) const { return m_block.tasks[team < kTeams ? team : 0]; }
    const CraftingTask& GetPrediction() const { return m_prediction; }
    bool IsOpen() const { return m_block.open != 0; }
    uint32_t GetQueuedCount() const { return m_queued; }
    const Block& GetBlock() const { return m_block; }

    // The record's bytes as they travel, and read back; false for fewer than 13 bytes.
    static void Encode(const Request& request, uint8_t out[kRequestBytes]);
    static bool Decode(const uint8_t* bytes, uint32_t length, Request* out);

    void Initialise() override;
    float Update(float gameTime) override;
    // A loaded block is checked: a task no team could have is reset.
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit CraftingMan(HuxClass* record = GetStaticClass());
    ~CraftingMan() override = default;

private:
    void InitialiseRecipes();
    // Whether both indices are in range: a team of the four, an equipment row.
    static bool InRange(uint32_t team, uint32_t equipment) { return team < kTeams && equipment < kEquipCount; }
    uint16_t CommonStatus(uint32_t team, uint32_t equipment) const;
    // A local request in a network match: the record is sent and, for a craft or dismantle,
    // predicted.
    void SendRequest(uint32_t team, uint32_t equipment, uint8_t action);
    uint32_t NextRequestId(uint32_t team);
    void Enqueue(const uint8_t* bytes, uint32_t length);
    void ApplyQueue();
    void Apply(const Request& request);
    void ResetTask(uint32_t team);
    bool PredictionIs(uint32_t team, uint32_t mode) const;

    Block m_block;
    CraftingRecipe m_recipes[kEquipCount];
    uint32_t m_queued;
    uint8_t m_queue[kMaxQueued][kQueuedBytes];
    CraftingTask m_prediction;
    uint16_t m_requestCounter;
};

static_assert(sizeof(CraftingMan::Block) == 628, "the crafting block is 628 bytes in snapshots");
