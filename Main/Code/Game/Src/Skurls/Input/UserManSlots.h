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
};

State& Get();
// The slot of a user id, null for -1, kNoUser and anything past the table.
Slot* Find(uint32_t user);
// The control indices of the two any-input values on the shared device.
constexpr uint32_t kAnyControl = 0;
constexpr uint32_t kAnyRecordableControl = 1;
} // namespace UserManSlots
