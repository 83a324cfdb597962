// Which users' bindings are live: a user's saved bindings (or the defaults) loaded into its
// current binder, and at each turn start the turn's player's users loaded while the users of
// other players are emptied. Also the pad layout each user's gamer keeps in the save data.
#include <cstdio>

#include "HuxScript/Datum.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/UserManSlots.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Profile/SaveData.h"
#include "ui/Items/cIP2_2DSystem.h"

using namespace UserManSlots;

namespace
{
InputSource* UserPad(const Slot& slot)
{
    if (slot.padIndex < 0)
        return nullptr;
    char name[32];
    std::snprintf(name, sizeof(name), "GamePad%u", static_cast<unsigned>(slot.padIndex));
    return FindInputSource(name);
}

// The saved bindings of the sibling, or the defaults when none are saved, into the current
// binder; the user's Gui index then owns the 2D UI.
void LoadBindingsOf(uint32_t user, Slot* slot, const GamerSibling& sibling)
{
    InputBinder* binder = slot->binders[0];
    if (binder == nullptr)
        return;
    HuxPtr<HuxScript::Datum> saved = SaveData::GetSiblingBinder(sibling);
    if (saved && saved->GetChildCount() > 0)
    {
        binder->Load(saved);
    }
    else
    {
        const uint32_t count = GetInputActionCount();
        if (count > 0)
            binder->EnsureSlot(count - 1);
        UserMan::BuildDefaultBindings(user, binder);
    }
}

void RetargetToPad(Slot* slot)
{
    if (InputSource* pad = UserPad(*slot); pad != nullptr && slot->binders[0])
        slot->binders[0]->ReplaceSource(pad);
}

// A computer's player is driven by its own binder, which the user's saved bindings must not
// replace while the match it plays in is described.
bool PlaysForComputer(const Slot& slot)
{
    return MatchSpec::IsAvailable() && slot.playerIndex >= 0 &&
           MatchSpec::IsTeamComputer(static_cast<uint32_t>(slot.playerIndex));
}
} // namespace

void UserMan::LoadUserBindings(uint32_t user)
{
    Slot* slot = Find(user);
    if (slot == nullptr || !MatchSpec::IsAvailable() || PlaysForComputer(*slot))
        return;
    LoadBindingsOf(user, slot, slot->gamer);
    RetargetToPad(slot);
    cIP2_2DSystem::GetInstance()->GetInputSystem().SetExclusiveUser(slot->guiIndex);
}

void UserMan::LoadSavedBindings(uint32_t user)
{
    Slot* slot = Find(user);
    if (slot == nullptr || (slot->flags & kFlag_Active) == 0 || PlaysForComputer(*slot))
        return;
    LoadBindingsOf(user, slot, slot->gamer);
    RetargetToPad(slot);
}

void UserMan::ApplyPlayerBindings(uint32_t player)
{
    for (uint32_t user = 0; user < kSlotCount; ++user)
    {
        Slot* slot = Find(user);
        if ((slot->flags & kFlag_Active) == 0 || (slot->flags & kFlag_InSegment) != 0)
            continue;
        const bool guest = slot->ownerSlot != -1;
        // No player (one past the table) is the turn's player of no user, not of the unseated.
        if (player < kSlotCount && slot->playerIndex == static_cast<int32_t>(player))
        {
            // A user without a profile of its own plays on its owner's; an ordinary one keeps
            // what it has.
            const Slot* owner = guest ? Find(static_cast<uint32_t>(slot->ownerSlot)) : nullptr;
            if (slot->gamer.GetSiblingIndex() != GamerSibling::kNoSibling)
                LoadBindingsOf(user, slot, slot->gamer);
            else if (owner != nullptr)
                LoadBindingsOf(user, slot, owner->gamer);
            if (slot->gamer.GetSiblingIndex() != GamerSibling::kNoSibling || owner != nullptr)
                cIP2_2DSystem::GetInstance()->GetInputSystem().SetExclusiveUser(slot->guiIndex);
            RetargetToPad(slot);
        }
        else if (slot->gamer.GetSiblingIndex() != GamerSibling::kNoSibling || guest)
        {
            // Users of other players hear nothing until their own player's turn.
            UserMan::SilenceBindings(slot->binders[0]);
        }
    }
}

uint32_t UserMan::GetUserPadLayout(uint32_t user)
{
    const GamerSibling sibling = GetUserGamerSibling(user);
    uint32_t layout = 0;
    if (sibling.IsValid())
        SaveData::GetUserPadLayout(sibling.GetGamer(), &layout);
    return layout;
}

HRESULT UserMan::SetUserPadLayout(uint32_t user, uint32_t layout)
{
    const GamerSibling sibling = GetUserGamerSibling(user);
    return SaveData::SetUserPadLayout(sibling.GetGamer(), layout);
}

void UserMan::RestoreGamerFromSave(uint32_t user)
{
    const GamerSibling held = GetUserGamerSibling(user);
    if (held.IsValid() || !held.GetGamerHandle().IsValid())
        return;
    const GamerSibling saved = SaveData::GetDefaultSibling(held.GetGamerHandle());
    if (saved.IsValid())
        SetUserGamerSibling(user, saved);
}
