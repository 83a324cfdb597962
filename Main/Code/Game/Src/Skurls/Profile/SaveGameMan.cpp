#include "Skurls/Profile/SaveGameMan.h"

#include <atomic>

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
