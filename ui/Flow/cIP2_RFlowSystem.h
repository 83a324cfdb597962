// cIP2_RFlowSystem: the menu flow of the 2-D interface. The UI start-up initialises it with the
// flow file: its items become templates, the exception list is built, the three dialog request
// records are made and the flow navigates from the start item to its first screen. The 2D
// system steps and renders it once a frame; a thread of its own parses registered scene files
// ahead of use. The newest live one is current; the process has one once it is initialised. It
// also owns the front end's music slots and answers, from the sound-bank table, which bank files
// hold an event folder and the kit path of a sound name.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "XBase/HuxPublished.h"
#include "XBase/XString.h"
#include "XBase/XUID.h"
#include "host/DataPage.h"
#include "ui/Flow/cIP2_FrontEndMusic.h"
#include "ui/Flow/cIP2_RFlowNavigation.h"
#include "ui/Flow/cIP2_RFlowTracker.h"
#include "ui/Flow/cIP2_SoundBankTable.h"

class cIP2_2DP;
class cIP2_2DScene;
class cIP2_RFlowBase;
class cIP2_RFlowException;
class cIP2_RFlowScene;
class cIP2_RFlowStart;

// A request for one of the three system dialogs.
struct cIP2_DialogRequest
{
    uint32_t id = 0;
    uint8_t inUse = 0;
    std::string title;
    std::string message;
    std::string labels[3];
    uint8_t options[3] = {};
    uint8_t option = 0;
    uint32_t value = 0;
    uint32_t answer = 0;
    cIP2_2DScene* scene = nullptr;
    // The requester's data page, when it gave one; its "DialogCode" and "Pri" fields are read
    // into the two numbers.
    HuxPlatform::DataPage page;
    int32_t dialogCode = -1;
    int32_t priority = -1;
    uint8_t shown = 0;

    // Everything cleared (the page let go) but the id.
    void Reset();
};

class cIP2_RFlowSystem : public HuxPublished<cIP2_RFlowSystem>
{
public:
    static constexpr uint32_t kTemplatePool = 4098;
    static constexpr uint32_t kTemplateTable = 4096;
    static constexpr uint32_t kDialogCount = 3;

    cIP2_RFlowSystem();
    virtual ~cIP2_RFlowSystem();

    // The flow, or null before it is initialised.
    static cIP2_RFlowSystem* GetInstance();
    // The current flow (the process's own made first when none lives) reads the flow file;
    // false when it cannot be read.
    static bool Initialise(const char* flowPath);

    // Initialises from the flow file: false (the system left uninitialised) for no path, a pool
    // that cannot be set up or a file that cannot be read.
    virtual bool Load(const char* flowPath);
    // Back to the constructed state; waits for a preload that runs.
    void Reset();
    bool IsInitialised() const { return m_bInitialised; }
    // Every shown scene lays out again (the screen changed size).
    void RefreshAllScenes();

    bool Update(bool suspend, float frameStep, double time);
    bool Render(bool suspend, float timeStep);

    const XString& GetFlowPath() const { return m_flowPath; }

    // The flow scene on screen: the one set, else the top active scene that is not a system
    // menu. Items of any other scene cannot take the focus.
    cIP2_RFlowBase* GetCurrentScene() const;
    void SetCurrentScene(cIP2_RFlowBase* scene) { m_pCurrentScene = scene; }
    // The copy of a flow scene shown behind the current one: the one set (the match's overlay),
    // else the navigation's active background scene (null: none); its items take the focus as
    // the current scene's do.
    cIP2_RFlowBase* GetBackgroundScene() const;
    void SetBackgroundScene(cIP2_RFlowBase* scene) { m_pBackgroundScene = scene; }
    cIP2_2DScene* GetCurrentScene2D() const;
    // Whether the 2D scene is the one the flow has on top (the current scene's).
    bool IsTopScene(const cIP2_2DScene* scene) const;
    // A transition under way: an entry leaving this frame, a shown scene still loading or a
    // dialog asked for. The screens that animate on their own hold still meanwhile.
    bool IsBusy() const;
    // The same for the running flow; no flow (none made yet, or gone) is never busy.
    static bool IsRunningFlowBusy();
    cIP2_2DScene* GetCurrentSystemScene2D() const;
    cIP2_RFlowScene* GetTopActiveScene(bool focusDisabled) const { return m_navigation.GetTopActiveScene(focusDisabled); }
    // The flow scene that takes pad and key input and moves the focus: the one set, else the top
    // active scene that takes focus, a system menu (an exception's screen) included.
    cIP2_RFlowBase* GetInputScene() const;
    // Set for the frame in which an exception screen was raised: only system menus take the
    // focus then.
    bool IsExceptionRaised() const { return m_bExceptionRaised; }
    void SetExceptionRaised(bool raised) { m_bExceptionRaised = raised; }
    bool IsLoadingScreenShown() const { return m_navigation.IsLoadingScreenShown(); }
    bool IsSystemDialogAllowed() const { return m_bAllowSystemDialog; }
    void SetSystemDialogAllowed(bool on) { m_bAllowSystemDialog = on; }
    uint8_t m_ScreenFlag = 0;

    // A 2D scene about to go: every template and flow item in play lets go of what it holds of
    // it.
    void ForgetScene(const cIP2_2DScene* scene);

