// cIP2_RFlowSystem: the menu flow of the 2-D interface: the scenes of the flow file, the links
// between them and the screen each shows. The UI start-up initialises it from the flow file;
// the application tells it when the screen changes size, so the shown screens lay out again.
// The newest live one is current; the process has one once it is initialised. Until the flows
// are built it remembers the file and shows no screen. It also owns the audio mappings the
// sound resource service installs in the audio manager: a sound group's bank files and an
// event name's kit path.
#pragma once

#include <vector>

#include "XBase/HuxPublished.h"
#include "XBase/XString.h"

class cIP2_2DP;
class cIP2_RFlowBase;

class cIP2_RFlowSystem : public HuxPublished<cIP2_RFlowSystem>
{
public:
    cIP2_RFlowSystem() = default;
    virtual ~cIP2_RFlowSystem() = default;

    // The flow, or null before it is initialised.
    static cIP2_RFlowSystem* GetInstance();
    // The current flow (the process's own made first when none lives) reads the flow file;
    // false when it cannot be read.
    static bool Initialise(const char* flowPath);

    // Reads the flow file; false when it cannot be read.
    virtual bool Load(const char* flowPath);
    // The screen is now width x height pixels.
    virtual void OnScreenResized(float width, float height);

    const XString& GetFlowPath() const { return m_flowPath; }

    // The flow scene on screen (null: none). Items of any other scene cannot take the focus.
    cIP2_RFlowBase* GetCurrentScene() const { return m_pCurrentScene; }
    void SetCurrentScene(cIP2_RFlowBase* scene) { m_pCurrentScene = scene; }
    // The copy of a flow scene shown behind the current one, as the match's overlay (null:
    // none); its items take the focus as the current scene's do.
    cIP2_RFlowBase* GetBackgroundScene() const { return m_pBackgroundScene; }
    void SetBackgroundScene(cIP2_RFlowBase* scene) { m_pBackgroundScene = scene; }
    // Set for the frame in which an exception screen was raised: only system menus take the
    // focus then.
    bool IsExceptionRaised() const { return m_bExceptionRaised; }
    void SetExceptionRaised(bool raised) { m_bExceptionRaised = raised; }

    // ---- what an item's flow exit asks of the flow ----
    // The flow template of that ID (null: none).
    virtual cIP2_RFlowBase* FindFlowItem(uint32_t id) const { return (void)id, nullptr; }
    // The flow scene on screen for the match's overlay copies.
    virtual cIP2_RFlowBase* FindCurrentScene() const { return m_pCurrentScene; }
    // Shows the target, from the trigger item, with the data; answers the flow item made.
    virtual cIP2_RFlowBase* Navigate(cIP2_RFlowBase* target, cIP2_2DP* trigger, uint32_t data)
    {
        return (void)trigger, (void)data, target;
    }
    virtual void DeleteAllNonSystem() {}
    // The shown flow item a back navigation returns to: the one below a dialog, or below a
    // system menu (or not); null for none.
    virtual cIP2_RFlowBase* FindReturnScene(bool dialog, bool systemMenu) const
    {
        return (void)dialog, (void)systemMenu, nullptr;
    }
    // Every shown scene that is not a system dialog stops being active.
    virtual void DeactivateNonSystemScenes() {}
    virtual void ClearTrackerFrameEvents() {}
    // A data ID waiting for the next screen: true with it, the wait over.
    bool TakePendingDataID(uint32_t* id)
    {
        if (m_pendingDataID == 0)
            return false;
        *id = m_pendingDataID;
        m_pendingDataID = 0;
        return true;
    }
    void SetPendingDataID(uint32_t id) { m_pendingDataID = id; }

    // ---- audio mappings ----
    // The bank files of a sound group: its one bank "<group>.bank".
    static void GetSoundGroupBanks(const char* group, std::vector<XString>& banks);
    // "event:/" and the event name without its first path component ("Skurls/HUD/Tick" gives
    // "event:/HUD/Tick"); a name of one component keeps it whole.
    static void GetSoundEventPath(const char* name, XString& path);
    // Readies the sound-group table: every group maps to its own bank, so there is nothing to read.
    static void PrepareSoundGroups() {}

private:
    XString m_flowPath;
    cIP2_RFlowBase* m_pCurrentScene = nullptr;
    cIP2_RFlowBase* m_pBackgroundScene = nullptr;
    uint32_t m_pendingDataID = 0;
    bool m_bExceptionRaised = false;
};
