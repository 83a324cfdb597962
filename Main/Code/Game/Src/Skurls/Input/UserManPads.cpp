// Which pad each user reads: the platform's pad bindings (which pad a signed-in gamer uses) kept
// in arrival order and applied to the user table; a guest follows its owner to a new pad.
#include <cstdio>
#include <cstring>
#include <vector>

#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/UserManSlots.h"
#include "ui/cIP2_2DInput.h"

using namespace UserManSlots;

namespace
{
struct PadBinding
{
    uint64_t gamerCode;
    int32_t siblingFilter;
    int32_t padIndex;
    bool invitePending;
};

std::vector<PadBinding>& Bindings()
{
    // Lives for the whole run, across the users' shutdowns; never destroyed, as the exit
    // handler may still walk the users.
    static std::vector<PadBinding>* bindings = new std::vector<PadBinding>;
    return *bindings;
}

PadBinding* FirstWithGamer(uint64_t gamerCode)
{
    for (PadBinding& binding : Bindings())
    {
        if (binding.gamerCode == gamerCode)
            return &binding;
    }
    return nullptr;
}

const PadBinding* MatchingBinding(const Slot& slot)
{
    const bool hasGamer = slot.gamer.GetGamer().IsValid();
    for (const PadBinding& binding : Bindings())
    {
        if (hasGamer ? binding.gamerCode == slot.gamer.GetGamer().GetGamerCode() &&
                           (binding.siblingFilter == -1 || binding.siblingFilter == slot.gamer.GetSiblingIndex())
                     : binding.padIndex == slot.padIndex)
            return &binding;
    }
    return nullptr;
}

void MoveToPad(Slot* slot, int32_t pad, InputSource* source)
{
    slot->padIndex = pad;
    slot->padKey = static_cast<uint64_t>(static_cast<int64_t>(pad));
    for (HuxPtr<InputBinder>& binder : slot->binders)
    {
        if (binder)
            binder->ReplaceSource(source);
    }
}
} // namespace

void UserMan::ApplyPadBinding(const char* operation, uint64_t gamerCode, int32_t padIndex, bool invitePending,
                              int32_t siblingFilter)
{
    if (operation == nullptr)
        return;
    std::vector<PadBinding>& bindings = Bindings();
    if (std::strcmp(operation, "Insert") == 0)
    {
        // The sibling filter is not taken at insert; an update brings it.
        bindings.push_back({gamerCode, -1, padIndex, invitePending});
    }
    else if (std::strcmp(operation, "Update") == 0)
    {
        if (PadBinding* binding = FirstWithGamer(gamerCode))
            *binding = {gamerCode, siblingFilter, padIndex, invitePending};
    }
    else if (std::strcmp(operation, "Remove") == 0)
    {
        PadBinding* binding = FirstWithGamer(gamerCode);
        if (binding == nullptr)
            return;
        const uint32_t primary = GetPrimaryUser();
        for (uint32_t user = 0; user < kSlotCount; ++user)
        {
            const Slot* slot = Find(user);
            if (user == primary || (slot->flags & kFlag_Active) == 0 || !slot->gamer.GetGamer().IsValid() ||
                slot->gamer.GetGamer().GetGamerCode() != gamerCode)
                continue;
            // The 2D UI goes back to the primary user with its bindings. Outside a match there
            // are no bindings to load, yet the UI must not stay with a Gui index about to be
            // freed, where no one's input would reach it.
            if (slot->guiIndex == cIP2_2DInput::GetOwningUser() && primary != kNoUser)
            {
                LoadUserBindings(primary);
                cIP2_2DInput::SetOwningUser(MapUserToGui(primary));
            }
            RemoveGuestsOf(slot->gamer);
            RemoveUser(user);
        }
        *binding = bindings.back();
        bindings.pop_back();
    }
    else
    {
        return;
    }
    AssignPads();
}

void UserMan::ClearPadBindings()
{
    Bindings().clear();
}

void UserMan::AssignPads()
{
    for (uint32_t user = 0; user < kSlotCount; ++user)
    {
        Slot* slot = Find(user);
        if ((slot->flags & kFlag_Active) == 0)
            continue;
        const PadBinding* binding = MatchingBinding(*slot);
        if (binding == nullptr || binding->padIndex == -1 || binding->padIndex == slot->padIndex)
            continue;
        char name[32];
        std::snprintf(name, sizeof(name), "GamePad%u", static_cast<unsigned>(binding->padIndex));
        InputSource* source = FindInputSource(name);
        // A pad the platform names before its source exists leaves the user where it is.
        if (source == nullptr)
            continue;
        const int32_t pad = binding->padIndex;
        MoveToPad(slot, pad, source);
        for (Slot& guest : Get().slots)
        {
            if ((guest.flags & kFlag_Active) != 0 && guest.ownerSlot == static_cast<int32_t>(user))
                MoveToPad(&guest, pad, source);
        }
    }
}

void UserMan::SendControllerConnection(uint64_t, bool, bool, int32_t) {}
