// The scheme list's user schemes and each player's default choice: what players add, store,
// delete and save, and the choice kept in their save data.
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Schemes/SchemeListState.h"

namespace
{
using HuxScript::Datum;
using SchemeListState::Entry;

HuxPlatform::Gamer OwnerOf(uint32_t player)
{
    return UserMan::GetUserGamerSibling(player).GetGamerHandle();
}

// The player's gamer sibling is valid and its gamer handle set.
bool HasValidGamer(uint32_t player)
{
    const GamerSibling sibling = UserMan::GetUserGamerSibling(player);
    return sibling.IsValid() && sibling.GetGamerHandle().IsValid();
}

int32_t UserSchemeHash()
{
    return static_cast<int32_t>(HuxScript::Hash("UserScheme"));
}

// The smallest non-negative id no entry uses: passes over the list until one moves nothing.
int32_t NextFreeId()
{
    int32_t id = 0;
    bool moved = true;
    while (moved)
    {
        moved = false;
        for (const auto& entry : SchemeListState::Get().entries)
        {
            if (entry->GetId() == id)
            {
                ++id;
                moved = true;
            }
        }
    }
    return id;
}

XString StoredChoice(const HuxPlatform::Gamer& gamer)
{
    const SchemeList::Storage* storage = SchemeListState::Get().storage;
    return storage != nullptr ? storage->GetUserDefaultScheme(gamer)
                              : XString(SchemeList::kFallbackDefaultScheme);
}

// The first entry whose display name is the text exactly; -1.
int32_t FindDisplayName(const XString& text)
{
    const auto& entries = SchemeListState::Get().entries;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->GetDisplayName() == text)
            return static_cast<int32_t>(i);
    return -1;
}

// The position of the player's default choice, for an active player with a valid gamer; -1.
int32_t FindUserDefault(uint32_t player)
{
    if (!UserMan::IsUserActive(player) || !HasValidGamer(player))
        return -1;
    return FindDisplayName(StoredChoice(OwnerOf(player)));
}

void StoreChoice(const HuxPlatform::Gamer& gamer, const XString& name)
{
    if (SchemeList::Storage* storage = SchemeListState::Get().storage)
        storage->SetUserDefaultScheme(gamer, name);
}

// Removes the entries the test picks; true when it removed one. Raises the list-changed flag
// for each.
template <class Test> bool RemoveEntries(Test&& test, bool firstOnly)
{
    SchemeListState::State& state = SchemeListState::Get();
    bool removed = false;
    for (auto it = state.entries.begin(); it != state.entries.end();)
    {
        if (test(**it) && !(firstOnly && removed))
        {
            it = state.entries.erase(it);
            removed = true;
            state.listChanged = true;
        }
        else
        {
            ++it;
        }
    }
    return removed;
}
} // namespace

uint32_t SchemeList::CountUserSchemes(uint32_t player)
{
    const HuxPlatform::Gamer owner = OwnerOf(player);
    uint32_t count = 0;
    for (const auto& entry : SchemeListState::Get().entries)
        if (entry->GetKind() == Scheme::kKind_User && entry->GetOwner() == owner)
            ++count;
    return count;
}

bool SchemeList::CanAddUserScheme(uint32_t player)
{
    // A scheme belongs to its maker's gamer: without one it would belong to nobody, count
    // against no limit and never be saved or removed with its player.
    return HasValidGamer(player) && CountUserSchemes(player) < kMaxUserSchemesPerPlayer;
}

void SchemeList::AddUserScheme(uint32_t player, Datum* tree)
{
    if (tree == nullptr || !CanAddUserScheme(player))
        return;
    SchemeListState::State& state = SchemeListState::Get();
    auto scheme =
        std::make_unique<Scheme>(OwnerOf(player), tree, Scheme::kKind_User, UserSchemeHash(), NextFreeId());
    HuxScript::SetNumber(tree, "Default", 0u);
    state.entries.push_back(std::move(scheme));
    state.listChanged = true;
}

void SchemeList::StoreUserScheme(uint32_t player, const Scheme& scheme)
{
    // Without a tree there is nothing to store; an assignment would drop the entry's tree.
    // Without a gamer the entry would lose its owner, and with it its place in the owner's save.
    const HuxPtr<Datum> clone = scheme.CloneDatum();
    if (!clone || !HasValidGamer(player))
        return;
    if (scheme.GetId() == Scheme::kId_BuiltIn)
    {
        AddUserScheme(player, clone);
        return;
    }
    const Scheme stored(OwnerOf(player), clone, Scheme::kKind_User, UserSchemeHash(), scheme.GetId());
    HuxScript::SetNumber(clone, "Default", 0u);
    for (const auto& entry : SchemeListState::Get().entries)
    {
        if (entry->GetId() == scheme.GetId())
        {
            *entry = stored;
            return;
        }
    }
}

