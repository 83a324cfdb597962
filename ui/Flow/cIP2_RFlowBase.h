// cIP2_RFlowBase: the base of the menu flow's items (scenes, questions, exceptions and the start
// item): its id (type number and index in the flow), its flags, the links that leave it, the
// flow data handed from item to item and the 2D item whose action led to it. The flow system
// keeps the items read from the flow file as templates and shows clones of them. A flow scene's
// 2D scene points back at it, and its flow data is the data context bindings fall back to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "XBase/XUID.h"
#include "ui/Flow/cIP2_RFlowLink.h"

class cIP2_2DP;
class cIP2_2DScene;

// A scene's callback: told the scene's root item and a message (4: the scene is entered again
// on a way back).
typedef uint32_t (*cIP2_SceneCallbackFunc)(cIP2_2DP* root, uint32_t message);

class cIP2_RFlowBase
{
public:
    // The step codes.
    static constexpr int32_t kStep_Keep = 1;
    static constexpr int32_t kStep_Remove = 2;
    static constexpr int32_t kStep_Error = 3;
    static constexpr int32_t kStep_Idle = 6;
    static constexpr int32_t kStep_DeleteNow = 7;
    static constexpr int32_t kStep_Wait = 31299;
    static constexpr uint32_t kLinkCapacity = 1002;

    // Active; every other flag clear (the flow system resets the items it makes).
    cIP2_RFlowBase();
    virtual ~cIP2_RFlowBase();
    cIP2_RFlowBase(const cIP2_RFlowBase&) = delete;
    cIP2_RFlowBase& operator=(const cIP2_RFlowBase&) = delete;

    // A new item of the same class with the same id, flags, name, data, trigger, links and
    // class keys; null for the classes that are not shown.
    virtual cIP2_RFlowBase* Clone() const { return nullptr; }
    // The defaults: active, returnable, needs loading and re-entry allowed, all else clear.
    virtual void Reset();
    // Prepares the item for showing. True.
    virtual bool Load() { return true; }
    // 2 when deletable, else 1 when active, else 6.
    virtual int32_t Step(bool suspend, float frameStep, double time);
    virtual bool Render(bool suspend) { return (void)suspend, true; }
    // One record of the flow file; true.
    virtual bool GameLoad(const rapidjson::Value& record);
    // The base keys and the links; the answer of the last link read (true for none).
    bool EditorLoad(const rapidjson::Value& record);

    virtual bool IsScene() const { return false; }
    virtual bool IsQuestion() const { return false; }
    virtual bool IsStart() const { return false; }
    virtual bool IsException() const { return false; }
    // The class's type number (0 for the base).
    virtual uint32_t GetType() const { return 0; }

    uint32_t GetID() const { return m_ID; }
    void SetID(uint32_t id) { m_ID = id; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const char* name) { m_Name = name != nullptr ? name : ""; }

    // ---- flags ----
    virtual bool IsSystemMenu() const { return m_bSystemMenu != 0; }
    void SetSystemMenu(bool on) { m_bSystemMenu = on ? 1 : 0; }
    virtual bool IsActive() const { return m_bActive != 0; }
    // Records the transitions: to inactive sets just-deactivated; to active sets
    // just-activated and clears restarted-while-hidden.
    virtual void SetActive(bool active);
    bool WasJustDeactivated() const { return m_bJustDeactivated != 0; }
    void ClearJustDeactivated() { m_bJustDeactivated = 0; }
    bool WasJustActivated() const { return m_bJustActivated != 0; }
    void ClearJustActivated() { m_bJustActivated = 0; }
    // The navigation's step pass this entry is still to be stepped in (0: none); not copied.
    uint32_t GetStepPass() const { return m_stepPass; }
    void SetStepPass(uint32_t pass) { m_stepPass = pass; }
    bool IsDeletable() const { return m_bDeletable != 0; }
    virtual void SetDeletable(bool deletable) { m_bDeletable = deletable ? 1 : 0; }
    virtual bool IsReturnable() const { return m_bReturnable != 0; }
    virtual void SetReturnable(bool returnable) { m_bReturnable = returnable ? 1 : 0; }
    bool IsDisableNonSystemMenu() const { return m_bDisableNonSystemMenu != 0; }
    bool IsShowOnlyMe() const { return m_bShowOnlyMe != 0; }
    bool IsFade() const { return m_bFade != 0; }
    virtual bool IsPurge() const { return m_bPurge != 0; }
    bool IsNeedsLoading() const { return m_bNeedsLoading != 0; }
    virtual bool IsDialog() const { return m_bIsDialog != 0; }
    void SetDialog(bool on) { m_bIsDialog = on ? 1 : 0; }
    bool IsAllowReentry() const { return m_bAllowReentry != 0; }
    virtual bool CanRemoveLowerDialogs() const { return m_bCanRemoveLowerDialogs != 0; }
    bool IsRemoveRequested() const { return m_bRemoveRequested != 0; }
    void SetRemoveRequested(bool on) { m_bRemoveRequested = on ? 1 : 0; }
    bool IsRestartedWhileHidden() const { return m_bRestartedWhileHidden != 0; }
    void SetRestartedWhileHidden(bool on) { m_bRestartedWhileHidden = on ? 1 : 0; }

