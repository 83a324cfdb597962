// IXScreen and IXMetalScreen: the screen a window is made on. Metal needs no screen of its own,
// so the render manager holds a placeholder that only answers what a screen is asked.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

extern const IID IID_IXScreen;
extern const IID IID_IXMetalScreen;

class IXScreen : public IXUnknown
{
public:
    // Gives up what a window mode held of the screen (the render manager's shutdown in full
    // screen).
    virtual HRESULT ReleaseWindowMode(uint32_t windowMode) = 0;
    virtual HuxClass* GetClass() = 0;
};

class IXMetalScreen : public IXScreen
{
};
