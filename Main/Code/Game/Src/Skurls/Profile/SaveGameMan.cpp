/*
 * Keeps the registered gamers and turns load and save requests into changes of m_state, the member
 * function that the next scheduled update runs. A request starts its chain at once when the state
 * is Update_Idle and otherwise only raises a waiting flag. RegisterGamer has to come first, since
 * RequestLoad ignores a gamer without an entry. Shutdown removes the gamers' data while SaveData
 * and ProgressTracking are still up, then closes both.
 */
#include "Skurls/Profile/SaveGameMan.h"

#include <algorithm>

#include "Skurls/Profile/SaveData.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_SaveGameMan = {
    0xEB67A34E, 0x59BE, 0x4B59, {0xAE, 0xD7, 0xEF, 0x6A, 0x7E, 0x00, 0x56, 0xF3}};

HUX_GAME_CLASS_RECORD(SaveGameMan, XServiceClass, Service)

namespace
{
constexpr float kStepInterval = 1.0f / 60.0f;
} // namespace

SaveGameMan::SaveGameMan() : PublishedService(GetStaticClass()), m_saver(HuxPlatform::Matron())
{
    // Virtual, but from a constructor it resolves to this class's Start even for a derived object;
    // the same holds for Shutdown in the destructor.
    Start();
}

SaveGameMan::~SaveGameMan()
{
    Shutdown();
}

void SaveGameMan::Start()
{
    ProgressTracking::Initialise();
}

void SaveGameMan::ReleaseHeldItem()
{
    m_releasedHeldItem = true;
}

void SaveGameMan::Shutdown()
{
    UnregisterAll();
    SaveData::Shutdown();
    ProgressTracking::Shutdown();
}

uint32_t SaveGameMan::GetUpdateFlags()
{
    return 3;
}

float SaveGameMan::UpdateEveryFrame(float)
{
    return 0.0f;
}

float SaveGameMan::UpdateScheduled(float)
{
    (this->*m_state)();
    return kStepInterval;
}

void SaveGameMan::RegisterGamer(const HuxPlatform::Gamer& gamer)
{
    // An empty gamer's code is 0: its progress would be kept for no one.
    if (!gamer.IsValid())
        return;
    SaveData::AddDefaultGamer(gamer.GetGamerCode());
    GamerEntry entry;
    entry.gamer = gamer;
    m_entries.PushBack(entry);
    SaveData::OnSiblingSelected(SaveData::GetDefaultSibling(gamer));
}

void SaveGameMan::RequestLoad(const HuxPlatform::Gamer& gamer, bool reload)
{
    GamerEntry* entry = FindEntry(gamer);
    if (entry == nullptr)
        return;
    // Counted before the check below, so a request that goes no further still counts.
    ++m_loads;
    if (SaveData::GetGamerCount() == 0)
        return;
    entry->loadRequested = 1;
    // One flag for the whole manager, unlike loadRequested: with several requests the last one
    // decides.
    m_reload = reload ? 1 : 0;
    // A chain in progress finishes first: cutting it short could write defaults over a file
    // not read yet, or lose a write.
    if (m_state == &SaveGameMan::Update_Idle)
        m_state = &SaveGameMan::Update_StartLoad;
    else
        m_loadWaiting = true;
}

void SaveGameMan::RequestSave()
{
    SaveGameMan* self = GetInstance();
    if (self == nullptr || SaveData::GetGamerCount() == 0)
        return;
    // However many saves are asked during one chain, they fold into the single waiting flag.
    if (self->m_state == &SaveGameMan::Update_Idle)
        self->StartSaveChain();
    else
        self->m_saveWaiting = true;
}

bool SaveGameMan::HasGamer(const HuxPlatform::Gamer& gamer) const
{
    return FindEntryByCode(gamer.GetGamerCode()) != nullptr;
}

bool SaveGameMan::HasLoadedGamer(const HuxPlatform::Gamer& gamer) const
{
    const uint64_t code = gamer.GetGamerCode();
    const GamerEntry* entry = FindEntryByCode(code);
    if (entry == nullptr || entry->loadRequested != 0)
        return false;
    // Compared together with m_loadGamer, so that one gamer's read does not make the others look
    // unloaded.
    const bool reading = m_state == &SaveGameMan::Update_WaitEnum || m_state == &SaveGameMan::Update_WaitLoad;
    return !(reading && m_loadGamer.GetGamerCode() == code);
}

const SaveGameMan::GamerEntry* SaveGameMan::FindEntryByCode(uint64_t code) const
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [code](const GamerEntry& e) { return e.gamer.GetGamerCode() == code; });
    return entry != m_entries.end() ? &*entry : nullptr;
}

SaveGameMan::GamerEntry* SaveGameMan::FindEntry(const HuxPlatform::Gamer& gamer)
{
    // The pointer returned goes into the list's own storage, so it must not be kept across a
    // change to the list. An empty list gives null here, and the loop then never runs.
    GamerEntry* entries = WritableEntries();
    for (uint32_t i = 0; i < m_entries.Size(); ++i)
    {
        if (entries[i].gamer == gamer)
            return &entries[i];
    }
    return nullptr;
}

bool SaveGameMan::MaySave(const HuxPlatform::Gamer& gamer) const
{
    for (const GamerEntry& entry : m_entries)
    {
        if (entry.gamer == gamer)
            return entry.maySave != 0;
    }
    return false;
}

void SaveGameMan::UnregisterAll()
{
    for (const GamerEntry& entry : m_entries)
        RemoveGamerData(entry.gamer);
    // Last, because the loop reads the gamers from this list.
    m_entries.Release();
}

void SaveGameMan::RemoveGamerData(const HuxPlatform::Gamer& gamer)
{
    // Mirrors RegisterGamer, which keeps nothing for an invalid gamer. The entry in m_entries is
    // not touched here.
    if (!gamer.IsValid())
        return;
    ProgressTracking::RemoveTracker(gamer);
    SaveData::RemoveGamer(gamer.GetGamerCode());
}
