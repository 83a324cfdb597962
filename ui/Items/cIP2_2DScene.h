// cIP2_2DScene: a screen of 2D items loaded from a scene file. It owns its items: it makes them
// by type number (or through the 2D system's item creators), numbers them in its ID pool (1 to
// 999), hangs them from its root ("SceneRoot") and deletes them. It finds them by index, ID and
// name, threads them into 21 draw layers, reads and writes the scene object of a scene file
// (items, bookmarks), keeps the named signals animations post, points at the flow scene it
// belongs to (if any) and keeps the ID table that renumbers the IDs of pasted or cloned items.
// Items it did not make can be lent to it (AddItem): it finds them but never deletes them.
// Main thread, except for the frame's jobs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <json/value.h>
#include <rapidjson/fwd.h>

#include "XBase/XUID.h"
#include "ui/Base/cIPB_String.h"
#include "ui/Items/cIP2_FocusSystem.h"

class cIP2_2DEvent;
class cIP2_2DScrollZoneInterface;
class cIP2_2DTextEntry;
class cIP2_InputUser;
class cIP2_2DP;
class cIP2_RFlowBase;
struct cIP2_Rect;

class cIP2_2DScene
{
public:
    // Item indices run from 1 to one below this.
    static constexpr uint32_t kIDCapacity = 1000;
    static constexpr uint16_t kType_SceneRoot = 7009;
    static constexpr uint16_t kType_List = 7016;
    static constexpr uint16_t kType_TabButton = 7015;
    static constexpr uint16_t kType_DropDown = 7018;
    static constexpr int32_t kLayerCount = 21;
    // The flag byte.
    static constexpr uint8_t kFlag_Initialised = 0x01;
    static constexpr uint8_t kFlag_Changed = 0x02;
    static constexpr uint8_t kFlag_ExitRequested = 0x04;
    static constexpr uint8_t kFlag_ActivateData = 0x08;
    static constexpr uint8_t kFlag_LeaveSent = 0x10;

    struct Bookmark
    {
        cIPB_String comment;
        uint32_t xpos = 0;
    };

    cIP2_2DScene();
    // Deletes its items; items lent to it become items of no scene.
    virtual ~cIP2_2DScene();
    cIP2_2DScene(const cIP2_2DScene&) = delete;
    cIP2_2DScene& operator=(const cIP2_2DScene&) = delete;

    // Empty: every item deleted, the ID pool shut down, no root, no bookmarks, no signals.
    virtual void Clear();
    // Clear, then the ID pool and the root at the first index, flag bits 0 and 3. True.
    bool Initialise(uint32_t drawPassBase);
    bool IsInitialised() const { return (m_flags & kFlag_Initialised) != 0; }
    uint8_t GetFlags() const { return m_flags; }
    void SetFlagBits(uint8_t bits, bool on) { m_flags = on ? (m_flags | bits) : (m_flags & ~bits); }
    uint32_t GetDrawPassBase() const { return m_drawPassBase; }
    void SetDrawPassBase(uint32_t base) { m_drawPassBase = base; }

    // The scene object of a scene file (a null value for none): the scene is initialised and
    // filled from it. Records that cannot be made or read are logged and skipped. True.
    virtual bool SerialiseIn(const rapidjson::Value& scene);
    // Writes the scene object; rows generated at run time are left out. True.
    virtual bool SerialiseOut(Json::Value& scene) const;

    // A new item of the type at the index under the item of parentId (else the root); null
    // for a type nothing makes, an index in use, 0 or 1000 and above.
    cIP2_2DP* CreateItem(uint16_t type, uint32_t index, uint32_t parentId);
    // Deletes the item of the ID's index with its children; nothing for an index not in use
    // or the root. True.
    virtual bool DeleteItem(uint32_t id);
    // An item given up by its parent: deleted when the scene owns it, let go when lent.
    void ReleaseItem(cIP2_2DP* item);
    // Whether the item is an entry of the table (the scene deletes it).
    bool Holds(const cIP2_2DP* item) const { return FindSlot(item) > 0; }
    // The entry of an index in use (any type), or null.
    cIP2_2DP* GetItemByIndex(uint32_t index) const;
    // One past the highest index an item may hold now (no index from here up holds one): a loop
    // over the items that reads this at each step stops where one to the capacity would only
    // meet empty slots, and still meets an item added behind it during the loop.
    uint32_t ItemIndexEnd() const
    {
        const uint32_t end = m_idPool.GetOptimizedLoopMax();
        return end < kIDCapacity ? end : kIDCapacity;
    }
    // Every item translates its text again at its next draw: the language table changed under
    // texts translated once.
    void RetranslateTexts();
    // The entry of the ID's index when its type half is the ID's, else null.
    cIP2_2DP* GetItemByXID(uint32_t id) const;
    // The first item in index order of that name; null for an empty or null name.
    cIP2_2DP* GetItemByName(const char* name) const;
    // Takes an item and its children (pasted or cloned) into the scene under their own indices.
    // False, logged, when an index is 0, past the pool or held by another item: that item and
    // its children are not entered.
    bool InsertItemTree(cIP2_2DP* item);
    cIP2_2DP* GetRoot() const { return m_pRoot; }

