// IXWindowSurface and IXMetalWindow: the surface a renderer presents its frames on. The Metal
// window holds the screen and the platform's view and registers the physical display for them.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

extern const IID IID_IXWindowSurface;
extern const IID IID_IXMetalWindow;

class IXScreen;

class IXWindowSurface : public IXUnknown
{
public:
    // No reference added.
    virtual IXScreen* GetScreen() = 0;
    // The display of the window's id ends the frame (presents it); answers 0.
    virtual HRESULT Present() = 0;
    virtual HuxClass* GetClass() = 0;
};

class IXMetalWindow : public IXWindowSurface
{
public:
    // Holds the screen and the view; the first call registers the physical display. 0, or
    // E_FAIL with the window reset when the display cannot be registered.
    virtual HRESULT CreateDisplay(IXScreen* screen, void* nativeView) = 0;
    virtual void SetDisplayId(uint32_t id) = 0;
    // 0 while the window has no display.
    virtual uint32_t GetDisplayId() = 0;
};
