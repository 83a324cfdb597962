#include "Skurls/Profile/SaveGameMan.h"

#include <atomic>

#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_SaveGameMan = {
    0xEB67A34E, 0x59BE, 0x4B59, {0xAE, 0xD7, 0xEF, 0x6A, 0x7E, 0x00, 0x56, 0xF3}};

HUX_GAME_CLASS_RECORD(SaveGameMan, XServiceClass, Service)

SaveGameMan::SaveGameMan() : PublishedService(GetStaticClass()) {}

namespace
{
std::atomic<uint32_t> s_saveRequests{0};
std::atomic<bool> s_busy{false};
}

void SaveGameMan::RequestSave()
{
    s_saveRequests.fetch_add(1, std::memory_order_relaxed);
}

uint32_t SaveGameMan::GetSaveRequestCount()
{
    return s_saveRequests.load(std::memory_order_relaxed);
}

bool SaveGameMan::IsBusy()
{
    return s_busy.load(std::memory_order_relaxed);
}

void SaveGameMan::SetBusy(bool busy)
{
    s_busy.store(busy, std::memory_order_relaxed);
}

void SaveGameMan::ReleaseGuiItem()
{
    m_releasedGuiItem = true;
}

void SaveGameMan::LoadGamer(const HuxPlatform::Gamer& gamer)
{
    // An empty gamer's code is 0: its progress would be kept for no one.
    if (!gamer.IsValid())
        return;
    const uint64_t code = gamer.GetGamerCode();
    if (SaveData::FindMainData(code) == nullptr)
        SaveData::AddDefaultGamer(code);
    std::vector<uint8_t> image;
    // A stored image that does not read leaves the defaults in place.
    if (Platform::ReadStoredSave(code, &image))
        SaveData::LoadMainFile(code, image);
    ++m_loads;
    LoadCareer(gamer);
}

void SaveGameMan::TrackGamer(const HuxPlatform::Gamer& gamer, uint32_t value)
{
    if (!gamer.IsValid())
        return;
    for (const TrackedGamer& tracked : m_tracked)
    {
        if (tracked.gamerCode == gamer.GetGamerCode())
            return;
    }
    m_tracked.push_back({gamer.GetGamerCode(), value});
}

uint32_t SaveGameMan::GetTrackedValue(uint64_t gamerCode) const
{
    for (const TrackedGamer& tracked : m_tracked)
    {
        if (tracked.gamerCode == gamerCode)
            return tracked.value;
    }
    return 0;
}
