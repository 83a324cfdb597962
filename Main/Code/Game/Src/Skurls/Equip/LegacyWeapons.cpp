/*
 * Steps the current creature through grouped equipment lists when a weapon key is released, and
 * picks the equipment at the turn's start. OnInput only records the keys in the snapshot block;
 * Update turns their release edges into StepGroup calls, resets them, then passes on a pending
 * choice and the choices from the peer and the replay. The turn's start goes through
 * SyncTurnSelection, which works with or without a live object. With one, both paths share the
 * group, index and last equipment kept in the block.
 */
#include "Skurls/Equip/LegacyWeapons.h"

#include <cstring>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_LegacyWeapons = {0x5B0DD70F, 0x6025, 0x41B3, {0xBA, 0x4C, 0xB6, 0x6B, 0x27, 0x4D, 0x22, 0x3E}};

HUX_GAME_CLASS_RECORD(LegacyWeapons, XEntityClass, BaseEntity)

HUX_SNAPSHOT_BLOCK_DEFINE(LegacyWeapons, BaseEntity, &m_block)

namespace
{
// An action's position is both its key number and its group number: Weapon1 steps group 0, Weapon8
// group 7.
constexpr const char* const kActions[] = {"Weapon1", "Weapon2", "Weapon3", "Weapon4",
                                          "Weapon5", "Weapon6", "Weapon7", "Weapon8"};
// Released after a press, either way.
constexpr uint8_t kReleaseEdges = 0x18;

// The seven fixed groups, each closed by its end marker (null: equipment 50).
constexpr const char* const kGroup0[] = {"Bazooka", "Shotgun", "Uzi", "HomingMissile", nullptr};
constexpr const char* const kGroup1[] = {"Grenade",         "ClusterBomb", "DodgyPhoneBattery", "UnwantedPresent",
                                         "BananaBomb",      "HolyHandGrenade", nullptr};
constexpr const char* const kGroup2[] = {"FirePunch", "BaseballBat", "Prod", nullptr};
constexpr const char* const kGroup3[] = {"Mine", "Dynamite", "SentryGun", "Girder", "Electromagnet", "BlowTorch",
                                         nullptr};
constexpr const char* const kGroup4[] = {"AirStrike", "BunkerBuster", "W1Rocket",   "CarpetBomb",
                                         "Donkey",    "OMGStrike",    "Devezoruva", nullptr};
constexpr const char* const kGroup5[] = {"OldLady", "Sheep", "SheepOnARope", "SuperSheep", nullptr};
constexpr const char* const kGroup6[] = {"NinjaRope", "Parachute", "Jetpack", "Teleport", "SkurlSelect", "SkipGo",
                                         nullptr};
struct FixedGroup
{
    const char* const* names;
    int32_t size; // with the end marker
};
// Each size must count the closing null, as EntryOf bounds the index by it: kGroup0 has four names
// and size 5.
constexpr FixedGroup kFixedGroups[] = {{kGroup0, 5}, {kGroup1, 7}, {kGroup2, 4}, {kGroup3, 7},
                                       {kGroup4, 8}, {kGroup5, 5}, {kGroup6, 7}};
constexpr int32_t kFixedGroupCount = 7;
// The group-8 list's last slot is its end marker.
constexpr int32_t kGroup8Entries = int32_t(LegacyWeapons::kGroup8Size) - 1;

InputActionSlotMap& ActionSlots()
{
    static InputActionSlotMap slots(kActions, LegacyWeapons::kGroups);
    return slots;
}

// The manager's current creature; a manager that keeps no creatures of its own (a stand-in)
// leaves it to the turn's creature id.
Skurl* CurrentSkurl()
{
    SkurlMan* creatures = SkurlMan::GetInstance();
    if (Skurl* current = creatures != nullptr ? dynamic_cast<Skurl*>(creatures->GetCurrentSkurl()) : nullptr)
        return current;
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn != nullptr ? Skurl::FindLive(turn->GetCurrentSkurl(), -1) : nullptr;
}

Skurl* CurrentActor()
{
    SkurlMan* creatures = SkurlMan::GetInstance();
    if (Skurl* actor = creatures != nullptr ? dynamic_cast<Skurl*>(creatures->GetCurrentActor()) : nullptr)
        return actor;
    return CurrentSkurl();
}

bool IsEquip(int32_t equip)
{
    return equip >= 0 && uint32_t(equip) < kEquipCount;
}
} // namespace

