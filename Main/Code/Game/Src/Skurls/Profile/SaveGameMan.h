// SaveGameMan: the save manager: it loads and saves the signed-in players' save data and holds
// the GUI item that shows a save in progress. The game flow makes it at boot under the task
// manager's root and has it let go of that item at exit, while the GUI still exists. Until the
// saves are built it holds no item and saves nothing.
#pragma once

#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_SaveGameMan;

class SaveGameMan : public PublishedService<SaveGameMan>
{
public:
    SaveGameMan();
    static HuxClass* GetStaticClass();

    // Lets go of the GUI item it holds (none yet).
    void ReleaseGuiItem();
    bool HasReleasedGuiItem() const { return m_releasedGuiItem; }

    // The career steps once the primary user's save data is in: the reward marks, the
    // milestones and their criteria, the preparation of the gamer's criteria set, and the
    // gamer's progress-lock tracker.
    static void LoadCareer(const HuxPlatform::Gamer& gamer);
    // The career steps before a save: the criteria finish a pass, then the milestones, then
    // milestone progress and the changed criteria are stored in the save data. Each pass is
    // bounded; false when one did not finish.
    static bool StoreCareer();

    // Asks for the changed save data to be written; until the saves are built the requests
    // are only counted.
    static void RequestSave();
    static uint32_t GetSaveRequestCount();
    // Whether a save chain runs now, when a screen that can wait puts its request off. Until the
    // saves are built no chain runs of itself; SetBusy stands for one's start and end.
    static bool IsBusy();
    static void SetBusy(bool busy);

protected:
    ~SaveGameMan() override = default;

private:
    bool m_releasedGuiItem = false;
};
