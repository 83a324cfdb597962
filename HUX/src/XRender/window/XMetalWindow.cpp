/*
 * Ties a window to one physical display in the display manager. CreateDisplay registers the
 * display and stores its id, and Present looks the display up by that id for each frame. The
 * window keeps no pointer to the display itself.
 */
#include "XRender/window/XMetalWindow.h"

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XRender/XRenderModule.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/display/XMetalDisplay.h"

const CLSID CLSID_XMetalWindow = {
    0xA7A73AA0, 0x860C, 0x4F53, {0xBE, 0xD6, 0xE8, 0x7D, 0xEA, 0xB6, 0x4B, 0x2F}};
const IID IID_IXWindowSurface = {
    0x779BA439, 0x0578, 0x4852, {0x82, 0xB1, 0xBC, 0x77, 0x45, 0x83, 0x1F, 0x88}};
const IID IID_IXMetalWindow = {0x8A155BC5, 0x97B8, 0x4778, {0xBD, 0x6C, 0x3D, 0xB3, 0xA9, 0xE0, 0x44, 0x0B}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XMetalWindow", 0, sizeof(XMetalWindow), &CLSID_XMetalWindow, &g_XRenderModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(XMetalWindow::GetStaticClass());
} // namespace

HuxClass* XMetalWindow::GetStaticClass()
{
    static HuxClass record(&kDescriptor, &record, &XMetalWindow::Create);
    return &record;
}

IXUnknown* XMetalWindow::Create()
{
    return static_cast<IXMetalWindow*>(new XMetalWindow);
}

XMetalWindow::XMetalWindow()
{
    HuxClass::AddInstance(GetStaticClass(), this);
}

HRESULT XMetalWindow::CreateDisplay(IXScreen* screen, void* nativeView)
{
    m_pNativeView = nativeView;
    m_pScreen = screen;
    // Later calls only replace the screen and the view. An id given through SetDisplayId counts
    // too, so no display is registered after it.
    if (m_displayId != 0)
        return S_OK;
    XMetalDisplay* display = new XMetalDisplay;
    display->Reset();
    XDisplayManager* manager = XDisplayManager::GetInstance();
    // The first physical display takes id 1; the manager passes display 1's shared state on to
    // later ones.
    const uint32_t id = manager->Create(display, kDisplayName, nativeView);
    // An id of 0 means failure. Dropping the view and the screen leaves the window as it was when
    // new, and a later call can try again.
    if (id == 0)
    {
        m_displayId = 0;
        m_pNativeView = nullptr;
        m_pScreen.Reset();
        return E_FAIL;
    }
    m_displayId = id;
    return S_OK;
}

// S_OK comes back even when no display was found, so the result does not tell whether a frame was
// presented.
HRESULT XMetalWindow::Present()
{
    // A window whose id names no display is reported by the look-up and presents nothing.
    if (XDisplayBase* display = XDisplayManager::GetInstance()->GetDisplay(m_displayId))
        display->BeginFrame();
    return S_OK;
}
