// Start-screen discovery: every free slot made provisional on a pad of its own, their input
// merged into Gui user 0 while nobody is signed in, and the first slot whose start control goes
// down and up after the detector armed made the active (and primary) user. Also the menus' two small pad queries.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/UserManSlots.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/SaveData.h"
#include "XBase/HuxStringHelpers.h"
#include "ui/Items/cIP2_2DSystem.h"

using namespace UserManSlots;

namespace
{
constexpr uint32_t kPressTableControls = 256;

InputSource* FindPadSource(int32_t pad)
{
    char name[32];
    std::snprintf(name, sizeof(name), "GamePad%u", static_cast<unsigned>(pad));
    return FindInputSource(name);
}

bool IsConnectedPad(int32_t pad)
{
    const InputSource* source = FindPadSource(pad);
    return source != nullptr && source->GetDeviceState() == InputSource::kDeviceState_Connected;
}

bool IsPadClaimed(int32_t pad)
{
    for (const Slot& slot : Get().slots)
    {
        if (slot.flags != 0 && slot.padIndex == pad)
            return true;
    }
    return false;
}

// A connected pad no claimed slot reads, tried from a clock-drawn start; else the first number
// after the start that no claimed slot holds, so provisional slots never share a pad.
int32_t PickDiscoveryPad()
{
    const int32_t start = static_cast<int32_t>(((ReadMicroseconds() % 12) + 12) % 12);
    for (int32_t step = 0; step < 12; ++step)
    {
        const int32_t pad = (start + step) % 12;
        if (IsConnectedPad(pad) && !IsPadClaimed(pad))
            return pad;
    }
    for (int32_t step = 1; step <= 12; ++step)
    {
        const int32_t pad = (start + step) % 12;
        if (!IsPadClaimed(pad))
            return pad;
    }
    return -1;
}

// The start control of a source's device: "A", else "MouseLeft".
bool FindStartControl(const InputSource& source, uint32_t* index)
{
    return source.FindControlIndex("A", index) == S_OK || source.FindControlIndex("MouseLeft", index) == S_OK;
}

InputSourceList StartSources(const Slot& slot)
{
    InputSourceList sources;
    InputSourceList withStart;
    if (slot.binders[0])
        slot.binders[0]->CollectSources(&sources);
    uint32_t index = 0;
    for (const HuxPtr<InputSource>& source : sources)
    {
        if (source && FindStartControl(*source, &index))
            withStart.push_back(source);
    }
    return withStart;
}

constexpr size_t kMarkedSources = 32;

// The slot's summary flags follow its per-source marks.
void SyncStartFlags(Slot* slot)
{
    slot->flags = slot->startHeld != 0 ? slot->flags | kFlag_StartHeld : slot->flags & ~kFlag_StartHeld;
    slot->flags = slot->startSeen != 0 ? slot->flags | kFlag_StartSeen : slot->flags & ~kFlag_StartSeen;
}

void MarkStartControls(Slot* slot)
{
    slot->startHeld = 0;
    slot->startSeen = 0;
    const InputSourceList sources = StartSources(*slot);
    for (size_t i = 0; i < sources.size() && i < kMarkedSources; ++i)
    {
        uint32_t index = 0;
        FindStartControl(*sources[i], &index);
        slot->flags |= kFlag_HasStart;
        if (sources[i]->GetValue(index) != 0.0f)
            slot->startHeld |= 1u << i;
    }
    SyncStartFlags(slot);
}

// Two slots' mappers of one action in the merged input: the first that reads non-zero. Every
// provisional slot reads the one mouse and its own pointer source, and all twelve pointer
// sources show the one shared cursor, so a Xor of the slots would cancel those values in pairs
// and leave touch and mouse input unheard until someone signs in. Two pads held at once give
// the earlier slot's value instead of nothing.
class MergedMapper final : public InputMapXor
{
public:
    MergedMapper(InputMapper* a, InputMapper* b) : InputMapXor(a, b), m_pA(a), m_pB(b) {}
    float GetValue() const override
    {
        const float a = m_pA->GetValue();
        return a != 0.0f ? a : m_pB->GetValue();
    }

private:
    HuxPtr<InputMapper> m_pA;
    HuxPtr<InputMapper> m_pB;
};

// Each action's mappers of the twelve slots' current binders, folded in slot order.
void BuildMergedBinder()
{
    State& state = Get();
    HuxPtr<InputBinder> merged(new InputBinder());
    const uint32_t count = GetInputActionCount();
    if (count > 0)
        merged->EnsureSlot(count - 1);
    for (uint32_t action = 0; action < count; ++action)
    {
        HuxPtr<InputMapper> folded;
        for (const Slot& slot : state.slots)
        {
            InputMapper* mapper = slot.binders[0] ? slot.binders[0]->GetMapping(action) : nullptr;
            if (mapper == nullptr)
                continue;
            folded = folded ? HuxPtr<InputMapper>(new MergedMapper(folded.Get(), mapper))
                            : HuxPtr<InputMapper>(mapper);
        }
        if (folded)
            merged->SetMappingAt(action, folded);
    }
    state.mergedBinder = merged;
    Gui::LockUser(0, true);
}

// The merged input ends: Gui user 0 is suspended again only when the merge had enabled it, so a
// discovered user holding Gui index 0 keeps its input.
void DropMergedBinder()
{
    State& state = Get();
    if (!state.mergedBinder)
        return;
    state.mergedBinder.Reset();
    Gui::LockUser(0, false);
}

// One pass of the press detector over a provisional slot; true when its start control went up
// after a press seen since the detector armed. A control down when the detector arms (held from
// before discovery began, or pressed since) is one nobody pressed for this start screen: it must
// be let go and pressed again, and a control that merely stays up discovers nobody.
bool ReadStartPress(Slot* slot, bool armed)
{
    bool discovered = false;
    const InputSourceList sources = StartSources(*slot);
    for (size_t i = 0; i < sources.size() && i < kMarkedSources; ++i)
    {
        const uint32_t bit = 1u << i;
        uint32_t index = 0;
        FindStartControl(*sources[i], &index);
        const float value = sources[i]->GetValue(index);
        if (!armed)
        {
            if (value != 0.0f)
                slot->startHeld |= bit;
            continue;
        }
        if ((slot->startHeld & bit) == 0)
        {
            if (value == 1.0f)
                slot->startSeen |= bit;
            else if (value == 0.0f && (slot->startSeen & bit) != 0)
                discovered = true;
        }
        else if (value == 0.0f)
        {
            slot->startHeld &= ~bit;
        }
    }
    SyncStartFlags(slot);
    return discovered || IsPadInvitePending(slot->padIndex);
}

// Pad 2 is taken over any other provisional slot's pad.
Slot* PreferPadTwo(Slot* discovered)
{
    if (discovered->padIndex == 2)
        return discovered;
    for (Slot& slot : Get().slots)
    {
        if ((slot.flags & kFlag_Claimed) != 0 && (slot.flags & kFlag_Active) == 0 && slot.padIndex == 2)
            return &slot;
    }
    return discovered;
}

void GiveBindingGamer(Slot* slot)
{
    uint64_t gamerCode = 0;
    if (!FindPadBindingGamer(slot->padIndex, &gamerCode))
    {
        HuxDebugPrintf(" **** DiscoverUser   no match in g_Map  \n");
        return;
    }
    for (const HuxPlatform::Gamer& gamer : Platform::GetPortal().GetGamers())
    {
        if (gamer.IsValid() && gamer.GetGamerCode() == gamerCode)
        {
            slot->gamer = SaveData::GetDefaultSibling(gamer);
            HuxDebugPrintf("  **********    DiscoverUser   did set Gamer  %d \n",
                           static_cast<int>(gamerCode));
            gamer.SetInvolved(0);
            return;
        }
    }
    HuxDebugPrintf(" **** DiscoverUser   no match in vGamers  \n");
}
} // namespace