    // ---- templates ----
    // The template at the id's index when it is in use (the type half is not compared).
    virtual cIP2_RFlowBase* FindFlowItem(uint32_t id) const;
    // A new template of the id's class at its index; null (logged for an unknown type) when the
    // id has a zero half, the index is taken or 4096 or more.
    cIP2_RFlowBase* CreateFlowItem(uint32_t id);
    // Reads the flow file into templates; false (logged) when it cannot be read or is too new.
    bool LoadFlowFile(const char* path);
    cIP2_RFlowStart* GetStartItem() const { return m_pStart; }
    void SetStartItem(cIP2_RFlowStart* start) { m_pStart = start; }
    const std::vector<cIP2_RFlowException*>& GetExceptions() const { return m_exceptions; }

    // ---- navigation (the answers of the navigation state) ----
    cIP2_RFlowNavigation& GetNavigation() { return m_navigation; }
    const cIP2_RFlowNavigation& GetNavigation() const { return m_navigation; }
    // The flow scene on screen for the match's overlay copies.
    virtual cIP2_RFlowBase* FindCurrentScene() const;
    // Shows the target, from the trigger item, with the data; answers the flow item in play.
    virtual cIP2_RFlowBase* Navigate(cIP2_RFlowBase* target, cIP2_2DP* trigger, uint32_t data);
    virtual void DeleteAllNonSystem() { m_navigation.DeleteAllNonSystem(); }
    // The shown flow item a back navigation returns to: the one below a dialog or a system
    // menu (the second-highest active scene), else the one below the top; null for none.
    virtual cIP2_RFlowBase* FindReturnScene(bool dialog, bool systemMenu) const;
    // Every shown scene that is not a system dialog stops being active.
    virtual void DeactivateNonSystemScenes();
    virtual void ClearTrackerFrameEvents() { m_tracker.ClearFrameEvents(); }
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
    // The next-data override when both its halves are set (left for its setter to clear), else
    // the data given.
    uint32_t ChooseData(uint32_t data) const;

    // ---- dialog requests ----
    // The first free record of the three, filled; its id, or 0 (not initialised, no title or
    // message, or all three taken). A data page, when given, is held by the record.
    uint32_t RequestDialog(uint32_t value, const char* title, const char* message, const char* label1,
                           const char* label2, const char* label3, uint8_t option, uint32_t optionWord,
                           const HuxPlatform::DataPage* page = nullptr);
    cIP2_DialogRequest* GetDialogRequest(uint32_t id);
    bool CloseDialog(uint32_t id);
    bool CloseDialogByCode(int32_t code);
    void CloseAllDialogs();
    void ResetDialogRequests();
    bool IsAnyDialogRequested() const;

    // ---- preloading ----
    void RegisterScenePreload(const cIP2_RFlowScene* scene);
    bool ParseScene(const std::string& path);
    // The parsed document of the path, or null (none yet, or none registered).
    const rapidjson::Document* GetPreloadedDocument(const std::string& path) const;
    void StartPreload();
    // Waits for a preload that runs.
    void WaitForPreload();
    bool IsPreloadComplete() const { return m_bPreloadComplete.load(std::memory_order_acquire); }

    // ---- pointer trackers ----
    cIP2_RFlowTracker& GetTracker() { return m_tracker; }
    static float GetTapRadiusSquared() { return 1225.0f; }

    // ---- front-end music and the sound-bank table ----
    cIP2_FrontEndMusic& GetMusic() { return m_music; }
    static void BuildSoundBankTable() { cIP2_SoundBankTable::Build(); }
    static HRESULT FindSoundBanks(const char* folder, std::vector<XString>& banks)
    {
        return cIP2_SoundBankTable::FindSoundBanks(folder, banks);
    }
    static HRESULT FormatEventPath(const char* name, XString& path)
    {
        return cIP2_SoundBankTable::FormatEventPath(name, path);
    }

private:
    class PreloadTask;
    struct Preload
    {
        ~Preload() { delete document.load(); }
        std::atomic<rapidjson::Document*> document{nullptr};
        std::vector<char> bytes;
        bool hasBytes = false;
    };

    void BuildExceptionList();
    void ClearTemplates();
    void RunPreload();
    cIP2_DialogRequest* RecordOf(uint32_t id);

    bool m_bInitialised = false;
    bool m_bExceptionRaised = false;
    bool m_bAllowSystemDialog = true;
    std::atomic<bool> m_bPreloadComplete{true};
    XString m_flowPath;
    XUID m_templateIds;
    std::vector<std::unique_ptr<cIP2_RFlowBase>> m_templates;
    cIP2_RFlowStart* m_pStart = nullptr;
    std::vector<cIP2_RFlowException*> m_exceptions;
    cIP2_RFlowNavigation m_navigation;
    cIP2_RFlowTracker m_tracker;
    cIP2_FrontEndMusic m_music;
    cIP2_DialogRequest m_dialogs[kDialogCount];
    std::map<std::string, std::unique_ptr<Preload>> m_preloads;
    std::unique_ptr<PreloadTask> m_preloadThread;
    cIP2_RFlowBase* m_pCurrentScene = nullptr;
    cIP2_RFlowBase* m_pBackgroundScene = nullptr;
    uint32_t m_pendingDataID = 0;
};
