// The local users' per-frame input step, their binder segments and targets, and the lookups of
// match players, gamers and rivals over the slot table.
#include <algorithm>

#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/UserManSlots.h"
#include "Skurls/Online/Platform.h"
#include "ui/Items/cIP2_2DSystem.h"

using namespace UserManSlots;

namespace
{
constexpr float kPollInterval = 0.1f;
constexpr float kLogicStep = 1.0f / 60.0f;

// The gamer a user's controller reports go out under: its own, else its owner's.
GamerSibling ReportingGamer(const Slot& slot)
{
    if (slot.gamer.IsValid())
        return slot.gamer;
    const Slot* owner = slot.ownerSlot >= 0 ? Find(static_cast<uint32_t>(slot.ownerSlot)) : nullptr;
    return owner != nullptr && owner->gamer.IsValid() ? owner->gamer : GamerSibling();
}

void ReportConnectionChange(Slot* slot)
{
    const GamerSibling gamer = ReportingGamer(*slot);
    bool connected = false;
    bool reassigned = false;
    int32_t argument = -1;
    if (!gamer.IsValid() || !slot->binders[0]->PollConnectionChange(&connected, &reassigned, &argument))
        return;
    UserMan::SendControllerConnection(gamer.GetGamer(), connected, reassigned, argument);
    slot->flags = connected ? (slot->flags | kFlag_Connected) : (slot->flags & ~kFlag_Connected);
}

// Every action's value read once a frame, for the any-input scan and, when nothing can change
// the sources between the two, for the delivery too.
struct FrameValues
{
    float values[kMaxInputActions + 1];
    uint32_t count; // the registered actions, read whether the binder has their slot or not
    uint32_t slots; // those the binder has a slot for: the delivered ones
};

void ReadValues(const InputBinder& binder, FrameValues* frame)
{
    frame->count = std::min(GetInputActionCount(), kMaxInputActions + 1);
    frame->slots = std::min(frame->count, binder.GetSlotCount());
    for (uint32_t action = 0; action < frame->count; ++action)
        binder.GetActionValue(action, &frame->values[action]);
}

// The values the AnyInput and AnyRecordableInput actions carry this frame: the first non-zero
// counted value, and the first of a recordable one. While a match session names a turn owner
// only the owner's user has recordable input, and none of it is reported as such.
void ScanAnyInput(const Slot& slot, const FrameValues& frame, float* any, float* recordable)
{
    const uint64_t owner = Get().turnOwnerRival;
    const bool countsRecordable = owner == 0;
    const bool isOwner = owner != 0 && slot.rival.GetRivalCode() == owner;
    *any = 0.0f;
    *recordable = 0.0f;
    const std::vector<uint8_t>& countsAsAny = ActionFlagTable(kActionFlag_CountsAsAny);
    const std::vector<uint8_t>& recordables = ActionFlagTable(kActionFlag_Recordable);
    const uint32_t counted = std::min(frame.count, static_cast<uint32_t>(countsAsAny.size()));
    for (uint32_t action = 0; action < counted && (*any == 0.0f || *recordable == 0.0f); ++action)
    {
        if (countsAsAny[action] == 0)
            continue;
        const bool isRecordable = action < recordables.size() && recordables[action] != 0;
        if (owner != 0 && isRecordable && !isOwner)
            continue;
        const float value = frame.values[action];
        if (*any == 0.0f)
            *any = value;
        if (countsRecordable && *recordable == 0.0f && isRecordable)
            *recordable = value;
        if (!countsRecordable && *any != 0.0f)
            break;
    }
}

void DeliverValue(const Slot& slot, uint32_t action, float value)
{
    // The 2D UI hears only users reading a pad of their own.
    if (slot.padIndex != -1)
        cIP2_2DSystem::GetInstance()->GetInputSystem().OnControlValue(slot.guiIndex, static_cast<int32_t>(action),
                                                                      value);
    Gui::SetInputValue(slot.guiIndex, static_cast<int32_t>(action), value);
}

bool HasTargets(const Slot& slot)
{
    return std::any_of(slot.targets.begin(), slot.targets.end(),
                       [](const auto& target) { return bool(target); });
}

void Deliver(const Slot& slot, FrameValues* frame)
{
    const InputBinder& binder = *slot.binders[0];
    if (!HasTargets(slot))
    {
        // Only the any-input values changed since the read; the Gui and the 2D UI write no
        // source, so the rest are delivered as read.
        if (slot.anySource)
        {
            for (uint32_t action : binder.GetActionsReading(slot.anySource))
            {
                if (action < frame->count)
                    binder.GetActionValue(action, &frame->values[action]);
            }
        }
        for (uint32_t action = 0; action < frame->slots; ++action)
            DeliverValue(slot, action, frame->values[action]);
        return;
    }
    // A target may write a source a later action reads (a recorder's own source), so each
    // value is read just before it goes out.
    for (uint32_t action = 0; action < frame->slots; ++action)
    {
        float value = 0.0f;
        binder.GetActionValue(action, &value);
        DeliverValue(slot, action, value);
        for (const HuxPtr<InputTarget>& target : slot.targets)
        {
            if (target)
                target->SetActionValue(action, value);
        }
    }
}

// While discovery runs with nobody signed in, the provisional slots' input reaches the Gui and
// the 2D UI as Gui user 0.
void DeliverMergedInput()
{
    const InputBinder* merged = Get().mergedBinder.Get();
    if (merged == nullptr)
        return;
    const uint32_t count = GetInputActionCount();
    for (uint32_t action = 0; action < count; ++action)
    {
        float value = 0.0f;
        if (FAILED(merged->GetActionValue(action, &value)))
            continue;
        cIP2_2DSystem::GetInstance()->GetInputSystem().OnControlValue(0, static_cast<int32_t>(action), value);
        Gui::SetInputValue(0, static_cast<int32_t>(action), value);
    }
}
} // namespace

