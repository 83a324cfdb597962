/*
 * Reads and edits the tree of saved gamers together with the map from gamer code to Gamer node,
 * and detects unsaved changes by comparing content hashes. Most calls look the code up in the map
 * and then work on a named child of that node; with no tree made, AddGamer does nothing. A locked
 * change runs LockMainData, edits to the returned copy, SetMainData, then Unlock. SetMainData
 * enters the same lock again within that sequence, so the lock has to be recursive.
 */
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveDataLock.h"

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "XBase/TigerHasher.h"

using HuxScript::Datum;

namespace
{
SaveData::GamerInfo* FindInfo(uint64_t gamerCode)
{
    return GetSaveDataState().gamers.FindValue(gamerCode);
}

// The gamer's node of that name (ClipData, MainData or SlotList); null for a code not mapped.
Datum* GamerPart(uint64_t gamerCode, const char* part)
{
    SaveData::GamerInfo* info = FindInfo(gamerCode);
    return info != nullptr ? SaveDataChild(info->gamer.Get(), part) : nullptr;
}

// The gamer's part becomes a copy of the datum under the part's name.
void ReplacePart(uint64_t gamerCode, const char* part, const Datum* datum)
{
    SaveData::GamerInfo* info = FindInfo(gamerCode);
    if (info == nullptr || datum == nullptr)
        return;
    // The tree gets its own copy, so renaming it to the part's name leaves the caller's datum as
    // it was.
    HuxPtr<Datum> copy = datum->Clone(false);
    if (!copy)
        return;
    copy->SetName(part);
    Datum* gamer = info->gamer.Get();
    if (Datum* old = SaveDataChild(gamer, part))
        gamer->ReplaceChild(old, copy.Get());
    else
        gamer->AddChild(copy.Get());
}

// Null gives the digest of empty input, not an empty string, so a mapped gamer without MainData
// still has a hash to compare.
XString HashOf(const Datum* mainData)
{
    TigerHasher hasher;
    if (mainData != nullptr)
        mainData->AddToHash(hasher);
    hasher.Final();
    return hasher.GetHexDigest();
}
} // namespace

SaveDataState& GetSaveDataState()
{
    // Created on first use and not destroyed at exit as a static object would be, so code running
    // in static destructors can still reach the lock and the map.
    static SaveDataState* state = new SaveDataState;
    return *state;
}

XTCriticalSection& SaveDataLock()
{
    return GetSaveDataState().lock;
}

Datum* SaveDataChild(Datum* parent, const char* name)
{
    if (parent == nullptr || name == nullptr)
        return nullptr;
    return parent->FindNext(name, nullptr);
}

Datum* SaveDataChildMade(Datum* parent, const char* name, const char* value)
{
    // The parent must not be null: the lookup tolerates that, but adding the child does not check
    // for it.
    if (Datum* child = SaveDataChild(parent, name))
        return child;
    return parent->AddChild(name, value);
}

namespace
{
const char* KeyName(const char* key)
{
    // Drops one leading mark, so "?Name" and "+Name" both address the child "Name".
    return key[0] == '?' || key[0] == '+' ? key + 1 : key;
}

// A token or a text: the datum takes either the same way.
template <class Value> HRESULT SetOrAddValue(Datum* parent, const char* key, const Value& value)
{
    if (parent == nullptr || key == nullptr)
        return E_FAIL;
    if (Datum* child = SaveDataChild(parent, KeyName(key)))
    {
        child->SetValue(value);
        return S_OK;
    }
    return parent->AddChild(KeyName(key), value) != nullptr ? S_OK : E_FAIL;
}
} // namespace

HRESULT SaveDataSetOrAdd(Datum* parent, const char* key, const HuxScript::Token& value)
{
    return SetOrAddValue(parent, key, value);
}

HRESULT SaveDataSetOrAdd(Datum* parent, const char* key, const char* text)
{
    return SetOrAddValue(parent, key, text);
}

Datum* SaveData::GetRoot()
{
    return GetSaveDataState().root.Get();
}

uint32_t SaveData::GetGamerCount()
{
    Datum* list = SaveDataChild(GetSaveDataState().versionNode.Get(), "GamerList");
    return list != nullptr ? list->GetChildCount() : 0;
}

Datum* SaveData::FindMainData(uint64_t gamerCode)
{
    return GamerPart(gamerCode, "MainData");
}

GamerSibling SaveData::GetDefaultSibling(const HuxPlatform::Gamer& gamer)
{
    uint32_t index = GamerSibling::kNoSibling;
    const Datum* stored = SaveDataChild(FindMainData(gamer.GetGamerCode()), "DefaultSibling");
    // The index is set again so that the result does not depend on what a failed conversion left
    // in it.
    if (stored == nullptr || FAILED(HuxScript::ToNumber(stored, &index)))
        index = GamerSibling::kNoSibling;
    return GamerSibling(gamer, index);
}

