// cIP2_FocusSystem: which UI item holds the focus. Focusing an item tells the one that loses
// it and the one that gains it; a refresh rebuilds the candidates a scene offers (counted on the
// host, where scenes hold no candidate lists yet). One per process. Main thread.
#pragma once

#include <cstdint>

class cIP2_2DP;
class cIP2_2DScene;

class cIP2_FocusSystem
{
public:
    static cIP2_FocusSystem& GetInstance();

    // Moves the focus (null: nobody): the holder gives it up, the item takes it with the flags.
    // An item that refuses it (its scene is not on screen) leaves nobody focused.
    void Focus(cIP2_2DP* item, uint32_t flags = 0);
    // The focused item becomes this one, nobody else told (an item taking the focus itself).
    void Adopt(cIP2_2DP* item) { m_focused = item; }
    cIP2_2DP* GetFocused() const { return m_focused; }
    // An item going away lets the focus go without being told.
    void Forget(const cIP2_2DP* item);
    void Refresh() { ++m_refreshes; }

    // The focus moves: until the scene's candidates are kept, along the focused item's own link
    // of that direction to an item of its scene that can be focused. False when it stays.
    enum Move
    {
        kMove_Left = 0,
        kMove_Right = 1,
        kMove_Up = 2,
        kMove_Down = 3,
    };
    bool MoveFocus(Move move);
    // The first or last candidate, and the focus brought back after it was lost: nothing until
    // the scene keeps candidates.
    bool FocusFirst() { return false; }
    bool FocusLast() { return false; }
    void RestoreFocus() { ++m_restores; }
    uint32_t GetRestoreCount() const { return m_restores; }
    uint32_t GetRefreshCount() const { return m_refreshes; }

    // A scene's own focus system. Until scenes keep focus candidates, the focus roots it is
    // offered and its per-draw updates are only counted.
    void SetOwner(cIP2_2DScene* scene) { m_pOwner = scene; }
    cIP2_2DScene* GetOwner() const { return m_pOwner; }
    void UpdateFocusRoot(cIP2_2DP* menu) { (void)menu, ++m_focusRoots; }
    void Update() { ++m_updates; }
    uint32_t GetFocusRootCount() const { return m_focusRoots; }
    uint32_t GetUpdateCount() const { return m_updates; }
    // The scene's tab buttons: the previous or next one selected (counted until scenes keep
    // their tab groups).
    void SelectPreviousTab() { ++m_previousTabs; }
    void SelectNextTab() { ++m_nextTabs; }
    uint32_t GetPreviousTabCount() const { return m_previousTabs; }
    uint32_t GetNextTabCount() const { return m_nextTabs; }

private:
    cIP2_2DScene* m_pOwner = nullptr;
    uint32_t m_focusRoots = 0;
    uint32_t m_updates = 0;
    uint32_t m_previousTabs = 0;
    uint32_t m_nextTabs = 0;
    cIP2_2DP* m_focused = nullptr;
    uint32_t m_refreshes = 0;
    uint32_t m_restores = 0;
};