IXUnknown* LegacyWeapons::Create()
{
    return static_cast<IXSerializable*>(new LegacyWeapons);
}

LegacyWeapons* LegacyWeapons::Get()
{
    if (LegacyWeapons* live = GetInstance())
        return live;
    TaskMan* tasks = TaskMan::GetInstance();
    TaskObject* root = tasks != nullptr ? tasks->GetRootTask() : nullptr;
    if (root == nullptr)
        return nullptr;
    HuxPtr<TaskObject> task = CreateTaskOfKind(CLSID_LegacyWeapons, GetStaticClass(), "weapon keys", "legacy weapons");
    if (!task)
        return nullptr;
    TaskMan::AttachChild(root, task);
    task->Initialise();
    return GetInstance();
}

LegacyWeapons::LegacyWeapons(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
    m_block.input.Clear();
    m_block.lastEquip = kNothing;
    // Zero is the Bazooka's row, so a zeroed list would read as a run of bazookas; kNothing makes
    // it empty.
    for (int32_t& entry : m_block.group8)
        entry = kNothing;
}

LegacyWeapons::~LegacyWeapons()
{
    Withdraw();
    // The registration holds this pointer as its context; left in place, a later key event would
    // reach a destroyed object.
    LogicalGuiInput::UnregisterHandler(kHandlerName, kHandlerId, this);
}

void LegacyWeapons::Initialise()
{
    BaseEntity::Initialise();
    AttachToRound();
    m_block.group = 0;
    m_block.index = 0;
    m_block.lastEquip = kNothing;
    m_block.reserved = 0;
    m_block.hotSeat = 0;
    m_pendingEquip = kNothing;
    for (int32_t& entry : m_block.group8)
        entry = kNothing;
}

void LegacyWeapons::AttachToRound()
{
    LogicalGuiInput::RegisterHandler(kHandlerName, kHandlerId, &LegacyWeapons::OnInput, this);
    if (IsSimulated() == 0)
        LogicalGuiInput::AddHandlerToNode(kInputNode, kHandlerName, kHandlerId);
}

void LegacyWeapons::PostSnapshotLoad()
{
    BaseEntity::PostSnapshotLoad();
    // Which handlers sit on which node travels in no snapshot.
    LogicalGuiInput::RegisterHandler(kHandlerName, kHandlerId, &LegacyWeapons::OnInput, this);
    // Both answers of IsSimulated are passed on here, while AttachToRound adds the handler only
    // for 0.
    LogicalGuiInput::SetHandlerOnNode(kInputNode, kHandlerName, kHandlerId, IsSimulated() == 0);
}

int32_t LegacyWeapons::OnInput(void* context, int32_t kind, int32_t action, float value)
{
    // Nothing is equipped here: the event waits in the block until Update reads it, so keys take
    // effect at one point of the frame.
    static_cast<LegacyWeapons*>(context)->m_block.input.Route(ActionSlots(), kind, action, value);
    return 0;
}

// ---- the groups ----

int32_t LegacyWeapons::EntryOf(const Block& block, int32_t group, int32_t index)
{
    // A loaded group or index outside the lists reads as the end marker.
    if (group >= 0 && group < kFixedGroupCount)
    {
        const FixedGroup& fixed = kFixedGroups[group];
        if (index < 0 || index >= fixed.size || fixed.names[index] == nullptr)
            return kNothing;
        // Looked up at each call because the answer moves with the reward switches: Bazooka gives
        // 0, or 51 while the golden variant is on. A name no row bears gives 78, which is not the
        // end marker; IsUsable refuses it and the walk goes on.
        return int32_t(GetEquipIndex(fixed.names[index]));
    }
    if (group == kFixedGroupCount && index >= 0 && index < kGroup8Entries)
        return IsEquip(block.group8[index]) ? block.group8[index] : kNothing;
    return kNothing;
}

int32_t LegacyWeapons::GetEntry(int32_t group, int32_t index) const
{
    return EntryOf(m_block, group, index);
}

int32_t LegacyWeapons::GetGroupLength(int32_t group) const
{
    // Counts up to the first end marker, so group 0 gives 4, and entries behind a gap in the last
    // group are out of reach.
    int32_t length = 0;
    while (length < kGroup8Entries && GetEntry(group, length) != kNothing)
        ++length;
    return length;
}

