// cIP2_2DTextEntry: a line of text the user types into through the on-screen keyboard. What the
// scene's pointer routing and the 2D input system ask of it: whether it is being edited, and
// ending the editing. The keyboard, the text and the drawing come with the text widgets.
// Scenes own it.
#pragma once

#include "ui/Items/cIP2_2DP.h"

class cIP2_2DTextEntry : public cIP2_2DP
{
public:
    // True while some text entry is being edited: the directional and next/previous inputs
    // then do nothing. Cleared with the editing (and by whoever changes the scenes).
    static bool s_bTyping;

    ~cIP2_2DTextEntry() override;
    void Reset() override;
    bool IsEditing() const { return m_bEditing; }
    void BeginEditing();
    // Leaves the editing (the text, when it is kept, is committed with the text widgets).
    void EndEditing();

private:
    bool m_bEditing = false;
};