HRESULT UserMan::BeginUserDiscovery(bool clearPrimary)
{
    Platform::SetSignedOutFlag(false);
    State& state = Get();
    bool anyStart = false;
    for (Slot& slot : state.slots)
    {
        if (slot.flags != 0)
            continue;
        const int32_t pad = PickDiscoveryPad();
        slot.padIndex = pad;
        slot.padKey = static_cast<uint64_t>(static_cast<int64_t>(pad));
        slot.flags = kFlag_Claimed;
        slot.guiIndex = -1;
        slot.ownerSlot = -1;
        MakeDefaultBinder(&slot);
        MarkStartControls(&slot);
        anyStart = anyStart || (slot.flags & kFlag_HasStart) != 0;
    }
    if (!anyStart)
        return E_FAIL;
    const bool anyGui = std::any_of(state.slots.begin(), state.slots.end(),
                                    [](const Slot& slot) { return slot.guiIndex != -1; });
    if (!anyGui && !state.mergedBinder)
        BuildMergedBinder();
    if (clearPrimary)
        state.primary = -1;
    return S_OK;
}

uint32_t UserMan::DiscoverUser(bool setPrimary)
{
    State& state = Get();
    const auto active = std::count_if(state.slots.begin(), state.slots.end(),
                                      [](const Slot& slot) { return (slot.flags & kFlag_Active) != 0; });
    if (active == static_cast<long>(kSlotCount))
        return kNoUser;
    // The first call arms the detector: it only notes the start controls down then, so a
    // press is counted from that call on.
    const bool armed = state.detectorArmed;
    Slot* discovered = nullptr;
    for (Slot& slot : state.slots)
    {
        if ((slot.flags & kFlag_HasStart) == 0 || (slot.flags & kFlag_Active) != 0)
            continue;
        if (ReadStartPress(&slot, armed))
        {
            discovered = &slot;
            break;
        }
    }
    state.detectorArmed = true;
    if (discovered == nullptr)
        return kNoUser;
    DropMergedBinder();
    Slot* taken = PreferPadTwo(discovered);
    taken->flags = kNewUserFlags;
    taken->guiIndex = PickFreeGuiIndex();
    FormatPadName(taken, taken->padIndex);
    taken->ownerSlot = -1;
    GiveBindingGamer(taken);
    Gui::SetStatusText("");
    Gui::SetStatusFlags(0, 1);
    Gui::LockUser(uint32_t(taken->guiIndex), true);
    const uint32_t user = static_cast<uint32_t>(taken - state.slots.data());
    if (setPrimary)
    {
        if (state.primary == -1)
            state.primary = static_cast<int32_t>(user);
        cIP2_2DSystem::GetInstance()->GetInputSystem().SetExclusiveUser(taken->guiIndex);
    }
    return user;
}

