// cIP2_FocusSystem: which UI item holds the focus. Focusing an item tells the one that loses
// it and the one that gains it; a refresh rebuilds the candidates a scene offers (counted on the
// host, where scenes hold no candidate lists yet). One per process. Main thread.
#pragma once

#include <cstdint>

class cIP2_2DP;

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
    uint32_t GetRefreshCount() const { return m_refreshes; }

private:
    cIP2_2DP* m_focused = nullptr;
    uint32_t m_refreshes = 0;
};
