#include "Skurls/Input/UserMan.h"

#include <algorithm>
#include <vector>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/UserManSlots.h"
#include "Skurls/Online/Platform.h"
#include "XBase/HuxClock.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_InputSystem.h"

namespace UserManSlots
{
State& Get()
{
    // Never destroyed: the application's shutdown frees the users from an exit handler, after
    // the function statics are gone.
    static State* state = new State;
    return *state;
}

Slot* Find(uint32_t user)
{
    return user < kSlotCount ? &Get().slots[user] : nullptr;
}
} // namespace UserManSlots

using namespace UserManSlots;

namespace
{
bool g_initialised = false;
uint32_t g_shutdowns = 0;
int64_t (*g_pMicroseconds)() = nullptr;

// One byte per action index, both tables grown together in blocks.
constexpr size_t kActionFlagBlock = 64;
std::vector<uint8_t> g_recordable;
std::vector<uint8_t> g_countsAsAny;

bool ActionFlag(const std::vector<uint8_t>& flags, uint32_t index)
{
    // The replays ask with indices read from their files.
    return index < GetInputActionCount() && index < flags.size() && flags[index] != 0;
}

void RegisterGameActions()
{
    const GameInputAction* actions = GetGameInputActions();
    for (uint32_t i = 0; i < kGameInputActionCount; ++i)
        UserMan::RegisterAction(actions[i].name, actions[i].recordable, actions[i].countsAsAny);
    for (uint32_t i = 0; i < kAnalogueInputActionCount; ++i)
        Gui::SetAxisInput(FindInputAction(GetAnalogueInputActions()[i]));
    for (uint32_t i = 0; i < kKeptOnSuspendInputActionCount; ++i)
        Gui::SetStickyInput(FindInputAction(GetKeptOnSuspendInputActions()[i]));
}

// The device every user's "AnyInput" source reads: two controls carrying the indices of the
// actions they feed.
void BuildAnyInputDevice()
{
    State& state = Get();
    state.anyAction = FindInputAction("AnyInput");
    state.anyRecordableAction = FindInputAction("AnyRecordableInput");
    HuxPtr<HuxScript::Datum> definition(HuxScript::Datum::Create());
    definition->SetName("AnyInput");
    HuxScript::AddNumber(definition, "AnyInput", static_cast<uint32_t>(state.anyAction));
    HuxScript::AddNumber(definition, "AnyRecordableInput", static_cast<uint32_t>(state.anyRecordableAction));
    state.anyDevice = new InputDevice(definition);
}

} // namespace

int64_t UserManSlots::ReadMicroseconds()
{
    return g_pMicroseconds != nullptr ? g_pMicroseconds() : HuxGetMicroseconds();
}

void UserManSlots::MakeDefaultBinder(Slot* slot)
{
    slot->binders[0] = new InputBinder();
    slot->anySource = new InputSource("AnyInput", Get().anyDevice);
    const uint32_t count = GetInputActionCount();
    if (count > 0)
        slot->binders[0]->EnsureSlot(count - 1);
    UserMan::BuildDefaultBindings(static_cast<uint32_t>(slot - Get().slots.data()), slot->binders[0]);
}

// The Gui index after the clock's pick that no claimed slot holds. The caller has a slot to fill,
// so at most eleven indices are taken and the walk always ends.
int32_t UserManSlots::PickFreeGuiIndex()
{
    const State& state = Get();
    const int64_t now = ReadMicroseconds();
    int32_t candidate = static_cast<int32_t>(((now % 12) + 12) % 12);
    for (uint32_t step = 0; step < kSlotCount; ++step)
    {
        candidate = candidate == 11 ? 0 : candidate + 1;
        const bool taken = std::any_of(state.slots.begin(), state.slots.end(), [candidate](const Slot& slot)
                                       { return slot.flags != 0 && slot.guiIndex == candidate; });
        if (!taken)
            return candidate;
    }
    return -1;
}

void UserManSlots::FormatPadName(Slot* slot, int32_t pad)
{
    slot->name.Format("ZoroVazu%d", pad);
}