void UserMan::EndUserDiscovery()
{
    for (Slot& slot : Get().slots)
    {
        if ((slot.flags & kFlag_Active) != 0)
            continue;
        slot.guiIndex = -1;
        slot.flags = 0;
        slot.padIndex = -1;
        slot.padKey = ~uint64_t(0);
        slot.binders[0].Reset();
        slot.anySource.Reset();
        slot.ownerSlot = -1;
        slot.startHeld = 0;
        slot.startSeen = 0;
    }
    DropMergedBinder();
}

void UserMan::ResetDiscovery()
{
    Get().detectorArmed = false;
}

int32_t UserMan::FindPadReleased(const char* control)
{
    State& state = Get();
    for (int32_t pad = 0; pad < static_cast<int32_t>(kSlotCount); ++pad)
    {
        const InputSource* source = FindPadSource(pad);
        uint32_t index = 0;
        if (source == nullptr || source->GetDeviceState() != InputSource::kDeviceState_Connected ||
            source->FindControlIndex(control, &index) != S_OK || index >= kPressTableControls)
            continue;
        const float value = source->GetValue(index);
        if (value == 1.0f)
            state.padPresses[pad][index] = 1;
        else if (value == 0.0f && state.padPresses[pad][index] != 0)
            return pad;
    }
    return -1;
}

void UserMan::ClearPadPressTable()
{
    std::memset(Get().padPresses, 0, sizeof(Get().padPresses));
}

uint32_t UserMan::CountConnectedPads()
{
    uint32_t count = 0;
    for (int32_t pad = 0; pad < static_cast<int32_t>(kSlotCount); ++pad)
        count += IsConnectedPad(pad) ? 1 : 0;
    return count;
}