    // The draw layers: each a list through the items' own links, newest first.
    void LinkToLayer(cIP2_2DP* item, int32_t layer);
    void UnlinkFromLayer(cIP2_2DP* item);
    cIP2_2DP* GetLayerHead(int32_t layer) const;

    // Lookups that also see the items lent to the scene (null for a null scene or ID 0).
    static cIP2_2DP* FindItem(const cIP2_2DScene* scene, uint32_t id);
    static cIP2_2DP* FindItemByIndex(const cIP2_2DScene* scene, uint32_t index);
    // Lends an item to the scene (it becomes the item's scene); the caller keeps it alive.
    void AddItem(cIP2_2DP* item);
    // Forgets an item that goes (lent or owned) without deleting it.
    void RemoveItem(const cIP2_2DP* item);
    // A copy of one of its items that points at the scene before it is entered (or never is):
    // the scene gives back the index it took from the pool (taken, 0 for none) when the copy
    // goes unentered, and leaves it an item of no scene when the scene is cleared first.
    void NoteCopy(cIP2_2DP* copy, uint32_t taken);
    // Drops the note of a copy that leaves; its index goes back unless the table holds it.
    void ForgetCopy(const cIP2_2DP* item);

    const cIPB_String& GetFilename() const { return m_filename; }
    void SetFilename(const char* name) { m_filename.Set(name); }
    std::vector<Bookmark>& GetBookmarks() { return m_bookmarks; }
    const std::vector<Bookmark>& GetBookmarks() const { return m_bookmarks; }
    // The dialog request a flow dialog shows in this scene.
    virtual uint32_t GetDialogRequestValue() const { return m_dialogRequest; }
    virtual void SetDialogRequestValue(uint32_t value) { m_dialogRequest = value; }

    // The scene's 32-bit data context id.
    virtual uint32_t GetContextID() const { return m_contextId; }
    void SetContextID(uint32_t id) { m_contextId = id; }
    // What the scene's data reads as its context: the context its flow scene was shown with
    // when that names one (both halves set), else the scene's own, as the bindings fall back.
    uint32_t GetDataContextID() const;
    // The flow scene that shows this scene, or null.
    cIP2_RFlowBase* GetFlowScene() const { return m_pFlowScene; }
    void SetFlowScene(cIP2_RFlowBase* flow) { m_pFlowScene = flow; }

    // Marked by any change of an item's dirty word.
    void SetDirty(bool dirty) { SetFlagBits(kFlag_Changed, dirty); }
    bool IsDirty() const { return (m_flags & kFlag_Changed) != 0; }

    // The indices of the scene's items, and the process-wide pool that overrides every scene's
    // while one is set (null: none).
    XUID& GetIDPool() { return m_idPool; }
    const XUID& GetIDPool() const { return m_idPool; }
    static XUID* GetGlobalIDPool();
    static void SetGlobalIDPool(XUID* pool);

    // The table that renumbers item ids: entry i is the new index of the item pasted as i.
    XUID& GetIDTable() { return m_idTable; }
    const XUID& GetIDTable() const { return m_idTable; }

    // ---- the frame ----
    static constexpr int32_t kActionGroupCount = 100;
    static constexpr uint16_t kType_FocusMessage = 7008;
    // A start time that keeps an event's own.
    static constexpr int32_t kKeepTime = 31268;

    // Once a frame with the step and the UI time: the menu activators, then (while the scene is
    // the flow's current one) the local activators and the data items, then the animation,
    // item-update and scissor jobs on the 2D system's "UI" pool, each after the one before,
    // waited for.
    void Update(float step, double time);
    // Draws the shown items layer by layer (outlines of selected items while editing).
    void Draw();
    // The job bodies, run on the pool by the frame (or here, by whoever calls them).
    void RunAnimation(double localTime, float step);
    void RunItemUpdate(double localTime, float step);
    void RunScissor();
    double GetStartTime() const { return m_startTime; }
    void SetStartTime(double time) { m_startTime = time; }
    double GetLocalTime() const { return m_localTime; }
    // The next item-update job marks every item's place, scale, rotation and colour dirty.
    void SetRefreshAll(bool on) { m_refreshAll = on; }
    bool IsRefreshAll() const { return m_refreshAll; }