namespace
{

// A claimed, active slot with a fresh binder holding the default bindings, its own source on
// the shared any-input device, and its Gui input enabled.
void StartUser(Slot* slot, int32_t guiIndex)
{
    slot->flags = kNewUserFlags;
    slot->guiIndex = guiIndex;
    MakeDefaultBinder(slot);
    Gui::LockUser(uint32_t(guiIndex), true);
}

// The common part of freeing a slot: flags, Gui input, binders, gamer, seat and owner link.
void FreeSlot(Slot* slot, bool clearInvolvement)
{
    slot->flags = 0;
    if (slot->guiIndex != -1)
    {
        Gui::LockUser(uint32_t(slot->guiIndex), false);
        slot->guiIndex = -1;
    }
    for (HuxPtr<InputBinder>& binder : slot->binders)
        binder.Reset();
    if (clearInvolvement)
        slot->gamer.GetGamerHandle().ClearInvolved(0);
    slot->gamer = GamerSibling();
    slot->rival = HuxPlatform::Rival();
    slot->playerIndex = -1;
    slot->anySource.Reset();
    slot->ownerSlot = -1;
}
} // namespace

void UserMan::SetMicrosecondSource(int64_t (*source)())
{
    g_pMicroseconds = source;
}

void UserMan::Initialise()
{
    RegisterGameActions();
    State& state = Get();
    for (Slot& slot : state.slots)
        slot = Slot();
    BuildAnyInputDevice();
    state.primary = -1;
    state.pollCountdown = 0.0f;
    state.pollTick = false;
    state.turnOwnerRival = 0;
    state.segmentActive = false;
    state.pendingRemovals.clear();
    LoadControlRemap();
    ClearPadPressTable();
    g_initialised = true;
}

int32_t UserMan::RegisterAction(const char* name, bool recordable, bool countsAsAny)
{
    int32_t index = FindInputAction(name);
    if (index < 0 && RegisterInputAction(name) >= 0)
        index = FindInputAction(name);
    if (index < 0)
        return -1;
    const size_t needed = static_cast<size_t>(index) + 1;
    if (g_recordable.size() < needed)
    {
        const size_t blocks = (needed + kActionFlagBlock - 1) / kActionFlagBlock;
        g_recordable.resize(blocks * kActionFlagBlock, 0);
        g_countsAsAny.resize(blocks * kActionFlagBlock, 0);
    }
    g_recordable[index] = recordable ? 1 : 0;
    g_countsAsAny[index] = countsAsAny ? 1 : 0;
    return index;
}

const std::vector<uint8_t>& UserManSlots::ActionFlagTable(ActionFlagKind kind)
{
    return kind == kActionFlag_Recordable ? g_recordable : g_countsAsAny;
}

bool UserMan::IsActionRecordable(uint32_t index)
{
    return ActionFlag(g_recordable, index);
}

bool UserMan::IsActionCountedAsAny(uint32_t index)
{
    return ActionFlag(g_countsAsAny, index);
}

void UserMan::ClearActionFlags()
{
    std::fill(g_recordable.begin(), g_recordable.end(), 0);
    std::fill(g_countsAsAny.begin(), g_countsAsAny.end(), 0);
}

bool UserMan::IsInitialised()
{
    return g_initialised;
}

// ---- the user table ---------------------------------------------------------------------------

uint32_t UserMan::AddLocalUser()
{
    State& state = Get();
    for (uint32_t id = 0; id < kSlotCount; ++id)
    {
        Slot* slot = &state.slots[id];
        if (slot->flags != 0)
            continue;
        const int32_t gui = PickFreeGuiIndex();
        slot->padIndex = 0;
        slot->padKey = 0;
        FormatPadName(slot, 0);
        slot->ownerSlot = -1;
        StartUser(slot, gui);
        slot->padIndex = -1;
        slot->padKey = ~uint64_t(0);
        AssignPads();
        if (slot->padIndex != -1)
            FormatPadName(slot, slot->padIndex);
        return id;
    }
    return kNoUser;
}

