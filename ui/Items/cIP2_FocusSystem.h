// cIP2_FocusSystem: which item of one scene holds the focus. Each scene owns one: the items
// navigation may stop on (the candidates, rebuilt from the scene's tree and sorted top first),
// the history of the items focused (newest last), a focus root that keeps the focus inside one
// menu, and the scene's tab bars. It moves the focus to an item, to the scene's default item, to
// the first or last candidate, in the four directions (links, else a ray across the candidates)
// and along a tab bar. Across every scene one item receives logical input: s_pFocusedItem.
// Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "ui/Items/IP2_FocusOrder.h"

class cIP2_2DP;
class cIP2_2DScene;
class cIP2_2DTabButton;

class cIP2_FocusSystem
{
public:
    static constexpr uint32_t kStackCapacity = 100;
    static constexpr int32_t kCandidateCapacity = 199;
    // What SetFocus is told: a navigation move, a default focus, a refocus that keeps the last
    // move's direction, and the pointer's (given by the scene's pointer routing).
    static constexpr uint32_t kFlags_Pointer = 1u;
    static constexpr uint32_t kFlags_Move = 2u;
    static constexpr uint32_t kFlags_Default = 4u;
    static constexpr uint32_t kFlags_Refocus = 8u;
    // The focus orders that mark a scene's default item and its second choice.
    static constexpr int16_t kOrder_Default = 999;
    static constexpr int16_t kOrder_SecondDefault = 998;

    // The one item that receives logical input, in whichever scene (null: none). Items that go
    // clear it (ForgetGlobal), so it never holds an item that is gone.
    static cIP2_2DP* s_pFocusedItem;
    static cIP2_2DP* GetGlobalFocus() { return s_pFocusedItem; }
    static void SetGlobalFocus(cIP2_2DP* item) { s_pFocusedItem = item; }
    static void ForgetGlobal(const cIP2_2DP* item);
    // The global focus handed over directly, without a scene's candidates: the holder gives it
    // up, the item takes it with the flags (an item that refuses leaves nobody focused). For
    // items of no scene and for the replays that put the focus back where it was.
    static void HandGlobalFocus(cIP2_2DP* item, uint32_t flags = 0);

    cIP2_FocusSystem();
    virtual ~cIP2_FocusSystem();
    cIP2_FocusSystem(const cIP2_FocusSystem&) = delete;
    cIP2_FocusSystem& operator=(const cIP2_FocusSystem&) = delete;

    // Empties the history (each entry's in-history byte cleared) and the candidates, no focus
    // root, no last focused item, current 0, a rebuild pending, no shoulder group, enabled. The
    // owner and the tab bars stay.
    virtual void Reset();

    void SetOwner(cIP2_2DScene* scene) { m_pOwner = scene; }
    cIP2_2DScene* GetOwner() const { return m_pOwner; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool on) { m_enabled = on; }
    bool IsRefreshPending() const { return m_refreshPending; }
    void SetRefreshPending(bool on) { m_refreshPending = on; }

    // Once a frame (while the owner takes input): a pending rebuild is done with a focus chosen,
    // and the focused history top is the global focused item. False while the owner takes no
    // input or the system is disabled.
    bool Update();
    // Rebuilds and sorts the candidates from root (null: the focus root's first child, else the
    // scene's root with the background scene's after it), then chooses a focus (autoFocus: the
    // item last focused first). True.
    bool Refresh(cIP2_2DP* root, bool autoFocus);
    // The rebuild alone: candidates and tab bars collected and sorted, no focus chosen.
    void Rebuild(cIP2_2DP* root);
    // A candidate becomes current and is focused with the flags (true); another item changes
    // nothing; null takes the focus away. False.
    bool FocusItem(cIP2_2DP* item, uint32_t flags);
    // The item (a candidate), else the first candidate of order 999 or 998, focused as a
    // default. True.
    bool FocusDefault(cIP2_2DP* item);
    bool Refocus();
    // A screen that is left or shown again: a rebuild flagged, the candidates collected from the
    // scene without a focus chosen, then the default item focused.
    void ResetToDefault();
    bool FocusFirst();
    bool FocusLast();
    // The history's top while it holds the focus, else null.
    cIP2_2DP* GetFocusedItem() const;

    // The four moves: a blocked direction stays, a link to a shown item of the scene is
    // followed, else the nearest candidate beyond the focused item on the ray wins. Whether the
    // focus moved (or a link was honoured).
    bool MoveFocusLeft();
    bool MoveFocusRight();
    bool MoveFocusUp();
    bool MoveFocusDown();

    // The shoulder inputs: the shoulder bar's selected tab hands the selection to its neighbour.
    void SelectNextTab();
    void SelectPreviousTab();
    // Deselects a tab bar and puts the focus back on its button; whether a tab's menu was open.
    bool CloseTabGroup(uint32_t group);
    bool IsTabGroupOpen(uint32_t group) const;
    // Every tab deselected, the tabs marked first selected again, nothing under root focused.
    void ResetTabs(cIP2_2DP* root);

    // Offered each menu of the scene while it lays out: a shown menu of a higher focus order
    // becomes the root the focus stays in. Whether it became the root.
    bool UpdateFocusRoot(cIP2_2DP* menu);
    void ClearFocusRoot();
    cIP2_2DP* GetFocusRoot() const { return m_pFocusRoot; }

