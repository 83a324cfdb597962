// LegacyWeapons: the classic weapon-group keys. "Weapon1" to "Weapon8" each stand for a fixed
// group of equipment; a group's key, on release, picks the group's first usable item and, pressed
// again, steps to the next. It also carries the weapon panel's pending choice, a peer's and a
// replay's choice into the current creature, and at each turn's start restores (or picks) the
// creature's equipment. One per round, made by the round's legacy set-up; Get makes it if none is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/Animals/PayloadInputLatch.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "Skurls/TaskTree/PublishedInstance.h"

class Skurl;

extern const CLSID CLSID_LegacyWeapons;

class LegacyWeapons : public BaseEntity, public PublishedInstance<LegacyWeapons>
{
public:
    static constexpr const char* kHandlerName = "LegacyWeapons";
    static constexpr int32_t kHandlerId = 0;
    static constexpr uint32_t kInputNode = 3;
    static constexpr uint32_t kGroups = 8;
    static constexpr uint32_t kGroup8Size = 79;
    static constexpr int32_t kNothing = 50;

    // The snapshot block, 412 bytes.
    struct Block
    {
        PayloadInputLatch<kGroups> input;
        int32_t group;
        int32_t index;
        int32_t lastEquip;
        int32_t reserved;
        uint8_t hotSeat;
        uint8_t padding[3];
        int32_t group8[kGroup8Size];
    };

    // The live one, or one made under the task tree's root (null without a tree).
    static LegacyWeapons* Get();

    void Initialise() override;
    // Each round starts its routing nodes empty; the keys, which outlive the round, attach again.
    void AttachToRound();
    float Update(float gameTime) override;
    float RenderUpdate(float) override { return 0.0f; }
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void GetTrackedValue(uint32_t, void*) override {}
    void SetTrackedValue(uint32_t, const void*) override {}

    // The weapon panel's choice, taken at the next update.
    void SetPendingEquip(int32_t equip) { m_pendingEquip = equip; }
    int32_t GetPendingEquip() const { return m_pendingEquip; }
    // The weapon panel's accepted choice: the current creature asks for it at once, so that a
    // save taken the frame after holds it.
    void SetRequestedItem(int32_t equip);
    // The turn's start: the creature's remembered equipment when its team may use it now, else
    // with auto-select the first of the groups that picks itself; the current creature asks
    // for it unless it rides a vehicle or sits at a static gun.
    void SyncSelection(int32_t equip, bool autoSelect);
    // The turn's start as the creature calls it: through the round's weapon keys, or, in a world
    // built without them, the same choice with no group remembered. No keys are made here: a
    // task made in the middle of the tree's update would be missing from a world loaded afresh.
    static void SyncTurnSelection(int32_t equip, bool autoSelect);

    // A choice from outside (a peer, a replay) for the current actor: requested only when the
    // turn's team may use it now, else dropped and logged. True when requested.
    bool RequestOutsideChoice(int32_t equip, const char* from);

    // The entry at a place in the groups; 50 outside them.
    int32_t GetEntry(int32_t group, int32_t index) const;
    // The number of entries before a group's end marker.
    int32_t GetGroupLength(int32_t group) const;
    const Block& GetBlock() const { return m_block; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit LegacyWeapons(HuxClass* record = GetStaticClass());
    ~LegacyWeapons() override;

private:
    static int32_t OnInput(void* context, int32_t kind, int32_t action, float value);
    // False when the remaining keys are not to be looked at.
    bool StepGroup(int32_t group);
    bool IsUsable(Skurl* creature, int32_t equip) const;
    static bool HasAmmoNow(int32_t team, int32_t equip);
    // The turn start's choice into block's selection: false when nothing is chosen.
    static bool ChooseForTurn(Block& block, int32_t equip, bool autoSelect);
    static int32_t EntryOf(const Block& block, int32_t group, int32_t index);
    static void RequestForTurn(int32_t equip);

    Block m_block;
    int32_t m_pendingEquip = kNothing;
};

static_assert(sizeof(LegacyWeapons::Block) == 412, "the weapon keys' block is 412 bytes");
static_assert(offsetof(LegacyWeapons::Block, group) == 76 && offsetof(LegacyWeapons::Block, hotSeat) == 92 &&
                  offsetof(LegacyWeapons::Block, group8) == 96,
              "the weapon keys' block keeps its offsets");