    // Items whose data others read first, then the items bound to a data context: rebuilt
    // only while 2 to 999 IDs are used (else it stays dirty and as it was).
    void RebuildDataList();
    void MarkDataListDirty() { m_dataListDirty = true; }
    bool IsDataListDirty() const { return m_dataListDirty; }
    const std::vector<cIP2_2DP*>& GetDataList() const { return m_dataList; }
    // UpdateData on each entry of the data list, dirty first when the scene asks for it.
    void ActivateDataItems();
    // The item a binding's dirty action group was last sent by this frame (null: none).
    void MarkActionGroup(int32_t group, cIP2_2DP* item);
    cIP2_2DP* GetActionGroupItem(int32_t group) const;

    void RegisterMenuActivator(cIP2_2DP* menu);
    void UnregisterMenuActivator(cIP2_2DP* menu);
    const std::vector<cIP2_2DP*>& GetGlobalActivators() const { return m_globalActivators; }
    const std::vector<cIP2_2DP*>& GetLocalActivators() const { return m_localActivators; }
    // The activator check of every global menu. True.
    bool RunDataMonitors();

    // A menu drawing its legend: the highest priority this draw wins, the later among equals.
    void SetTopMenu(int32_t priority, cIP2_2DP* menu);
    cIP2_2DP* GetTopMenu() const { return m_topMenu; }
    // The top menu's legend, or "".
    const char* GetTopMenuLegend() const;
    bool HasTopMenuChanged() const { return m_topMenu != m_previousTopMenu; }
    // The one open context item; the one before is deactivated.
    void SetContextItem(cIP2_2DP* item);
    cIP2_2DP* GetContextItem() const { return m_contextItem; }
    // The first menu in index order that listens to every scene event (cached).
    cIP2_2DP* GetListenerMenu();

    // Plays event n as the mode says (1 every shown top item, 2 to 5 the target's relatives, 6
    // only the listener, other: the target's own, from start unless it is -1 or kKeepTime).
    void SendSceneEvent(int32_t start, int32_t event, int32_t mode, uint32_t source, uint32_t target);
    cIP2_2DEvent* GetItemEvent(uint32_t index, int32_t event) const;
    void CancelAllEvents();
    void FinishEventOnAll(int32_t event);
    // The scene entered again: its re-entry event (5) sent from the user to the whole UI in that
    // mode (1 every shown top item, 0 the global target's own), then primed on every item.
    void ReplayReentry(int32_t mode);
    void ActivateAll(float time);
    // From first and its following siblings down: a time above 0 starts the event there, -1
    // stops it, any other time does nothing.
    void SetEventStateOnTree(int32_t event, cIP2_2DP* first, float time);
    void ReleaseAllPrimitives();
    cIP2_FocusSystem& GetFocusSystem() { return m_focus; }

    // ---- pointer routing ----
    enum PointerKind : int32_t
    {
        kPointer_Press = 1,
        kPointer_Move = 2,
        kPointer_PressVariant = 3,
        kPointer_Release = 4,
        kPointer_AltPress = 5,
        kPointer_SecondaryPress = 6,
        kPointer_SecondaryVariant = 7,
        kPointer_SecondaryRelease = 8,
    };
    // The clickable item under the UI point (x, y) whose centre is nearest; the rectangles are
    // tested at the point less the offset, over the zoom (0 or not finite: unzoomed). Null for
    // none, or while the flow scene takes no focus.
    cIP2_2DP* PickItem(float x, float y, float offsetX, float offsetY, float zoom) const;
    // A pointer event of that kind at the UI point: the focus follows the finger, and press,
    // drag and release reach the item pressed.
    void HandlePointer(int32_t kind, float x, float y, float offsetX, float offsetY, float zoom);
    cIP2_2DP* GetPressedItem() const { return m_pressedItem; }
    // The focus system focuses the item (null: nobody); one it does not hold as a candidate (a
    // clickable item that is not focusable, or one shown after the candidates were collected)
    // is handed the global focus directly.
    void FocusItemOrHand(cIP2_2DP* item, uint32_t flags);
    // A focus move the scene makes at its next draw: the target item's id is kept until it is
    // cleared (a screen reads a set one as a focus move under way, both halves nonzero), the
    // move itself is made once, and only while it is still pending and the item is there.
    void SetFocusTarget(uint32_t id);
    uint32_t GetFocusTarget() const { return m_focusTarget; }
    bool HasFocusTarget() const { return (m_focusTarget >> 16) != 0 && (m_focusTarget & 0xFFFFu) != 0; }
    bool IsFocusMovePending() const { return m_focusMovePending; }
    void CancelFocusMove() { m_focusMovePending = false; }
    void ClearFocusTarget()
    {
        m_focusTarget = 0;
        m_focusMovePending = false;
    }
    // The drop-down pressed last: it keeps the input until another item is pressed (null: none).
    cIP2_2DP* GetOpenDropDown() const { return m_openDropDown; }
    void SetOpenDropDown(cIP2_2DP* item) { m_openDropDown = item; }
    // The text entry pressed last (null: none).
    cIP2_2DTextEntry* GetEditedTextEntry() const { return m_editedTextEntry; }
    void SetEditedTextEntry(cIP2_2DTextEntry* entry) { m_editedTextEntry = entry; }
    // The scroll zone under the pointer at the last pick (null: none).
    cIP2_2DScrollZoneInterface* GetScrollZone() const { return m_scrollZone; }

