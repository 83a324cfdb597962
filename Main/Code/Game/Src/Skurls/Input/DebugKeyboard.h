// DebugKeyboard: the keys of a development keyboard, read once per logic frame by the debug
// entities that own one. Counted; no keyboard is read until the input layer has one.
#pragma once

#include "XBase/HuxObject.h"

class DebugKeyboard : public HuxObject<IXUnknown, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(DebugKeyboard)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()

    // Reads the keys of this frame.
    void Update() { ++m_updates; }
    unsigned GetUpdateCount() const { return m_updates; }

private:
    unsigned m_updates = 0;
};
