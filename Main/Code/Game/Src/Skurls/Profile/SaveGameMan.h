// SaveGameMan: moves each signed-in gamer's "MainData" between the save data and the platform
// storage. The front end registers the chosen gamer and asks for its load (the defaults are
// written when the gamer has no file yet); whoever changes save data asks for a save, which
// writes every gamer whose data changed. The work runs as one step of a small state machine per
// scheduled update. A request made while a chain runs waits for the chain's end, so a save asked
// during a load never writes the defaults over a file not read yet. A gamer whose stored file
// cannot be used plays on the defaults and is not written for the rest of the run, so the file
// stays as it was; a failed write is tried again by the next request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Skurls/Online/PlatformFiles.h"
#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/XtsVector.h"

extern const CLSID CLSID_SaveGameMan;

class SaveGameMan : public PublishedService<SaveGameMan>
{
public:
    SaveGameMan();
    static HuxClass* GetStaticClass();

    float UpdateScheduled(float time) override;
    float UpdateEveryFrame(float time) override;
    uint32_t GetUpdateFlags() override;

    virtual void Start();
    // The service never holds a GUI item; kept so the flow can let go of one at exit.
    virtual void ReleaseHeldItem();
    virtual void Shutdown();
    bool HasReleasedHeldItem() const { return m_releasedHeldItem; }

    // ---- gamers ----
    // The gamer's defaults go into the save data (dirty) and the gamer gets an entry.
    void RegisterGamer(const HuxPlatform::Gamer& gamer);
    // Marks the gamer's entry for a load; reload also reloads the progress services at the end.
    void RequestLoad(const HuxPlatform::Gamer& gamer, bool reload);
    bool IsIdle() const { return m_state == &SaveGameMan::Update_Idle && !m_saveWaiting && !m_loadWaiting; }
    // A save asked while a chain ran, started when that chain ends.
    bool IsSaveWaiting() const { return m_saveWaiting; }
    bool HasGamer(const HuxPlatform::Gamer& gamer) const;
    // The gamer has an entry and no load of it is asked or under way: what the save data holds
    // for it is what its stored file gave (or the defaults, when it has none).
    bool HasLoadedGamer(const HuxPlatform::Gamer& gamer) const;
    void UnregisterAll();
    static void RemoveGamerData(const HuxPlatform::Gamer& gamer);

    // Asks the instance to write every changed gamer; nothing without one.
    static void RequestSave();

    uint32_t GetGamerCount() const { return m_entries.Size(); }
    // Loads asked for a registered gamer since the service was made.
    uint32_t GetLoadCount() const { return m_loads; }
    // The entry's may-save flag; false for a gamer without one.
    bool MaySave(const HuxPlatform::Gamer& gamer) const;
    // The name of the current state, for traces ("Idle", "WaitEnum", ...).
    const char* GetStateName() const;

    // What a loaded "MainData" sets in the services, in order; public so its order can be checked.
    void ApplyMainData(const char* name);
    static void ReloadProgressServices(const HuxPlatform::Gamer& gamer);

    // The load chain's progress steps at once, for a gamer whose save data is in: the progress
    // services reloaded and the gamer's progress-lock tracker made.
    static void LoadCareer(const HuxPlatform::Gamer& gamer);
    // The save chain's progress steps at once: the criteria pass, then the milestones', each
    // bounded, then the changed progress stored in the save data; false when a pass did not end.
    static bool StoreCareer();
    void RefreshUsers(const HuxPlatform::Gamer& gamer);

    static constexpr uint32_t kMaxSchemesPerUser = 20;
    static constexpr uint32_t kMaxUsers = 12;

protected:
    ~SaveGameMan() override;

private:
    struct GamerEntry
    {
        HuxPlatform::Gamer gamer;
        HuxPlatform::FileEnum files;
        uint8_t maySave = 1;
        uint8_t loadRequested = 0;
    };
    using State = void (SaveGameMan::*)();

    void Update_Idle();
    void Update_WaitCriteria();
    void Update_WaitMilestones();
    void Update_QueueSave();
    void Update_WaitSave();
    void Update_StartLoad();
    void Update_WaitEnum();
    void Update_WaitLoad();

    void StartSaveChain();
    static void StoreProgress();
    bool QueueMainData(GamerEntry& entry);
    void QueueFile(GamerEntry& entry, const char* name, const std::vector<uint8_t>& data, const XString& title,
                   const XString& subTitle, const XString& desc);
    GamerEntry* FindEntry(const HuxPlatform::Gamer& gamer);
    // The entry of the gamer with that code; null when there is none.
    const GamerEntry* FindEntryByCode(uint64_t code) const;
    // The entries, writable; null while there are none.
    GamerEntry* WritableEntries() { return m_entries.MakeExclusive(); }
    // The stored file is not to be replaced this run: one error line, may-save cleared.
    void KeepStoredFile(GamerEntry* entry, const char* why, uint32_t status);

    State m_state = &SaveGameMan::Update_Idle;
    HuxPlatform::FileLoad m_loader;
    HuxPlatform::FileSave m_saver;
    // Shared with nobody today; every change first makes the list this manager's own.
    XtsVector<GamerEntry> m_entries;
    HuxPlatform::Gamer m_loadGamer;
    HuxPlatform::Gamer m_saveGamer;
    uint8_t m_reload = 0;
    // The content hash of the image being written: it becomes the clean mark only once that
    // write succeeds, so a change made while it is on its way still reads dirty.
    XString m_saveHash;
    // Requests made while a chain ran, started when it ends.
    bool m_saveWaiting = false;
    bool m_loadWaiting = false;
    // Gamers written (or tried) in this chain: not queued again until the next request, so a
    // gamer whose data keeps changing cannot hold the chain open.
    std::vector<uint64_t> m_triedThisChain;
    uint32_t m_loads = 0;
    bool m_releasedHeldItem = false;
};
