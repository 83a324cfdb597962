#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveDataLock.h"

#include <cstring>
#include <map>
#include <mutex>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XTextStream.h"

using HuxScript::Datum;

namespace
{
struct Store
{
    std::recursive_mutex lock;
    std::map<uint64_t, HuxPtr<Datum>> mainData;
    // Pad layouts by gamer code, kept for the rest of the run once set or read.
    std::map<uint64_t, uint32_t> padLayouts;
    // Gamers whose save data changed since it was installed.
    std::map<uint64_t, bool> changed;
};

constexpr const char* kPadLayoutKey = "UserPadLayout";

// Never destroyed: the datum pool may be gone before static destructors run, and a datum must
// not be released into it then.
Store& GetStore()
{
    static Store* store = new Store;
    return *store;
}

HuxPtr<Datum> FindMainLocked(Store& store, uint64_t gamerCode)
{
    auto found = store.mainData.find(gamerCode);
    return found != store.mainData.end() ? found->second : HuxPtr<Datum>();
}

} // namespace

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

std::recursive_mutex& SaveDataLock()
{
    return GetStore().lock;
}

HuxPtr<Datum> SaveData::GetMainData(uint64_t gamerCode)
{
    Store& store = GetStore();
    std::lock_guard<std::recursive_mutex> hold(store.lock);
    return FindMainLocked(store, gamerCode);
}

void SaveData::SetMainData(uint64_t gamerCode, Datum* mainData)
{
    Store& store = GetStore();
    std::lock_guard<std::recursive_mutex> hold(store.lock);
    if (mainData == nullptr)
    {
        store.mainData.erase(gamerCode);
        store.changed.erase(gamerCode);
        return;
    }
    store.changed.erase(gamerCode);
    mainData->SetName("MainData");
    store.mainData[gamerCode] = HuxPtr<Datum>(mainData);
}

XString SaveData::WriteMainDataText(uint64_t gamerCode)
{
    HuxPtr<Datum> mainData = GetMainData(gamerCode);
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    if (!mainData || !stream)
        return XString();
    {
        Store& store = GetStore();
        std::lock_guard<std::recursive_mutex> hold(store.lock);
        XTextStream text(stream);
        mainData->Save(text);
    }
    // The stream's bytes past its size are zero, so its block reads as one terminated text.
    return stream->GetSize() > 0 ? XString(reinterpret_cast<const char*>(stream->GetData())) : XString();
}

HRESULT SaveData::ReadMainDataText(uint64_t gamerCode, const char* text)
{
    if (text == nullptr)
        return E_FAIL;
    HuxPtr<Datum> read = Datum::Load("MainData", text, text + std::strlen(text));
    if (!read)
        return E_FAIL;
    // The loader answers the statement itself or a root holding it.
    Datum* mainData = std::strcmp(read->GetNameText(), "MainData") == 0 ? read.Get() : SaveDataChild(read.Get(), "MainData");
    if (mainData == nullptr)
        return E_FAIL;
    SetMainData(gamerCode, mainData);
    return S_OK;
}

void SaveData::Clear()
{
    Store& store = GetStore();
    std::lock_guard<std::recursive_mutex> hold(store.lock);
    store.mainData.clear();
    store.changed.clear();
}

HuxPtr<Datum> SaveData::FindCriterionDatum(uint64_t gamerCode, const char* groupName, const char* ownerName,
                                           const char* saveName)
{
    Store& store = GetStore();
    std::lock_guard<std::recursive_mutex> hold(store.lock);
    HuxPtr<Datum> mainData = FindMainLocked(store, gamerCode);
    Datum* owner = SaveDataChild(SaveDataChild(mainData.Get(), groupName), ownerName);
    return HuxPtr<Datum>(SaveDataChild(owner, saveName));
}

HRESULT SaveData::StoreCriterionDatum(uint64_t gamerCode, const char* groupName, const char* ownerName,
                                      Datum* datum)
{
    if (datum == nullptr || groupName == nullptr || ownerName == nullptr)
        return E_FAIL;
    Store& store = GetStore();
    std::lock_guard<std::recursive_mutex> hold(store.lock);
    HuxPtr<Datum> mainData = FindMainLocked(store, gamerCode);
    if (!mainData)
        return E_FAIL;
    Datum* owner = SaveDataChildMade(SaveDataChildMade(mainData.Get(), groupName), ownerName);
    if (Datum* old = SaveDataChild(owner, datum->GetNameText()))
        owner->ReplaceChild(old, datum);
    else
        owner->AddChild(datum);
    return S_OK;
}

HRESULT SaveData::GetUserPadLayout(uint64_t gamerCode, uint32_t* layout)
{
    Store& store = GetStore();
    std::lock_guard<std::recursive_mutex> hold(store.lock);
    auto cached = store.padLayouts.find(gamerCode);
    if (cached != store.padLayouts.end())
    {
        *layout = cached->second;
        return S_OK;
    }
    const Datum* stored = SaveDataChild(FindMainLocked(store, gamerCode).Get(), kPadLayoutKey);
    if (stored == nullptr)
        return E_FAIL;
    uint32_t value = 0;
    if (FAILED(HuxScript::ToNumber(stored, &value)))
        value = 0;
    store.padLayouts[gamerCode] = value;
    *layout = value;
    return E_FAIL;
}

HRESULT SaveData::ReplaceMainDataEntry(uint64_t gamerCode, Datum* entry)
{
    Store& store = GetStore();
    std::lock_guard<std::recursive_mutex> hold(store.lock);
    HuxPtr<Datum> mainData = FindMainLocked(store, gamerCode);
    if (!mainData || entry == nullptr)
        return E_FAIL;
    while (Datum* old = SaveDataChild(mainData.Get(), entry->GetNameText()))
        mainData->RemoveChild(old);
    mainData->AddChild(entry);
    store.changed[gamerCode] = true;
    return S_OK;
}

bool SaveData::IsChanged(uint64_t gamerCode)
{
    Store& store = GetStore();
    std::lock_guard<std::recursive_mutex> hold(store.lock);
    const auto found = store.changed.find(gamerCode);
    return found != store.changed.end() && found->second;
}

void SaveData::ClearChanged(uint64_t gamerCode)
{
    Store& store = GetStore();
    std::lock_guard<std::recursive_mutex> hold(store.lock);
    store.changed.erase(gamerCode);
}

HRESULT SaveData::SetUserPadLayout(uint64_t gamerCode, uint32_t layout)
{
    Store& store = GetStore();
    std::lock_guard<std::recursive_mutex> hold(store.lock);
    store.padLayouts[gamerCode] = layout;
    HuxPtr<Datum> mainData = FindMainLocked(store, gamerCode);
    if (!mainData)
        return E_FAIL;
    if (SaveDataChild(mainData.Get(), kPadLayoutKey) != nullptr)
        return HuxScript::SetNumber(mainData.Get(), kPadLayoutKey, layout);
    HuxScript::AddNumber(mainData.Get(), kPadLayoutKey, layout);
    return E_FAIL;
}

GamerSibling SaveData::GetGamerSibling(const HuxPlatform::Gamer& gamer)
{
    return gamer.IsValid() ? GamerSibling(gamer, 0) : GamerSibling();
}

HuxPtr<Datum> SaveData::GetSiblingBinder(const GamerSibling&)
{
    return HuxPtr<Datum>();
}