namespace
{
// The slot that owns a new guest on target: the claimed slot holding the sibling, else the
// primary user, else the first active user; never the guest's own slot (-1 when none is left).
// Empty gamers never compare equal, so a guest of a player with no platform gamer (a hot-seat
// team) is owned by the primary user rather than by a slot that is free.
int32_t GuestOwner(const std::array<Slot, kSlotCount>& slots, const GamerSibling& sibling, size_t target,
                   int32_t primary)
{
    for (uint32_t id = 0; id < kSlotCount; ++id)
    {
        if (id != target && slots[id].flags != 0 && slots[id].gamer == sibling)
            return static_cast<int32_t>(id);
    }
    if (primary >= 0 && static_cast<size_t>(primary) < slots.size() && static_cast<size_t>(primary) != target &&
        (slots[static_cast<size_t>(primary)].flags & kFlag_Active) != 0)
        return primary;
    for (uint32_t id = 0; id < kSlotCount; ++id)
    {
        if (id != target && (slots[id].flags & kFlag_Active) != 0)
            return static_cast<int32_t>(id);
    }
    return -1;
}
} // namespace

uint32_t UserMan::AddGuestUser(const GamerSibling& sibling, int32_t pad)
{
    State& state = Get();
    auto target = std::find_if(state.slots.begin(), state.slots.end(),
                               [](const Slot& slot) { return (slot.flags & kFlag_Claimed) == 0; });
    if (target == state.slots.end())
        return kNoUser;
    const size_t targetId = static_cast<size_t>(target - state.slots.begin());
    const int32_t owner = GuestOwner(state.slots, sibling, targetId, state.primary);
    // What the guest takes of its owner is read before the guest's own slot is written.
    const int32_t ownerPad = owner != -1 ? state.slots[static_cast<size_t>(owner)].padIndex : -1;
    const XString ownerName = owner != -1 ? state.slots[static_cast<size_t>(owner)].name : XString();
    const int32_t gui = PickFreeGuiIndex();
    const int32_t guestPad = pad != -1 ? pad : ownerPad;
    // The default bindings read the pad the guest plays on: built on pad 0, they would read a
    // pad nothing may feed, and no pad binding moves a guest that its owner does not move.
    target->padIndex = guestPad != -1 ? guestPad : 0;
    target->padKey = ~uint64_t(0);
    FormatPadName(&*target, ownerPad);
    target->ownerSlot = owner;
    StartUser(&*target, gui);
    target->padIndex = guestPad;
    target->padKey = static_cast<uint64_t>(static_cast<int64_t>(target->padIndex));
    AssignPads();
    if (target->padIndex != -1 && owner != -1)
        target->name = ownerName;
    return static_cast<uint32_t>(targetId);
}

void UserMan::RemoveUser(uint32_t user)
{
    Slot* slot = Find(user);
    if (slot == nullptr)
        return;
    if (slot->ownerSlot == -1 && (slot->flags & kFlag_Active) != 0 && (slot->flags & kFlag_Connected) == 0 &&
        slot->gamer.IsValid())
        SendControllerConnection(slot->gamer.GetGamer(), true, false, -1);
    FreeSlot(slot, Platform::GetPortal().GetResult() != HuxPlatform::kResult_Failure);
    for (Slot& other : Get().slots)
    {
        if (other.ownerSlot == static_cast<int32_t>(user))
            other.ownerSlot = -1;
    }
}

void UserMan::RemoveGuestsOf(const GamerSibling& sibling)
{
    if (!sibling.IsValid())
        return;
    State& state = Get();
    int32_t owner = -1;
    for (uint32_t id = 0; id < kSlotCount && owner == -1; ++id)
    {
        if (state.slots[id].flags != 0 && state.slots[id].gamer == sibling)
            owner = static_cast<int32_t>(id);
    }
    if (owner == -1)
        return;
    for (Slot& slot : state.slots)
    {
        if ((slot.flags & kFlag_Claimed) != 0 && slot.ownerSlot == owner)
            FreeSlot(&slot, slot.gamer.IsValid());
    }
}

void UserMan::QueueUserRemoval(uint32_t user)
{
    Get().pendingRemovals.push_back(user);
}

void UserMan::ClearPendingUsers()
{
    Get().pendingRemovals.clear();
}