bool LegacyWeapons::HasAmmoNow(int32_t team, int32_t equip)
{
    const TeamLogic* teams = TeamLogic::Get();
    if (teams == nullptr || team < 0 || uint32_t(team) >= TeamLogic::kMaxTeams || !IsEquip(equip))
        return false;
    return teams->GetAmmo(uint32_t(team), uint32_t(equip)) != 0 && teams->GetDelay(uint32_t(team), uint32_t(equip)) == 0;
}

bool LegacyWeapons::IsUsable(Skurl* creature, int32_t equip) const
{
    const TeamLogic* teams = TeamLogic::Get();
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    if (teams == nullptr || team < 0 || uint32_t(team) >= TeamLogic::kMaxTeams || !IsEquip(equip))
        return false;
    if (!teams->IsEquipAvailable(uint32_t(team), uint32_t(equip), true))
        return false;
    // While a gadget has chained equipment, the choice narrows to what that gadget can chain to.
    const GadgetMan* gadgets = GadgetMan::GetInstance();
    if (gadgets != nullptr && gadgets->HasChainedEquip() && !gadgets->CanCurrentGadgetChainTo(equip))
        return false;
    return creature->CanUseEquip(equip);
}

// False means the creature cannot change equipment by key at the moment; true is returned even
// when no entry of the group was usable. A key of another group, or something in hand other than
// the entry last shown, starts at the group's first entry; a repeat moves one on. With Shotgun
// held at index 1 of group 0, the next release tries Uzi at 2, then HomingMissile, Bazooka and
// Shotgun itself.
bool LegacyWeapons::StepGroup(int32_t group)
{
    Skurl* creature = CurrentSkurl();
    if (TeamLogic::Get() == nullptr || creature == nullptr || GadgetMan::GetInstance() == nullptr ||
        creature->IsInVehicle() || creature->IsAtStaticGun())
        return false;
    const int32_t held = creature->GetCurrentEquip();
    const int32_t shown = GetEntry(m_block.group, m_block.index);
    const int32_t length = GetGroupLength(group);
    if (group != m_block.group || held != shown)
    {
        m_block.group = group;
        m_block.index = 0;
    }
    else if (held != kNothing)
    {
        m_block.index += 1;
        if (m_block.index >= length || GetEntry(group, m_block.index) == kNothing)
            m_block.index = 0;
    }
    // A loaded place outside the group starts it afresh, as its end does.
    if (m_block.index < 0 || m_block.index >= length)
        m_block.index = 0;
    m_block.lastEquip = shown;
    // The first usable entry from the index on, once around the group.
    for (int32_t step = 0; step < length; ++step)
    {
        // An empty group has length 0 and never gets here, so the divisor is not zero. With length
        // 4 and index 2 the order is 2, 3, 0, 1.
        const int32_t at = (m_block.index + step) % length;
        const int32_t equip = GetEntry(group, at);
        if (!IsUsable(creature, equip))
            continue;
        creature->RequestCurrentEquip(equip, true);
        m_block.index = at;
        m_block.lastEquip = equip;
        break;
    }
    return true;
}

// ---- the frame ----

float LegacyWeapons::Update(float gameTime)
{
    const float next = BaseEntity::Update(gameTime);
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // During firing the rest of the frame's work is put off, unless a target is chosen and no
    // retreat is running. The key states are not reset on this way out, and the pending, peer and
    // replay choices are not read.
    if (turn != nullptr && turn->IsFiring() && !(turn->IsTargetChosen() && !turn->IsRetreating()))
        return next;
    for (uint32_t key = 0; key < kGroups; ++key)
    {
        if (!m_block.input.IsEnabled(key) || (m_block.input.states[key] & kReleaseEdges) == 0)
            continue;
        // The refusal comes from the creature or the managers, not from the group, so the other
        // keys would fail too.
        if (!StepGroup(int32_t(key)))
            break;
    }
    // Without the reset the same release edge would step the group again next frame. Keys skipped
    // by the break are dropped with it.
    m_block.input.Apply(InputSlots::kEvent_FullReset, 0, 0.0f);
    if (m_pendingEquip != kNothing)
    {
        if (Skurl* actor = CurrentActor())
            actor->RequestCurrentEquip(m_pendingEquip, true);
        // Cleared even when no actor was found, so the choice is dropped and not carried over.
        m_pendingEquip = kNothing;
    }
    uint32_t received = 0;
    if (NetGame::TakeReceivedEquip(&received, 1))
        RequestOutsideChoice(int32_t(received), "the peer");
    ReplayMan* replay = ReplayMan::GetInstance();
    if (replay != nullptr && replay->IsPlaying() && replay->ReadEquipRequest(&received, gameTime))
        RequestOutsideChoice(int32_t(received), "the replay");
    if (turn != nullptr)
        m_block.hotSeat = turn->IsInHotSeat() ? 1 : 0;
    return next;
}

