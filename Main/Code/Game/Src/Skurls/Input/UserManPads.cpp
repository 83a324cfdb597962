// Which pad each user reads: the platform's pad bindings (which pad a signed-in gamer uses) kept
// in arrival order and applied to the user table; a guest follows its owner to a new pad.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"

#include "Skurls/Input/PadBindingMark.h"
#include "Skurls/Input/UserManSlots.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/SaveData.h"
#include "ui/Items/cIP2_2DSystem.h"

using namespace UserManSlots;

namespace
{
constexpr size_t kMaxPadBindings = 64;

struct PadBinding
{
    uint64_t gamerCode;
    int32_t siblingFilter;
    int32_t padIndex;
    bool invitePending;

    bool operator==(const PadBinding& other) const
    {
        return gamerCode == other.gamerCode && siblingFilter == other.siblingFilter && padIndex == other.padIndex &&
               invitePending == other.invitePending;
    }
};

bool s_padBindingChanged = false;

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
    const bool hasGamer = slot.gamer.GetGamerHandle().IsValid();
    for (const PadBinding& binding : Bindings())
    {
        if (hasGamer ? binding.gamerCode == slot.gamer.GetGamer() &&
                           (binding.siblingFilter == -1 || static_cast<uint32_t>(binding.siblingFilter) == slot.gamer.GetSiblingIndex())
                     : binding.padIndex == slot.padIndex)
            return &binding;
    }
    return nullptr;
}

bool IsGamerOfActiveUser(uint64_t gamerCode)
{
    for (const Slot& slot : Get().slots)
    {
        if ((slot.flags & kFlag_Active) != 0 && slot.gamer.GetGamerHandle().IsValid() &&
            slot.gamer.GetGamer() == gamerCode)
            return true;
    }
    return false;
}

// A pad-only user whose pad the platform gives to a signed-in gamer becomes that gamer's user,
// unless another user has the gamer already.
void AdoptBindingGamer(Slot* slot, const PadBinding& binding, std::vector<HuxPlatform::Gamer>* gamers, bool* fetched)
{
    if (slot->gamer.GetGamerHandle().IsValid() || slot->ownerSlot != -1 || IsGamerOfActiveUser(binding.gamerCode))
        return;
    if (!*fetched)
    {
        *gamers = Platform::GetPortal().GetGamers();
        *fetched = true;
    }
    for (const HuxPlatform::Gamer& gamer : *gamers)
    {
        if (gamer.IsValid() && gamer.GetGamerCode() == binding.gamerCode)
        {
            slot->gamer = SaveData::GetDefaultSibling(gamer);
            gamer.SetInvolved(0);
            return;
        }
    }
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
        // The platform's pages are outside input: an endless run of inserts must not grow the
        // list without bound.
        if (bindings.size() >= kMaxPadBindings)
        {
            GameLogWarning("input: the pad-binding list holds %u entries; an insert for gamer %llu is refused",
                           static_cast<unsigned>(kMaxPadBindings), static_cast<unsigned long long>(gamerCode));
            return;
        }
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
            if (user == primary || (slot->flags & kFlag_Active) == 0 || !slot->gamer.GetGamerHandle().IsValid() ||
                slot->gamer.GetGamer() != gamerCode)
                continue;
            // The 2D UI goes back to the primary user with its bindings. Outside a match there
            // are no bindings to load, yet the UI must not stay with a Gui index about to be
            // freed, where no one's input would reach it. A primary that has left names a freed
            // slot with no Gui index, which would open the UI to every user.
            if (slot->guiIndex == cIP2_2DSystem::GetInstance()->GetInputSystem().GetExclusiveUser() && IsUserActive(primary))
            {
                LoadUserBindings(primary);
                cIP2_2DSystem::GetInstance()->GetInputSystem().SetExclusiveUser(MapUserToGui(primary));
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
    s_padBindingChanged = false;
}

void UserMan::AssignPads()
{
    // The portal's gamers are asked for once a call, and only when a pad-only user needs one.
    std::vector<HuxPlatform::Gamer> gamers;
    bool fetched = false;
    for (uint32_t user = 0; user < kSlotCount; ++user)
    {
        Slot* slot = Find(user);
        if ((slot->flags & kFlag_Active) == 0)
            continue;
        const PadBinding* binding = MatchingBinding(*slot);
        if (binding != nullptr)
            AdoptBindingGamer(slot, *binding, &gamers, &fetched);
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

bool UserManSlots::FindPadBindingGamer(int32_t pad, uint64_t* gamerCode)
{
    for (const PadBinding& binding : Bindings())
    {
        if (binding.padIndex == pad || binding.padIndex == -1)
        {
            *gamerCode = binding.gamerCode;
            return true;
        }
    }
    return false;
}

bool UserManSlots::IsPadInvitePending(int32_t pad)
{
    for (const PadBinding& binding : Bindings())
    {
        if (binding.padIndex == pad)
            return binding.invitePending;
    }
    return false;
}

void UserMan::SendControllerConnection(uint64_t gamerCode, bool connected, bool reassigned, int32_t argument)
{
    HuxPlatform::DataPage page = Platform::GetMatron().CreatePage("ControllerConnection");
    page.SetUint64("GamerCode", gamerCode);
    page.SetBool("Connected", connected);
    page.SetBool("Reassigned", reassigned);
    page.SetSint32("Arg", argument);
    // Nothing waits on the answer.
    Platform::GetPortal().SendRequest(page);
}

void UserManSlots::TakePadBindingPages()
{
    const std::vector<PadBinding> before = Bindings();
    HuxPlatform::DataPage page;
    while (Platform::GetMatron().TakePage("PadBinding", &page))
    {
        // A page naming no gamer or no operation says nothing the list could keep.
        uint64_t gamerCode = 0;
        std::string operation;
        if (!page.GetUint64("GamerCode", &gamerCode) || !page.GetString("Operation", &operation))
            continue;
        uint32_t pad = ~0u;
        uint32_t sibling = ~0u;
        bool invitePending = false;
        page.GetUint32("PadIndex", &pad);
        page.GetUint32("ArgUint", &sibling);
        page.GetBool("InvitePending", &invitePending);
        // -1 (none) arrives as the unsigned field's largest value.
        UserMan::ApplyPadBinding(operation.c_str(), gamerCode, static_cast<int32_t>(pad), invitePending,
                                 static_cast<int32_t>(sibling));
    }
    s_padBindingChanged = Bindings() != before;
    UserMan::AssignPads();
}

bool IsPadBindingChanged()
{
    return s_padBindingChanged;
}