    // ---- deferred activation ----
    // While the interception target names an item of the scene, inputs meant for items outside
    // its lock group are held back until the target's confirmation replays them.
    static constexpr int32_t kEvent_Intercepted = 78;
    uint32_t GetInterceptionTarget() const { return m_deferred.target; }
    void SetInterceptionTarget(uint32_t id) { m_deferred.target = id; }
    bool HasQueuedInput() const { return m_deferred.queued; }
    // Records a held-back pointer press or release at the UI point and plays the target's
    // event 78. False without an interception target.
    bool QueueDeferredPointer(uint32_t target, uint32_t source, bool press, float x, float y);
    // Records a held-back input action (value: pressed) and plays the target's event 78. False
    // without an interception target or a user record.
    bool QueueDeferredAction(cIP2_InputUser* user, uint32_t target, uint32_t source, int32_t action, bool value);
    // Replays what was held back: the source item focused, the press and the release of the
    // action, then the focus given back to the item that held it.
    void RunDeferredActivation();
    bool IsDeferredActivationRunning() const { return m_deferred.running; }

    // Named signals that animations post and screen code polls. Names are told apart by their
    // hash alone: two names of one hash share an entry, which keeps the first name posted.
    static uint64_t HashSignalName(const char* name);
    // A null name does nothing; a known name's value is replaced.
    void SetSignal(const char* name, int32_t value);
    // The value (0 for a null or unknown name); clear leaves the entry holding 0.
    int32_t GetSignal(const char* name, bool clear);
    // The consuming read: whether the signal was set, and it is 0 afterwards.
    bool TakeSignal(const char* name) { return GetSignal(name, true) != 0; }
    void ClearSignals() { m_signals.clear(); }
    size_t GetSignalCount() const { return m_signals.size(); }
    // The name an entry was made with (null for none).
    const char* GetSignalName(const char* name) const;

    // Held by an item's update around what may run callbacks (a pull, a lock): an item the
    // scene deletes meanwhile answers Gone, so the walk over a frame's children goes on
    // without reading it. Nested walks share one record, emptied when the outermost ends.
    class ItemWalk
    {
    public:
        explicit ItemWalk(cIP2_2DScene* scene);
        ~ItemWalk();
        ItemWalk(const ItemWalk&) = delete;
        ItemWalk& operator=(const ItemWalk&) = delete;
        // Whether the scene deleted the item since this walk began (or since Mark).
        bool Gone(const cIP2_2DP* item) const;
        // Whether anything was deleted since then: the cheap test before Gone.
        bool AnyGone() const;
        // Only what the scene deletes from now on counts.
        void Mark();

    private:
        cIP2_2DScene* m_scene;
        size_t m_mark = 0;
    };

private:
    struct Signal
    {
        cIPB_String name;
        int32_t value = 0;
    };

