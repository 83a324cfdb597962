// The audio manager's Studio banks: the 64 counted slots, filled from the highest free one down.
#include "XSound/XAudioManager.h"

#include "XBase/HuxClock.h"
#include "XSound/XAudioPaths.h"

namespace
{
// The wait between two looks at a bank whose sample data is still loading.
constexpr uint32_t kSampleLoadPollMs = 15;
// Bank::GetEventList is asked for at most this many events, and a path for this many bytes.
constexpr int32_t kMostListedEvents = 256;
constexpr int32_t kEventPathBytes = 512;

bool ListHas(const std::vector<XString>& names, const XString& name)
{
    for (const XString& candidate : names)
        if (candidate == name)
            return true;
    return false;
}
} // namespace

std::vector<XString> XAudioManager::ExpandNames(const char* names) const
{
    std::vector<XString> list;
    if (m_nameListCallback != nullptr)
        m_nameListCallback(names != nullptr ? names : "", list);
    else if (names != nullptr)
        list.emplace_back(names);
    return list;
}

int32_t XAudioManager::FindBankSlot(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (uint32_t i = 0; i < kXAudioBankSlots; ++i)
        if (m_banks[i].loaded != 0 && m_banks[i].name == name)
            return static_cast<int32_t>(i);
    return -1;
}

uint32_t XAudioManager::GetBankCount(const char* name) const
{
    const int32_t slot = FindBankSlot(name);
    return slot >= 0 ? m_banks[slot].count : 0;
}

HRESULT XAudioManager::LoadBanks(const char* names)
{
    for (const XString& name : ExpandNames(names))
    {
        const HRESULT hr = LoadOneBank(name);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT XAudioManager::LoadOneBank(const XString& name)
{
    const int32_t loaded = FindBankSlot(name);
    if (loaded >= 0)
    {
        ++m_banks[loaded].count;
        return S_OK;
    }
    // Names come from data lists and are joined to the bank directory.
    if (!XAudioIsSafeBankName(name))
        return E_INVALIDARG;
    int32_t free = -1;
    for (int32_t i = static_cast<int32_t>(kXAudioBankSlots) - 1; i >= 0 && free < 0; --i)
        if (m_banks[i].loaded == 0)
            free = i;
    if (free < 0 || !m_system)
        return E_FAIL;

    XAudioBankSlot& slot = m_banks[free];
    AudioBank bank;
    if (m_system.LoadBankFile(m_bankDirectory + name, 0, &bank) != kAudio_Ok)
        return E_FAIL;
    AudioResult last = bank.LoadSampleData();
    int32_t state = kAudioLoading_Error;
    if (last == kAudio_Ok)
    {
        do
        {
            if (m_bankLoadCallback != nullptr)
                m_bankLoadCallback(last);
            HuxSleep(kSampleLoadPollMs);
            last = bank.GetLoadingState(&state);
        } while (last == kAudio_Ok && state == kAudioLoading_Loading);
    }
    // A bank whose sample data could not load is given back rather than counted as loaded.
    if (last != kAudio_Ok || state == kAudioLoading_Error)
    {
        bank.Unload();
        return E_FAIL;
    }
    slot.name = name;
    slot.bank = bank;
    slot.loaded = 1;
    ++slot.count;
    bank.SetUserData(&slot.loaded);
    return S_OK;
}

void XAudioManager::EmptyBankSlot(XAudioBankSlot& slot)
{
    slot.bank.UnloadSampleData();
    slot.bank.Unload();
    slot.loaded = 0;
    slot.bank = AudioBank();
    slot.count = 0;
}

HRESULT XAudioManager::UnloadBanks(const char* names)
{
    HRESULT result = S_OK;
    for (const XString& name : ExpandNames(names))
    {
        const int32_t index = FindBankSlot(name);
        if (index < 0)
        {
            result = E_FAIL;
            continue;
        }
        XAudioBankSlot& slot = m_banks[index];
        if (--slot.count == 0)
            EmptyBankSlot(slot);
    }
    return result;
}

HRESULT XAudioManager::ForceUnloadBanks(const char* names)
{
    HRESULT result = S_OK;
    for (const XString& name : ExpandNames(names))
    {
        const int32_t index = FindBankSlot(name);
        if (index < 0)
            result = E_FAIL;
        else
            EmptyBankSlot(m_banks[index]);
    }
    return result;
}

bool XAudioManager::AreBanksLoaded(const char* names)
{
    for (const XString& name : ExpandNames(names))
        if (FindBankSlot(name) >= 0)
            return true;
    return false;
}

HRESULT XAudioManager::UnloadAllBanks()
{
    for (XAudioBankSlot& slot : m_banks)
        if (slot.loaded != 0)
            EmptyBankSlot(slot);
    return S_OK;
}

// A slot keeps its bank's name after the unload until another bank takes it, so these count and
// list named slots: the banks loaded now and those unloaded from slots not yet reused.
// AreBanksLoaded tells what is loaded now.
uint32_t XAudioManager::GetLoadedBankCount()
{
    uint32_t count = 0;
    for (const XAudioBankSlot& slot : m_banks)
        if (!slot.name.IsEmpty())
            ++count;
    return count;
}

void XAudioManager::GetLoadedBankNames(std::vector<XString>& list)
{
    for (const XAudioBankSlot& slot : m_banks)
        if (!slot.name.IsEmpty())
            list.push_back(slot.name);
}

uint32_t XAudioManager::GetEventCount(const char* names)
{
    const std::vector<XString> list = ExpandNames(names);
    uint32_t total = 0;
    for (const XAudioBankSlot& slot : m_banks)
    {
        int32_t count = 0;
        if (slot.loaded != 0 && ListHas(list, slot.name) && slot.bank.GetEventCount(&count) == kAudio_Ok &&
            count > 0)
            total += static_cast<uint32_t>(count);
    }
    return total;
}

HRESULT XAudioManager::GetEventPath(const char* bankName, int32_t index, XString& path)
{
    path = "";
    const int32_t slot = FindBankSlot(bankName);
    if (slot < 0)
        return E_FAIL;
    AudioEventDesc events[kMostListedEvents];
    int32_t count = 0;
    if (m_banks[slot].bank.GetEventList(events, kMostListedEvents, &count) != kAudio_Ok || index < 0 ||
        index >= count)
        return E_FAIL;
    char buffer[kEventPathBytes];
    int32_t retrieved = 0;
    if (events[index].GetPath(buffer, kEventPathBytes, &retrieved) != kAudio_Ok)
        return E_FAIL;
    path = buffer;
    return S_OK;
}