    // Appends a candidate: its index, or -1 when 199 are stored.
    int32_t AddCandidate(cIP2_2DP* item)
    {
        if (GetCandidateCount() >= kCandidateCapacity)
            return -1;
        m_candidates.push_back(item);
        return GetCandidateCount() - 1;
    }
    // Takes the item (null: the entry at start) off the history, from start on.
    void RemoveFromHistory(cIP2_2DP* item, uint32_t start);
    // Focuses the newest usable history entry again (inside the open drop-down while one is);
    // the item chosen, or null.
    cIP2_2DP* RestoreFocus();
    // The newest usable history entry, without focusing (skipCurrent: not the current one).
    cIP2_2DP* GetNavigationSource(bool skipCurrent) const;

    // An item that goes is nowhere here afterwards: not in the history, the candidates or the
    // tab bars, not the root or the last focused item.
    void Forget(const cIP2_2DP* item);
    // An item that is deleted: forgotten by every focus system (a scene's candidates and history
    // hold the items of the scene shown behind it too) and as the global focused item.
    static void ForgetEverywhere(const cIP2_2DP* item);

    // An item held across calls that may delete it (what a replayed click sets off): it reads
    // as null once the item is gone. Main thread, on the stack only.
    class Watch
    {
    public:
        explicit Watch(cIP2_2DP* item);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        cIP2_2DP* Get() const { return m_item; }

    private:
        friend class cIP2_FocusSystem;
        cIP2_2DP* m_item;
    };

    // What the system holds, for its callers and tests.
    int32_t GetCandidateCount() const { return static_cast<int32_t>(m_candidates.size()); }
    cIP2_2DP* GetCandidate(int32_t index) const;
    int32_t FindCandidate(const cIP2_2DP* item) const;
    uint32_t GetCurrentIndex() const { return m_current; }
    uint32_t GetStackCount() const { return static_cast<uint32_t>(m_stack.size()); }
    cIP2_2DP* GetStackEntry(uint32_t index) const { return index < m_stack.size() ? m_stack[index] : nullptr; }
    cIP2_2DP* GetLastFocused() const { return m_pLastFocused; }
    uint32_t GetShoulderGroup() const { return m_shoulderGroup; }
    const std::map<uint32_t, std::vector<cIP2_2DTabButton*>>& GetTabGroups() const { return m_tabGroups; }
    // The tabs of a group, made empty for a group that has none.
    std::vector<cIP2_2DTabButton*>& GetTabGroup(uint32_t group) { return m_tabGroups[group]; }

    // Whether the scene takes input: the flow's current scene (the overlay copy while it is the
    // background scene); with exceptionForm, a system menu's scene while an exception is raised.
    static bool IsInputScene(const cIP2_2DScene* scene, bool exceptionForm);

private:
    enum Direction
    {
        kLeft = 0,
        kRight = 1,
        kUp = 2,
        kDown = 3,
    };
    bool TakesInput(bool exceptionForm) const { return IsInputScene(m_pOwner, exceptionForm); }
    void Collect(cIP2_2DP* first);
    void Sort();
    void ForgetSortedOrder();
    void ChooseInitialFocus(cIP2_2DP* preferred);
    void FocusCurrent(uint32_t flags);
    void PushHistory(cIP2_2DP* item);
    bool Move(Direction direction);
    bool IsCandidate(const cIP2_2DP* item) const { return FindCandidate(item) >= 0; }
    // The owner's flow scene names a scene shown behind it: its root (null: none).
    cIP2_2DP* FindBackgroundRoot() const;
    cIP2_2DP* FindShownItem(uint32_t id) const;
    cIP2_2DP* FirstUsableHistoryEntry(const cIP2_2DP* dropDown, bool skipCurrent, bool* outside) const;
    void SelectNeighbourTab(bool next);
    bool IsTabOfGroup(const cIP2_2DP* item, uint32_t group) const;
    // Every focus system alive.
    static std::vector<cIP2_FocusSystem*>& Systems();
    static std::vector<Watch*>& Watches();

    std::vector<cIP2_2DP*> m_stack;
    std::vector<cIP2_2DP*> m_candidates;
    // The keys a rebuild collects, in the order of the walk (then the sort's output).
    std::vector<IP2_FocusKey> m_sortKeys;
    std::vector<uint64_t> m_packedKeys;
    // The keys of the last sort in the order they were collected, and the order it gave.
    std::vector<IP2_FocusKey> m_keysBefore;
    std::vector<cIP2_2DP*> m_sortedBefore;
    // Where that order puts the first candidate of order 999 and of 998 (-1: none).
    int32_t m_firstDefault = -1;
    int32_t m_firstSecondDefault = -1;
    // The 2D system's active scene, which the keys of a rebuild are read against.
    const cIP2_2DScene* m_pKeyScene = nullptr;
    uint32_t m_current = 0;
    cIP2_2DScene* m_pOwner = nullptr;
    cIP2_2DP* m_pFocusRoot = nullptr;
    bool m_refreshPending = true;
    cIP2_2DP* m_pLastFocused = nullptr;
    std::map<uint32_t, std::vector<cIP2_2DTabButton*>> m_tabGroups;
    uint32_t m_shoulderGroup = 0;
    bool m_enabled = true;
};