    // A new item of the type: the classes the scene knows, else the 2D system's creators.
    static cIP2_2DP* MakeItem(uint16_t type);
    // Reads one record of the file's list.
    void ReadRecord(const rapidjson::Value& record);
    // The table index that holds the item (0: none).
    int32_t FindSlot(const cIP2_2DP* item) const;
    // Deletes the item of a table entry with its children (not the root).
    void DeleteSlot(uint32_t index);
    void PostLoadPass();
    // Enters one item of a pasted tree (and its children); false when one was refused.
    bool InsertOne(cIP2_2DP* item);
    // Every binding that caches the item as its data parent lets it go.
    void ForgetDataParent(const cIP2_2DP* item);
    // Nothing of the frame's state points at an item that goes.
    void ForgetFrameReferences(const cIP2_2DP* item);
    void ResetFrameState();
    // Visits the entries one of the frame's lists held when the walk began. What a visit runs
    // (a data callback, an activator) may delete items: while any walk runs, entries that go
    // are nulled in place instead of erased, so no walk skips or reads past one; the nulls
    // leave when the last walk ends.
    template <class Visit> void WalkList(std::vector<cIP2_2DP*>& list, Visit visit);
    // Visits every item of layers 0 to 20 from each head. A draw may move or delete the next
    // item of its layer (or move itself): the walk holds the next one in m_drawNext, which an
    // unlink moves on, so it never skips an item or runs on into another layer's list.
    template <class Visit> void WalkLayers(Visit visit);
    // Takes the entry at `at` out of one of the frame's lists (nulled while a walk runs).
    void DropEntry(std::vector<cIP2_2DP*>& list, size_t at);
    // The 2D scene of the flow's background copy when this scene's flow scene names one (null:
    // none, or this scene).
    const cIP2_2DScene* FindBackgroundScene() const;
    // The press's bookkeeping: an open drop-down or an edited text entry other than the item
    // pressed is closed or ends its editing; a pressed drop-down or text entry is kept. The
    // pressed item, or null when what ran meanwhile deleted it.
    cIP2_2DP* NotePressed(cIP2_2DP* pressed);
    // Whether the flow shows this scene (or lets it update as the scene before).
    bool IsCurrentForUpdate() const;
    void ClearActionGroups();
    void ScissorTree(cIP2_2DP* item, const cIP2_Rect& rect, bool parentClips);

    struct ActionGroup
    {
        cIP2_2DP* item = nullptr;
        uint32_t marked = 0;
    };

    std::map<uint64_t, Signal> m_signals;
    uint32_t m_contextId = 0;
    cIP2_RFlowBase* m_pFlowScene = nullptr;
    cIP2_2DP* m_pRoot = nullptr;
    // The owned items by index.
    cIP2_2DP* m_table[kIDCapacity] = {};
    std::vector<cIP2_2DP*> m_lent;
    struct PendingCopy
    {
        cIP2_2DP* item = nullptr;
        uint32_t taken = 0;
    };
    std::vector<PendingCopy> m_copies;
    cIP2_2DP* m_layers[kLayerCount] = {};
    std::vector<Bookmark> m_bookmarks;
    cIPB_String m_filename;
    XUID m_idTable;
    XUID m_idPool;
    uint32_t m_drawPassBase = 0;
    uint32_t m_dialogRequest = 0;
    uint8_t m_flags = 0;
    bool m_dataListDirty = true;
    bool m_refreshAll = false;
    double m_startTime = 0.0;
    double m_localTime = 0.0;
    std::vector<cIP2_2DP*> m_dataList;
    ActionGroup m_actionGroups[kActionGroupCount];
    std::vector<cIP2_2DP*> m_globalActivators;
    std::vector<cIP2_2DP*> m_localActivators;
    int32_t m_walks = 0;
    // The items deleted while an item walk runs (compared, never read).
    int32_t m_itemWalks = 0;
    std::vector<const cIP2_2DP*> m_deletedInWalk;
    cIP2_2DP* m_drawNext = nullptr;
    cIP2_2DP* m_topMenu = nullptr;
    cIP2_2DP* m_previousTopMenu = nullptr;
    int32_t m_maxPriority = -1;
    cIP2_2DP* m_contextItem = nullptr;
    cIP2_2DP* m_listenerMenu = nullptr;
    cIP2_FocusSystem m_focus;
    struct Deferred
    {
        uint32_t target = 0;
        bool press = false;
        uint32_t source = 0;
        int32_t action = -1;
        cIP2_InputUser* user = nullptr;
        float position[2] = {};
        bool pointerPending = false;
        bool queued = false;
        bool running = false;
    };
    Deferred m_deferred;
    cIP2_2DP* m_pressedItem = nullptr;
    uint32_t m_focusTarget = 0;
    bool m_focusMovePending = false;
    cIP2_2DP* m_openDropDown = nullptr;
    cIP2_2DTextEntry* m_editedTextEntry = nullptr;
    mutable cIP2_2DScrollZoneInterface* m_scrollZone = nullptr;
    mutable const cIP2_2DP* m_scrollZoneItem = nullptr;
};
