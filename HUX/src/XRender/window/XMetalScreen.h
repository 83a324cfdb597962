// XMetalScreen: the placeholder screen of the Metal renderer, made by class id by the render
// manager and handed to its window; it holds nothing.
#pragma once

#include "XBase/HuxObject.h"
#include "XRender/window/IXMetalScreen.h"

extern const CLSID CLSID_XMetalScreen;

class XMetalScreen final : public HuxObject<IXMetalScreen, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XMetalScreen)
    HUX_INTERFACE_ENTRY(IXMetalScreen)
    HUX_INTERFACE_ENTRY_AS(IID_IXScreen, IXMetalScreen)
    HUX_END_INTERFACE_TABLE()

    // Metal holds nothing of the screen: E_NOTIMPL.
    HRESULT ReleaseWindowMode(uint32_t) override { return E_NOTIMPL; }
    HuxClass* GetClass() override { return GetStaticClass(); }

    static HuxClass* GetStaticClass();
    static IXUnknown* Create();

private:
    XMetalScreen();
    ~XMetalScreen() override = default;
};