void SchemeList::DeleteUserScheme(uint32_t player, const Scheme& scheme)
{
    const int32_t id = scheme.GetId();
    if (id == Scheme::kId_None || id == Scheme::kId_BuiltIn)
        return;
    const HuxPlatform::Gamer owner = OwnerOf(player);
    RemoveEntries([&](const Scheme& entry) { return entry.GetId() == id && entry.GetOwner() == owner; },
                  true);
}

void SchemeList::RemoveUserSchemesOf(uint32_t player)
{
    if (!UserMan::IsUserActive(player))
        return;
    const HuxPlatform::Gamer owner = OwnerOf(player);
    RemoveEntries([&](const Scheme& entry) { return entry.GetOwner() == owner; }, false);
}

void SchemeList::RemoveUserSchemes()
{
    RemoveEntries([](const Scheme& entry) { return entry.IsEditable() && !entry.IsDefault(); }, false);
}

bool SchemeList::CanSave()
{
    const Storage* storage = SchemeListState::Get().storage;
    return storage != nullptr && storage->IsIdle();
}

namespace
{
// Local user slots fit the mask; a slot past it is never pending.
constexpr uint32_t kPendingSlots = 32;

uint32_t PendingBit(uint32_t player)
{
    return player < kPendingSlots ? 1u << player : 0u;
}
} // namespace

bool SchemeList::IsSavePending(uint32_t player)
{
    return (SchemeListState::Get().pendingSaves & PendingBit(player)) != 0;
}

void SchemeList::WritePendingSaves()
{
    SchemeListState::State& state = SchemeListState::Get();
    if (state.pendingSaves == 0 || !CanSave())
        return;
    const uint32_t pending = state.pendingSaves;
    state.pendingSaves = 0;
    for (uint32_t player = 0; player < kPendingSlots; ++player)
        if ((pending & PendingBit(player)) != 0)
            SaveUserSchemes(player);
}

void SchemeList::SaveUserSchemes(uint32_t player)
{
    if (!HasValidGamer(player))
        return;
    // A busy save manager may be writing the save data: the schemes wait in the list.
    if (!CanSave())
    {
        if (SchemeListState::Get().storage != nullptr)
            SchemeListState::Get().pendingSaves |= PendingBit(player);
        return;
    }
    SchemeListState::Get().pendingSaves &= ~PendingBit(player);
    Storage* storage = SchemeListState::Get().storage;
    const HuxPlatform::Gamer owner = OwnerOf(player);
    const auto& entries = SchemeListState::Get().entries;
    uint32_t count = 0;
    for (const auto& entry : entries)
        if (entry->GetOwner() == owner)
            ++count;
    storage->SetSchemeCount(owner, count);
    uint32_t next = 0;
    for (const auto& entry : entries)
    {
        if (entry->GetOwner() == owner)
        {
            storage->SetScheme(owner, next++, entry->CloneDatum());
            entry->SetModified(false);
        }
    }
    storage->RequestSave();
}

// ---- each player's default choice ----

Scheme SchemeList::GetUserDefaultScheme(uint32_t player)
{
    const int32_t found = FindUserDefault(player);
    return found >= 0 ? *Entry(static_cast<uint32_t>(found)) : g_EmptyScheme;
}

bool SchemeList::SelectUserDefaultScheme(uint32_t player)
{
    const int32_t found = FindUserDefault(player);
    SelectScheme(found >= 0 ? static_cast<uint32_t>(found) : 0);
    g_CurrentScheme.SetModified(false);
    return found >= 0;
}

void SchemeList::SetUserDefaultSchemeByName(uint32_t player, const char* text)
{
    if (text == nullptr || !HasValidGamer(player))
        return;
    const int32_t found = FindDisplayName(XString(text));
    if (found >= 0)
        StoreChoice(OwnerOf(player), Entry(static_cast<uint32_t>(found))->GetDisplayName());
}

void SchemeList::SetUserDefaultScheme(uint32_t player, uint32_t index)
{
    const Scheme* entry = Entry(index);
    if (entry != nullptr && HasValidGamer(player))
        StoreChoice(OwnerOf(player), entry->GetDisplayName());
}

bool SchemeList::IsUserDefaultSchemeName(uint32_t player, const char* text)
{
    return text != nullptr && HasValidGamer(player) && StoredChoice(OwnerOf(player)) == text;
}

bool SchemeList::IsUserDefaultScheme(uint32_t player, uint32_t index)
{
    const Scheme* entry = Entry(index);
    return entry != nullptr && HasValidGamer(player) && StoredChoice(OwnerOf(player)) == entry->GetName();
}

void SchemeList::ValidateUserDefaultScheme(const HuxPlatform::Gamer& gamer)
{
    const Scheme* first = Entry(0);
    if (first == nullptr || FindDisplayName(StoredChoice(gamer)) >= 0)
        return;
    StoreChoice(gamer, first->GetDisplayName());
}

void SchemeList::CheckUserDefaultScheme(const HuxPlatform::Gamer&) {}