void UserMan::Update()
{
    State& state = Get();
    // Removals queued by callbacks of the last frame; taken from a copy, as removing may queue more.
    const std::vector<uint32_t> pending = std::move(state.pendingRemovals);
    state.pendingRemovals.clear();
    for (uint32_t user : pending)
    {
        RemoveGuestsOf(GetUserGamerSibling(user));
        RemoveUser(user);
    }
    TakePadBindingPages();
    for (uint32_t slot = 0; slot < kSlotCount; ++slot)
        UpdateUserInput(slot);
    DeliverMergedInput();
    // Single precision on purpose: the tick's frame pattern (2, 10, 18 ...) rests on its rounding.
    if (state.pollCountdown < 0.0f)
    {
        state.pollTick = true;
        state.pollCountdown = kPollInterval;
    }
    else
    {
        state.pollTick = false;
        state.pollCountdown -= kLogicStep;
    }
}

void UserMan::UpdateUserInput(uint32_t user)
{
    Slot* slot = Find(user);
    if (slot == nullptr || (slot->flags & kFlag_Active) == 0 || !slot->binders[0])
        return;
    ReportConnectionChange(slot);
    FrameValues frame;
    ReadValues(*slot->binders[0], &frame);
    float any = 0.0f;
    float recordable = 0.0f;
    ScanAnyInput(*slot, frame, &any, &recordable);
    if (slot->anySource)
    {
        slot->anySource->SetValue(kAnyControl, any);
        slot->anySource->SetValue(kAnyRecordableControl, recordable);
    }
    if ((slot->flags & kFlag_InSegment) != 0 || !Get().segmentActive)
        Deliver(*slot, &frame);
}

void UserMan::UpdateUserInputNow(uint32_t user)
{
    UpdateUserInput(user);
}

bool UserMan::IsPollTick()
{
    return Get().pollTick;
}

void UserMan::SetTurnOwnerRival(uint64_t rivalCode)
{
    Get().turnOwnerRival = rivalCode;
}

// ---- binders and targets ------------------------------------------------------------------------

InputBinder* UserMan::GetUserBinder(uint32_t user)
{
    const Slot* slot = Find(user);
    return slot != nullptr ? slot->binders[0].Get() : nullptr;
}

HRESULT UserMan::AddUserMapping(uint32_t user, const char* action, const char* sourceName, const char* control)
{
    InputBinder* binder = GetUserBinder(user);
    InputSource* source = FindInputSource(sourceName);
    uint32_t index = 0;
    if (binder == nullptr || source == nullptr || FAILED(source->FindControlIndex(control, &index)))
        return E_FAIL;
    HuxPtr<InputMapper> mapper(new InputMapGet(source, index));
    return binder->SetMapping(action, mapper);
}

HRESULT UserMan::UnbindUserAction(uint32_t user, const char* action)
{
    InputBinder* binder = GetUserBinder(user);
    return binder != nullptr ? binder->SetMapping(action, nullptr) : E_FAIL;
}

void UserMan::ClearUserBindings(uint32_t user)
{
    if (InputBinder* binder = GetUserBinder(user))
        binder->Clear();
}

void UserMan::PushBinderSegment(uint32_t user, bool segment)
{
    Slot* slot = Find(user);
    if (slot == nullptr || !slot->binders[0])
        return;
    slot->binders[3] = slot->binders[2];
    slot->binders[2] = slot->binders[1];
    slot->binders[1] = slot->binders[0];
    slot->binders[0] = new InputBinder(*slot->binders[1]);
    if (segment)
    {
        slot->flags |= kFlag_InSegment;
        Get().segmentActive = true;
    }
}

void UserMan::PopBinderSegment(uint32_t user, bool segment)
{
    Slot* slot = Find(user);
    // Nothing kept: popping would leave the user without a binder.
    if (slot == nullptr || !slot->binders[1])
        return;
    if (Platform::GetConfab().IsActive() && !slot->rival.IsValid())
        return;
    slot->binders[0] = slot->binders[1];
    slot->binders[1] = slot->binders[2];
    slot->binders[3].Reset();
    if (segment)
    {
        slot->flags &= ~kFlag_InSegment;
        Get().segmentActive = false;
    }
}

void UserMan::CopyUserBinder(uint32_t from, uint32_t to)
{
    const Slot* source = Find(from);
    Slot* target = Find(to);
    if (source == nullptr || target == nullptr || !source->binders[0])
        return;
    PushBinderSegment(to, false);
    target->binders[0] = new InputBinder(*source->binders[0]);
}

void UserMan::AttachInputTarget(uint32_t user, InputTarget* target)
{
    Slot* slot = Find(user);
    if (slot == nullptr || target == nullptr)
        return;
    auto empty = std::find_if(slot->targets.begin(), slot->targets.end(), [](const auto& t) { return !t; });
    if (empty != slot->targets.end())
        *empty = target;
}

void UserMan::DetachInputTarget(uint32_t user, InputTarget* target)
{
    Slot* slot = Find(user);
    if (slot == nullptr || target == nullptr)
        return;
    auto held = std::find_if(slot->targets.begin(), slot->targets.end(), [target](const auto& t) { return t.Get() == target; });
    if (held != slot->targets.end())
        held->Reset();
}

bool UserMan::IsUserActionActive(uint32_t user, const char* action)
{
    const Slot* slot = Find(user);
    float value = 0.0f;
    return slot != nullptr && (slot->flags & kFlag_Active) != 0 && slot->binders[0] &&
           SUCCEEDED(slot->binders[0]->GetActionValueByName(action, &value)) && value != 0.0f;
}