uint32_t UserMan::GetActiveUsers(uint32_t* users, uint32_t max)
{
    uint32_t count = 0;
    for (uint32_t user = 0; user < kMaxUsers && count < max; ++user)
    {
        if (IsUserActive(user))
            users[count++] = user;
    }
    return count;
}

bool UserMan::IsUserActive(uint32_t user)
{
    const Slot* slot = Find(user);
    return slot != nullptr && (slot->flags & kFlag_Active) != 0;
}

uint32_t UserMan::GetPrimaryUser()
{
    return Get().primary >= 0 ? static_cast<uint32_t>(Get().primary) : kNoUser;
}

void UserMan::SetPrimaryUser(uint32_t user)
{
    Get().primary = static_cast<int32_t>(user);
}

bool UserMan::IsGuestUser(uint32_t user)
{
    const Slot* slot = Find(user);
    return slot != nullptr && slot->ownerSlot != -1;
}

int32_t UserMan::GetOwnerUser(uint32_t user)
{
    const Slot* slot = Find(user);
    return slot != nullptr ? slot->ownerSlot : -1;
}

int32_t UserMan::MapUserToGui(uint32_t user)
{
    const Slot* slot = Find(user);
    return slot != nullptr ? slot->guiIndex : -1;
}

int32_t UserMan::GetUserPadIndex(uint32_t user)
{
    const Slot* slot = Find(user);
    return slot != nullptr ? slot->padIndex : -1;
}

XString UserMan::GetUserName(uint32_t user)
{
    const Slot* slot = Find(user);
    return slot != nullptr ? slot->name : XString();
}

void UserMan::SetUserGamerSibling(uint32_t user, const GamerSibling& sibling)
{
    if (Slot* slot = Find(user))
        slot->gamer = sibling;
}

void UserMan::SetUserRival(uint32_t user, const HuxPlatform::Rival& rival)
{
    if (Slot* slot = Find(user))
        slot->rival = rival;
}

HuxPlatform::Rival UserMan::GetUserRival(uint32_t user)
{
    const Slot* slot = Find(user);
    return slot != nullptr ? slot->rival : HuxPlatform::Rival();
}

void UserMan::Shutdown()
{
    if (!g_initialised)
        return;
    g_initialised = false;
    ReleaseControlRemap();
    // A start screen left mid-discovery: its provisional slots and merged input go first.
    EndUserDiscovery();
    for (uint32_t user = 0; user < kSlotCount; ++user)
        RemoveUser(user);
    // The UI lives for the process and keeps the sign-in's exclusive user: the user it names is
    // gone, and while it stayed the next start's merged input, handed over as Gui user 0, would
    // reach no UI before someone signs in again.
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished())
        ui->GetInputSystem().SetExclusiveUser(-1);
    Get().pendingRemovals.clear();
    Get().anyDevice.Reset();
    g_recordable = std::vector<uint8_t>();
    g_countsAsAny = std::vector<uint8_t>();
    ++g_shutdowns;
}

uint32_t UserMan::GetShutdownCount()
{
    return g_shutdowns;
}

// ---- match players, gamers and rivals: every slot compared, the first match taken ------------

namespace
{
template <class Match> uint32_t FirstSlot(Match match)
{
    for (uint32_t id = 0; id < kSlotCount; ++id)
    {
        if (match(Get().slots[id]))
            return id;
    }
    return UserMan::kNoUser;
}

uint32_t RealPlayerUser(uint32_t player)
{
    if (player >= kSlotCount)
        return UserMan::kNoUser;
    return FirstSlot([player](const Slot& slot) { return slot.playerIndex == static_cast<int32_t>(player); });
}
} // namespace

uint32_t UserMan::GetPlayerUser(uint32_t player)
{
    return RealPlayerUser(player);
}

int32_t UserMan::GetPlayerGuiIndex(uint32_t player)
{
    const Slot* slot = Find(GetPlayerUser(player));
    return slot != nullptr ? slot->guiIndex : -1;
}

uint32_t UserMan::GetUserPlayerIndex(uint32_t user)
{
    const Slot* slot = Find(user);
    return slot != nullptr ? static_cast<uint32_t>(slot->playerIndex) : kNoPlayer;
}