    // The item's 32-bit flow data (the data context the next screen shows); 0 when none.
    virtual uint32_t GetContextID() const { return m_Data; }
    virtual void SetContextID(uint32_t id) { m_Data = id; }
    cIP2_2DP* GetTriggerItem() const { return m_pTrigger; }
    // The item and the 2D scene it sits on, noted while the item is alive.
    void SetTriggerItem(cIP2_2DP* item);
    // A 2D scene about to go: what this item holds of it (the trigger item, a scene's previous
    // scene) is let go, so a question that waits past its screen reads nothing freed.
    virtual void ForgetScene(const cIP2_2DScene* scene);

    // ---- scene traits the items ask of the flow item that shows their scene ----
    virtual bool IsFocusDisabled() const { return false; }
    virtual bool AllowsPreviousSceneUpdate() const { return false; }
    virtual const cIP2_RFlowBase* GetPreviousScene() const { return nullptr; }
    // The copy of a flow scene the match shows over its view.
    virtual bool IsInGameOverlay() const { return false; }
    // The 2D scene the flow item shows (null: none).
    virtual cIP2_2DScene* GetScene() const { return nullptr; }
    // The scene callback its callback ID names (null: none).
    virtual cIP2_SceneCallbackFunc GetSceneCallback() const { return nullptr; }

    // ---- links ----
    // The link whose id is the exit plug: true with the id it is connected to.
    virtual bool FindLinkByXID(uint32_t exitId, uint32_t* connectedTo) const;
    cIP2_RFlowLink* FindLink(uint32_t id) const;
    cIP2_RFlowLink* FindLinkByIndex(uint32_t index) const;
    // The first link, or null.
    cIP2_RFlowLink* GetFirstLink() const { return m_links.empty() ? nullptr : m_links.front().get(); }
    const std::vector<std::unique_ptr<cIP2_RFlowLink>>& GetLinks() const { return m_links; }
    // Appends a link with the next free link index.
    cIP2_RFlowLink* AddLink(const char* name, uint32_t index, uint32_t connectedTo);

    uint32_t m_ID = 0;
    std::string m_Name;
    uint32_t m_stepPass = 0;
    uint8_t m_bSystemMenu = 0;
    uint8_t m_bDisableNonSystemMenu = 0;
    uint8_t m_bActive = 1;
    uint8_t m_bDeletable = 0;
    uint8_t m_bReturnable = 0;
    uint8_t m_bShowOnlyMe = 0;
    uint8_t m_bFade = 0;
    uint8_t m_bPurge = 0;
    uint8_t m_bNeedsLoading = 0;
    uint8_t m_bIsDialog = 0;
    uint8_t m_bAllowReentry = 0;
    uint8_t m_bCanRemoveLowerDialogs = 0;
    uint8_t m_bRemoveRequested = 0;
    uint8_t m_bRestartedWhileHidden = 0;
    uint8_t m_bJustDeactivated = 0;
    uint8_t m_bJustActivated = 0;

protected:
    // The base part of Clone.
    void CopyBaseTo(cIP2_RFlowBase* to) const;
    void ClearLinks();
    // Appends a link holding the id (its index taken from the numbering), or null when the id has
    // no type, its index is 0, past the capacity or already taken.
    cIP2_RFlowLink* AppendLinkWithId(uint32_t id);

    std::vector<std::unique_ptr<cIP2_RFlowLink>> m_links;
    XUID m_linkIds;
    uint32_t m_Data = 0;
    cIP2_2DP* m_pTrigger = nullptr;
    cIP2_2DScene* m_pTriggerScene = nullptr;
};