bool LegacyWeapons::RequestOutsideChoice(int32_t equip, const char* from)
{
    const TeamLogic* teams = TeamLogic::Get();
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    // The number comes from a peer or a recording, so it is checked against the table and the
    // current team before use; 0xFFFFFFFF arrives as -1 and fails IsEquip.
    const bool available = teams != nullptr && team >= 0 && uint32_t(team) < TeamLogic::kMaxTeams && IsEquip(equip) &&
                           teams->IsEquipAvailable(uint32_t(team), uint32_t(equip), true);
    if (!available)
    {
        GameLog("LegacyWeapons: equipment %d from %s is not available to team %d; dropped", equip, from, team);
        return false;
    }
    Skurl* actor = CurrentActor();
    if (actor == nullptr)
        return false;
    actor->RequestCurrentEquip(equip, false);
    return true;
}

// ---- the turn's start ----

bool LegacyWeapons::ChooseForTurn(Block& block, int32_t equip, bool autoSelect)
{
    // The equipment asked for comes first, if the team has ammo for it now; failing that, and with
    // autoSelect on, the groups are searched for a substitute. A false result leaves the block
    // untouched.
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    const auto entry = [&block](int32_t group, int32_t index) { return EntryOf(block, group, index); };
    if (HasAmmoNow(team, equip))
    {
        block.lastEquip = equip;
        // The last place the equipment holds in the groups.
        for (int32_t group = 0; group < int32_t(kGroups); ++group)
            for (int32_t index = 0; entry(group, index) != kNothing; ++index)
                if (entry(group, index) == equip)
                {
                    // The search runs on after a match, so a later place overwrites an earlier
                    // one. Equipment found in no group leaves group and index as they were, yet
                    // still counts as chosen.
                    block.group = group;
                    block.index = index;
                }
        return true;
    }
    const GadgetMan* gadgets = GadgetMan::GetInstance();
    if (!autoSelect || gadgets == nullptr)
        return false;
    for (int32_t group = 0; group < int32_t(kGroups); ++group)
        for (int32_t index = 0; entry(group, index) != kNothing; ++index)
        {
            const int32_t candidate = entry(group, index);
            // The group order is the ranking: group 0 is tried before group 1, and the first entry
            // that is marked for auto-selection and has ammo wins.
            if (!gadgets->IsAutoSelectNextTurn(candidate) || !HasAmmoNow(team, candidate))
                continue;
            block.lastEquip = candidate;
            block.group = group;
            block.index = index;
            return true;
        }
    return false;
}

void LegacyWeapons::SyncSelection(int32_t equip, bool autoSelect)
{
    if (!ChooseForTurn(m_block, equip, autoSelect))
        return;
    RequestForTurn(m_block.lastEquip);
}

void LegacyWeapons::SyncTurnSelection(int32_t equip, bool autoSelect)
{
    if (LegacyWeapons* keys = GetInstance())
    {
        keys->SyncSelection(equip, autoSelect);
        return;
    }
    // Without the task the same choice runs on a throwaway block: its last group is empty, so just
    // the fixed groups count, and the place found is lost on return.
    Block scratch;
    std::memset(static_cast<void*>(&scratch), 0, sizeof(scratch));
    for (int32_t& entry : scratch.group8)
        entry = kNothing;
    if (ChooseForTurn(scratch, equip, autoSelect))
        RequestForTurn(scratch.lastEquip);
}

void LegacyWeapons::SetRequestedItem(int32_t equip)
{
    // Group and index stay as they are; if the creature then holds something other than their
    // entry, the next key release starts at the top of its group.
    if (Skurl* current = CurrentSkurl())
        current->RequestCurrentEquip(equip, true);
}

void LegacyWeapons::RequestForTurn(int32_t equip)
{
    Skurl* current = CurrentSkurl();
    // In a vehicle or at a static gun the request is skipped, though a live object's block already
    // names the new choice.
    if (current != nullptr && !current->IsInVehicle() && !current->IsAtStaticGun())
        current->RequestCurrentEquip(equip, false);
}
