// XMetalWindow: the window the Metal renderer presents on, made by class id by the render
// manager (a window-mode change makes another). Given the screen and the platform's view it
// registers the physical display ("HuxManualDisplay") with the display manager and keeps its id.
#pragma once

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XRender/window/IXMetalScreen.h"
#include "XRender/window/IXMetalWindow.h"

extern const CLSID CLSID_XMetalWindow;

class XMetalWindow final : public HuxObject<IXMetalWindow, HUX::OnHeap>
{
public:
    static constexpr const char* kDisplayName = "HuxManualDisplay";

    HUX_BEGIN_INTERFACE_TABLE(XMetalWindow)
    HUX_INTERFACE_ENTRY(IXMetalWindow)
    HUX_INTERFACE_ENTRY_AS(IID_IXWindowSurface, IXMetalWindow)
    HUX_END_INTERFACE_TABLE()

    IXScreen* GetScreen() override { return m_pScreen.Get(); }
    HRESULT Present() override;
    HRESULT CreateDisplay(IXScreen* screen, void* nativeView) override;
    void SetDisplayId(uint32_t id) override { m_displayId = id; }
    uint32_t GetDisplayId() override { return m_displayId; }
    HuxClass* GetClass() override { return GetStaticClass(); }

    void* GetNativeView() const { return m_pNativeView; }

    static HuxClass* GetStaticClass();
    static IXUnknown* Create();

private:
    XMetalWindow();
    ~XMetalWindow() override = default;

    HuxPtr<IXScreen> m_pScreen;
    uint32_t m_displayId = 0;
    void* m_pNativeView = nullptr;
};