uint32_t UserMan::GetInputUserPlayerIndex()
{
    const int32_t gui = cIP2_InputSystem::GetLastReleasedUser();
    if (gui < 0)
        return kNoPlayer;
    return GetUserPlayerIndex(FirstSlot([gui](const Slot& slot) { return slot.flags != 0 && slot.guiIndex == gui; }));
}

void UserMan::SetUserPlayerIndex(uint32_t user, uint32_t player)
{
    if (Slot* slot = Find(user))
        slot->playerIndex = static_cast<int32_t>(player);
}

GamerSibling UserMan::GetUserGamerSibling(uint32_t user)
{
    const Slot* slot = Find(user);
    return slot != nullptr && (slot->flags & kFlag_Active) != 0 ? slot->gamer : GamerSibling();
}

HuxPlatform::Login UserMan::GetUserLogin(uint32_t user)
{
    const HuxPlatform::Gamer gamer = GetUserGamerSibling(user).GetGamerHandle();
    return gamer.GetLogin();
}

GamerSibling UserMan::FindGamerSibling(uint64_t gamerCode)
{
    uint32_t id = FirstSlot([gamerCode](const Slot& slot)
                            { return slot.gamer.GetGamerHandle().IsValid() && slot.gamer.GetGamer() == gamerCode; });
    if (id == kNoUser)
        id = FirstSlot([gamerCode](const Slot& slot)
                       { return slot.gamer.GetGamerHandle().IsValid() && slot.gamer.GetGamerHandle().GetServerCode() == gamerCode; });
    return id != kNoUser ? Get().slots[id].gamer : GamerSibling();
}

uint32_t UserMan::FindUserBySibling(const GamerSibling& sibling)
{
    return FirstSlot([&sibling](const Slot& slot) { return slot.gamer == sibling; });
}

uint32_t UserMan::FindUserByRival(const HuxPlatform::Rival& rival)
{
    return FirstSlot([&rival](const Slot& slot)
                     { return rival.IsValid() && slot.rival.IsValid() && slot.rival.GetRivalCode() == rival.GetRivalCode(); });
}

GamerSibling UserMan::GetPlayerGamerSibling(uint32_t player)
{
    const Slot* slot = Find(RealPlayerUser(player));
    return slot != nullptr ? slot->gamer : GamerSibling();
}

HuxPlatform::Rival UserMan::GetPlayerRival(uint32_t player)
{
    const Slot* slot = Find(RealPlayerUser(player));
    return slot != nullptr ? slot->rival : HuxPlatform::Rival();
}

namespace
{
// The first active user with the rival's local gamer takes the rival when it has none; true
// when some active user shares the gamer.
void GiveRivalToItsGamer(const HuxPlatform::Rival& rival, const HuxPlatform::Gamer& gamer)
{
    for (Slot& slot : Get().slots)
    {
        if ((slot.flags & kFlag_Active) != 0 && slot.gamer.GetGamerHandle() == gamer)
        {
            if (!slot.rival.IsValid())
                slot.rival = rival;
            return;
        }
    }
}
} // namespace

void UserMan::AssignRivals(const HuxPlatform::Confab& confab)
{
    for (const HuxPlatform::Rival& rival : confab.GetRivals())
    {
        const HuxPlatform::Gamer gamer = rival.GetLocalGamer();
        if (gamer.IsValid())
            GiveRivalToItsGamer(rival, gamer);
    }
}

void UserMan::AssignRivalsAddRemoteUsers(const HuxPlatform::Confab& confab)
{
    for (const HuxPlatform::Rival& rival : confab.GetRivals())
    {
        const HuxPlatform::Gamer gamer = rival.GetLocalGamer();
        if (gamer.IsValid())
        {
            GiveRivalToItsGamer(rival, gamer);
            continue;
        }
        const uint32_t held = FindUserByRival(rival);
        if (held != kNoUser && IsUserActive(held))
            continue;
        const uint32_t user = AddLocalUser();
        if (Slot* slot = Find(user))
        {
            slot->rival = rival;
            slot->name = "ZoroVazuPC";
        }
    }
}

void UserMan::AssignDefaultSibling(uint32_t user)
{
    RestoreGamerFromSave(user);
}

void UserMan::QueuePendingUser(uint32_t) {}
