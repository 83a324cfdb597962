// cIP2_2DDropDown: a list that folds into one line and opens to show its rows. What the scene's
// pointer routing and the 2D input system ask of it: whether it is open, and closing it. Its
// rows, frames and drawing come with the list widgets. Scenes own it.
#pragma once

#include "ui/Items/cIP2_2DP.h"

class cIP2_2DDropDown : public cIP2_2DP
{
public:
    void Reset() override;
    bool IsOpen() const { return m_bIsOpen; }
    void Open() { m_bIsOpen = true; }
    // The rows put away.
    virtual void CloseList() { m_bIsOpen = false; }
    // An open drop-down closes on the release of a back input and keeps the focus.
    bool OnBack(bool pressed) override;

private:
    bool m_bIsOpen = false;
};
