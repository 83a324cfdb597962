// cIP2_PointerCursor: the UI's one pointer cursor. Its enabled flag says whether pointer input is
// in use: the user manager sets it when it builds the pointer bindings, and the 2D input system
// takes pointer and scroll values only while it is set. Drawing it comes with the widgets.
#pragma once

class cIP2_PointerCursor
{
public:
    void Reset() { m_bEnabled = false; }
    bool m_bEnabled = false;
};
