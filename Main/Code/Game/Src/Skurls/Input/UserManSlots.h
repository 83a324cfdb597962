// The user table behind UserMan: twelve slots and the module state the table and the input
// step share. Only UserMan's own files include it; the rest of the game goes through UserMan.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Skurls/Input/InputBinder.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Online/PlatformHandles.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

namespace UserManSlots
{
// Slot flag bits.
constexpr uint32_t kFlag_Claimed = 0x1;
constexpr uint32_t kFlag_Active = 0x2;
// Discovery: the slot's binder reads a start control; it was down when discovery began or the
// detector armed (and not let go since); it was seen pressed since.
constexpr uint32_t kFlag_HasStart = 0x4;
constexpr uint32_t kFlag_StartHeld = 0x8;
constexpr uint32_t kFlag_StartSeen = 0x10;
constexpr uint32_t kFlag_Connected = 0x800;
constexpr uint32_t kFlag_InSegment = 0x1000;
constexpr uint32_t kNewUserFlags = kFlag_Claimed | kFlag_Active;
constexpr uint32_t kSlotCount = 12;
constexpr uint32_t kBinderDepth = 4;
constexpr uint32_t kTargetCount = 4;

struct Slot
{
    uint32_t flags = 0;
    int32_t padIndex = -1;
    uint64_t padKey = ~uint64_t(0);
    int32_t guiIndex = -1;
    int32_t playerIndex = -1;
    int32_t ownerSlot = -1;
    GamerSibling gamer;
    HuxPlatform::Rival rival;
    std::array<HuxPtr<InputBinder>, kBinderDepth> binders;
    std::array<HuxPtr<InputTarget>, kTargetCount> targets;
    XString name;
    HuxPtr<InputSource> anySource;
    // Discovery's marks for each start control the binder reads (one bit per source, in the
    // order the binder reads them): down and not let go since, and seen pressed since. A press
    // is one control's, so one source up cannot end another's press.
    uint32_t startHeld = 0;
    uint32_t startSeen = 0;
};

struct State
{
    std::array<Slot, kSlotCount> slots;
    int32_t primary = -1;
    uint64_t turnOwnerRival = 0;
    bool segmentActive = false;
    float pollCountdown = 0.0f;
    bool pollTick = false;
    std::vector<uint32_t> pendingRemovals;
    HuxPtr<InputDevice> anyDevice;
    int32_t anyAction = -1;
    int32_t anyRecordableAction = -1;
    // Start-screen discovery: the press detector and the binder merging every provisional
    // slot's input into Gui user 0.
    bool detectorArmed = false;
    HuxPtr<InputBinder> mergedBinder;
    uint8_t padPresses[kSlotCount][256] = {};
};

State& Get();
// The slot of a user id, null for -1, kNoUser and anything past the table.
Slot* Find(uint32_t user);
// The engine's microseconds, or the clock a test installs.
int64_t ReadMicroseconds();
// The Gui index after the clock's pick that no claimed slot holds.
int32_t PickFreeGuiIndex();
void FormatPadName(Slot* slot, int32_t pad);
// A fresh binder sized to the action table holding the slot's defaults, and the slot's own
// source on the shared any-input device.
void MakeDefaultBinder(Slot* slot);
// The gamer of the first pad binding naming the pad, or naming none (-1); false when none does.
bool FindPadBindingGamer(int32_t pad, uint64_t* gamerCode);
// Whether the first pad binding naming the pad came with a pending invitation.
bool IsPadInvitePending(int32_t pad);
// Every waiting "PadBinding" page applied in arrival order, then the pads assigned once more.
void TakePadBindingPages();
// The action flag tables, one byte per action index; an index past a table has its flag clear.
enum ActionFlagKind
{
    kActionFlag_Recordable,
    kActionFlag_CountsAsAny,
};
const std::vector<uint8_t>& ActionFlagTable(ActionFlagKind kind);
// The control indices of the two any-input values on the shared device.
constexpr uint32_t kAnyControl = 0;
constexpr uint32_t kAnyRecordableControl = 1;
} // namespace UserManSlots
