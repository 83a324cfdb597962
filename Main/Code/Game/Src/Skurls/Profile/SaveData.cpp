#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveDataLock.h"

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "XBase/TigerHasher.h"

using HuxScript::Datum;

namespace
{
constexpr const char* kPadLayoutKey = "UserPadLayout";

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
    if (Datum* child = SaveDataChild(parent, name))
        return child;
    return parent->AddChild(name, value);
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
    info.gamer = HuxPtr<Datum>(gamer);
    state.gamers.Insert(gamerCode, info);
}

void SaveData::RemoveGamer(uint64_t gamerCode)
{
    SaveDataState& state = GetSaveDataState();
    GamerInfo removed;
    if (state.gamers.Remove(gamerCode, &removed) != kXBptree_Ok)
        return;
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
    return FindInfo(gamerCode) != nullptr ? HashOf(FindMainData(gamerCode)) : XString();
}

bool SaveData::IsDirty(uint64_t gamerCode)
{
    const GamerInfo* info = FindInfo(gamerCode);
    if (info == nullptr)
        return false;
    if (info->hash.IsEmpty())
        return true;
    return !(HashOf(FindMainData(gamerCode)) == info->hash);
}

void SaveData::MarkSynced(uint64_t gamerCode, bool clean)
{
    if (FindInfo(gamerCode) == nullptr)
        return;
    XString hash = HashOf(FindMainData(gamerCode));
    if (!clean)
        hash += "not";
    FindInfo(gamerCode)->hash = hash;
}

Datum* SaveData::GetMainData(uint64_t gamerCode)
{
    XTCriticalSectionHold hold(SaveDataLock());
    return FindMainData(gamerCode);
}

HuxPtr<Datum> SaveData::LockMainData(uint64_t gamerCode)
{
    SaveDataLock().Enter();
    if (const Datum* mainData = FindMainData(gamerCode))
    {
        HuxPtr<Datum> copy = mainData->Clone(false);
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
    XTCriticalSectionHold hold(SaveDataLock());
    ReplaceMainData(gamerCode, mainData);
}

Datum* SaveData::FindMainDataEntry(uint64_t gamerCode, const char* path)
{
    Datum* mainData = FindMainData(gamerCode);
    return mainData != nullptr && path != nullptr ? mainData->Find(path) : nullptr;
}

HuxPtr<Datum> SaveData::FindCriterionDatum(uint64_t gamerCode, const char* groupName, const char* ownerName,
                                           const char* saveName)
{
    XTCriticalSectionHold hold(SaveDataLock());
    Datum* owner = SaveDataChild(SaveDataChild(FindMainData(gamerCode), groupName), ownerName);
    return HuxPtr<Datum>(SaveDataChild(owner, saveName));
}

HRESULT SaveData::StoreCriterionDatum(uint64_t gamerCode, const char* groupName, const char* ownerName,
                                      Datum* datum)
{
    if (datum == nullptr || groupName == nullptr || ownerName == nullptr)
        return E_FAIL;
    XTCriticalSectionHold hold(SaveDataLock());
    Datum* mainData = FindMainData(gamerCode);
    if (mainData == nullptr)
        return E_FAIL;
    Datum* owner = SaveDataChildMade(SaveDataChildMade(mainData, groupName), ownerName);
    if (Datum* old = SaveDataChild(owner, datum->GetNameText()))
        owner->ReplaceChild(old, datum);
    else
        owner->AddChild(datum);
    return S_OK;
}

HRESULT SaveData::GetUserPadLayout(uint64_t gamerCode, uint32_t* layout)
{
    SaveDataState& state = GetSaveDataState();
    XTCriticalSectionHold hold(state.lock);
    auto cached = state.padLayouts.find(gamerCode);
    if (cached != state.padLayouts.end())
    {
        *layout = cached->second;
        return S_OK;
    }
    const Datum* stored = SaveDataChild(FindMainData(gamerCode), kPadLayoutKey);
    if (stored == nullptr)
        return E_FAIL;
    uint32_t value = 0;
    if (FAILED(HuxScript::ToNumber(stored, &value)))
        value = 0;
    state.padLayouts[gamerCode] = value;
    *layout = value;
    return E_FAIL;
}

HRESULT SaveData::ReplaceMainDataEntry(uint64_t gamerCode, Datum* entry)
{
    XTCriticalSectionHold hold(SaveDataLock());
    Datum* mainData = FindMainData(gamerCode);
    if (mainData == nullptr || entry == nullptr)
        return E_FAIL;
    while (Datum* old = SaveDataChild(mainData, entry->GetNameText()))
        mainData->RemoveChild(static_cast<const Datum*>(old));
    mainData->AddChild(entry);
    return S_OK;
}

HRESULT SaveData::SetUserPadLayout(uint64_t gamerCode, uint32_t layout)
{
    SaveDataState& state = GetSaveDataState();
    XTCriticalSectionHold hold(state.lock);
    state.padLayouts[gamerCode] = layout;
    Datum* mainData = FindMainData(gamerCode);
    if (mainData == nullptr)
        return E_FAIL;
    if (SaveDataChild(mainData, kPadLayoutKey) != nullptr)
        return HuxScript::SetNumber(mainData, kPadLayoutKey, layout);
    HuxScript::AddNumber(mainData, kPadLayoutKey, layout);
    return E_FAIL;
}

HuxPtr<Datum> SaveData::GetSiblingBinder(const GamerSibling&)
{
    return HuxPtr<Datum>();
}