void SaveData::AddGamer(uint64_t gamerCode)
{
    SaveDataState& state = GetSaveDataState();
    Datum* list = SaveDataChild(state.versionNode.Get(), "GamerList");
    if (list == nullptr || state.gamers.Find(gamerCode) == kXBptree_Ok)
        return;
    Datum* gamer = list->AddChild("Gamer", "");
    if (gamer == nullptr)
        return;
    gamer->AddChild("ClipData", "");
    gamer->AddChild("MainData", "");
    gamer->AddChild("SlotList", "");
    GamerInfo info;
    info.code = gamerCode;
    // The map refers to the very node that sits in GamerList, so a change through either is seen
    // by both. The two must therefore be added and removed together.
    info.gamer = HuxPtr<Datum>(gamer);
    state.gamers.Insert(gamerCode, info);
}

void SaveData::RemoveGamer(uint64_t gamerCode)
{
    SaveDataState& state = GetSaveDataState();
    GamerInfo removed;
    if (state.gamers.Remove(gamerCode, &removed) != kXBptree_Ok)
        return;
    // The value taken out of the map still holds a reference, which keeps the node alive while the
    // list lets go of it.
    if (Datum* list = SaveDataChild(state.versionNode.Get(), "GamerList"))
        list->RemoveChild(static_cast<const Datum*>(removed.gamer.Get()));
}

void SaveData::ReplaceClipData(uint64_t gamerCode, const Datum* datum)
{
    ReplacePart(gamerCode, "ClipData", datum);
}

void SaveData::ReplaceMainData(uint64_t gamerCode, const Datum* datum)
{
    ReplacePart(gamerCode, "MainData", datum);
}

int32_t SaveData::AddSlot(uint64_t gamerCode, const char* text)
{
    Datum* slots = GamerPart(gamerCode, "SlotList");
    if (slots == nullptr || slots->AddChild("Slot", text != nullptr ? text : "") == nullptr)
        return -1;
    // The new slot is the last child: with two slots stored before, the count becomes 3 and the
    // index is 2.
    return static_cast<int32_t>(slots->GetChildCount()) - 1;
}

void SaveData::ReplaceSlot(uint64_t gamerCode, uint32_t index, const Datum* datum)
{
    Datum* slots = GamerPart(gamerCode, "SlotList");
    if (slots == nullptr || datum == nullptr || index >= slots->GetChildCount())
        return;
    HuxPtr<Datum> copy = datum->Clone(false);
    if (!copy)
        return;
    copy->SetName("Slot");
    slots->SetChild(index, copy.Get());
}

XString SaveData::GetContentHash(uint64_t gamerCode)
{
    // The map check keeps an unknown code, which answers an empty string, apart from a known gamer
    // whose MainData is absent.
    return FindInfo(gamerCode) != nullptr ? HashOf(FindMainData(gamerCode)) : XString();
}

bool SaveData::IsDirty(uint64_t gamerCode)
{
    const GamerInfo* info = FindInfo(gamerCode);
    if (info == nullptr)
        return false;
    if (info->hash.IsEmpty())
        return true;
    // The hash is computed afresh on each call, so edits made straight in the tree are noticed
    // without being reported. The cost grows with the size of MainData.
    return !(HashOf(FindMainData(gamerCode)) == info->hash);
}

void SaveData::MarkSynced(uint64_t gamerCode, bool clean)
{
    if (FindInfo(gamerCode) == nullptr)
        return;
    XString hash = HashOf(FindMainData(gamerCode));
    // The suffix makes 51 characters out of 48, so the stored text cannot equal a real digest.
    if (!clean)
        hash += "not";
    MarkSyncedAs(gamerCode, hash);
}

void SaveData::MarkSyncedAs(uint64_t gamerCode, const XString& hash)
{
    if (GamerInfo* info = FindInfo(gamerCode))
        info->hash = hash;
}

Datum* SaveData::GetMainData(uint64_t gamerCode)
{
    // The hold ends on return, so a caller that reads on through the pointer while MainData may be
    // replaced must hold the save lock itself.
    XTCriticalSectionHold hold(SaveDataLock());
    return FindMainData(gamerCode);
}

HuxPtr<Datum> SaveData::LockMainData(uint64_t gamerCode)
{
    SaveDataLock().Enter();
    if (const Datum* mainData = FindMainData(gamerCode))
    {
        HuxPtr<Datum> copy = mainData->Clone(false);
        // The lock stays held here so that no other user of it can install a MainData between this
        // copy and the caller's SetMainData, which would overwrite that change. If the copy fails,
        // control falls through to the release below.
        if (copy)
            return copy;
    }
    SaveDataLock().Leave();
    return HuxPtr<Datum>();
}

void SaveData::Unlock()
{
    SaveDataLock().Leave();
}

void SaveData::SetMainData(uint64_t gamerCode, const Datum* mainData)
{
    // After LockMainData this is a nested entry, and its release leaves the outer one in place, so
    // Unlock is still due.
    XTCriticalSectionHold hold(SaveDataLock());
    ReplaceMainData(gamerCode, mainData);
}

Datum* SaveData::FindMainDataEntry(uint64_t gamerCode, const char* path)
{
    Datum* mainData = FindMainData(gamerCode);
    // The result lies in the live tree, not in a copy, so a change made through it takes effect at
    // once and shows in IsDirty.
    return mainData != nullptr && path != nullptr ? mainData->Find(path) : nullptr;
}
