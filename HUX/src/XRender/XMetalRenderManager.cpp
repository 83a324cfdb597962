#include "XRender/XMetalRenderManager.h"

#include <atomic>
#include <cstring>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "XRender/XRenderModule.h"
#include "XRender/context/XMetalContext.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/window/XMetalScreen.h"
#include "XRender/window/XMetalWindow.h"

const CLSID CLSID_XMetalRenderManager = {
    0x8F2A6C13, 0x3D94, 0x4E0B, {0x96, 0x7C, 0x1B, 0xE5, 0x40, 0xA2, 0xD8, 0x3F}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XMetalRenderManager",
                                            0,
                                            sizeof(XMetalRenderManager),
                                            &CLSID_XMetalRenderManager,
                                            &g_XRenderModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClassRegistrar s_registrar(XMetalRenderManager::GetStaticClass());

constinit std::atomic<XMetalRenderManager*> s_pInstance{nullptr};

// A new object of the class asked for by its id, holding the one reference; straight from the
// record when the registration pass has not run.
template <class Interface> HuxPtr<Interface> MakeByClassId(HuxClass* record, const IID* iid)
{
    IXUnknown* made = nullptr;
    if (Huxmo::GetInstance()->FindCreatableClass(record->GetClassId()) != nullptr)
        made = Huxmo::GetInstance()->CreateInstance(record->GetClassId());
    else
        made = record->CreateInstance();
    HuxPtr<Interface> typed;
    Interface* answer = nullptr;
    if (made != nullptr && SUCCEEDED(made->QueryInterface(iid, reinterpret_cast<void**>(&answer))))
        typed.Attach(answer);
    return typed;
}
} // namespace

HuxClass* XMetalRenderManager::GetStaticClass()
{
    static HuxClass record(&kDescriptor, &record, &XMetalRenderManager::Create);
    return &record;
}

IXUnknown* XMetalRenderManager::Create()
{
    return static_cast<IXTypedObject*>(new XMetalRenderManager);
}

XMetalRenderManager* XMetalRenderManager::GetInstance()
{
    return s_pInstance.load(std::memory_order_acquire);
}

XMetalRenderManager::XMetalRenderManager()
{
    HuxClass::AddInstance(GetStaticClass(), this);
    s_pInstance.store(this, std::memory_order_release);
}

XMetalRenderManager::~XMetalRenderManager()
{
    XMetalRenderManager* self = this;
    s_pInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

HRESULT XMetalRenderManager::Initialise(const HuxRenderSettings* settings, const uint8_t* flagA,
                                        const uint8_t* flagB)
{
    if (settings != nullptr)
    {
        m_countA = settings->CountA != 0 ? settings->CountA : kDefaultCountA;
        m_countB = settings->CountB != 0 ? settings->CountB : kDefaultCountB;
        m_settingsFlag = settings->Flag;
    }
    m_flagA = flagA != nullptr ? *flagA : 0;
    m_flagB = flagB != nullptr ? *flagB : 0;
    CreateDevice();
    m_currentMode = m_pendingMode;
    m_initialised = true;
    XRenderLog("render manager: %u x %u, window mode %u, %llu layers, %llu primitives", m_currentMode.Width,
               m_currentMode.Height, m_currentMode.WindowMode, static_cast<unsigned long long>(m_countA),
               static_cast<unsigned long long>(m_countB));
    return S_OK;
}

void XMetalRenderManager::CreateDevice()
{
    m_pScreen = MakeByClassId<IXMetalScreen>(XMetalScreen::GetStaticClass(), &IID_IXMetalScreen);
    m_pWindow = MakeByClassId<IXMetalWindow>(XMetalWindow::GetStaticClass(), &IID_IXMetalWindow);
    if (m_pWindow)
        m_pWindow->CreateDisplay(m_pScreen.Get(), HMetalDevice::GetInstance()->GetView());
    XDisplayManager* displays = XDisplayManager::GetInstance();
    if (XDisplayBase* first = displays->FindByName(nullptr); first != nullptr && m_pWindow)
    {
        m_pWindow->SetDisplayId(1);
        first->AssignSize(static_cast<float>(m_pendingMode.Width), static_cast<float>(m_pendingMode.Height));
    }
    m_pContext =
        MakeByClassId<IXMetalRenderContext>(XMetalContext::GetStaticClass(), &IID_IXMetalRenderContext);
    if (m_pContext)
        m_pContext->SetWindow(m_pWindow.Get());
}

void XMetalRenderManager::ReleaseDevice()
{
    m_pContext.Reset();
    m_pWindow.Reset();
    m_pScreen.Reset();
}

HRESULT XMetalRenderManager::Shutdown()
{
    ReleaseDevice();
    m_initialised = false;
    m_begun = false;
    m_pRoot.Reset();
    return S_OK;
}

HRESULT XMetalRenderManager::Reset()
{
    return S_OK;
}

HRESULT XMetalRenderManager::ChangeWindowMode(uint32_t windowMode)
{
    m_currentMode.WindowMode = windowMode;
    return S_OK;
}

HRESULT XMetalRenderManager::RenderFrame(int32_t, int32_t, float step)
{
    if (!m_initialised)
        return E_FAIL;
    ++m_frameCounter;
    m_renderTime += step;
    HMetalDevice* device = HMetalDevice::GetInstance();
    // The frame of a logical display draws into the frame under way; any other waits (at most
    // two seconds) for the GPU to finish the previous present.
    const XDisplayBase* current = XDisplayManager::GetInstance()->GetCurrent();
    if (current == nullptr || !current->IsLogical())
        device->WaitUntilGpuIdle();
    if (device->IsInitialised() && device->GetView() != nullptr)
        m_presentedFrames.fetch_add(1, std::memory_order_relaxed);
    if (m_pWindow)
        m_pWindow->Present();
    return S_OK;
}

HRESULT XMetalRenderManager::RenderFrameFromJob(int32_t firstLayer, int32_t lastLayer, float step)
{
    return RenderFrame(firstLayer, lastLayer, step);
}

HRESULT XMetalRenderManager::SetPendingDisplayMode(const DisplayModeRecord& mode)
{
    m_pendingMode = mode;
    return S_OK;
}

HRESULT XMetalRenderManager::SetDisplayMode(const DisplayModeRecord& mode)
{
    m_currentMode = mode;
    return S_OK;
}

HRESULT XMetalRenderManager::GetDisplayMode(DisplayModeRecord* mode)
{
    if (mode == nullptr)
        return E_POINTER;
    *mode = m_currentMode;
    return S_OK;
}

IXUnknown* XMetalRenderManager::GetRootObject()
{
    return m_pRoot;
}

HRESULT XMetalRenderManager::BindRenderPasses(const char* names, IXUnknown*)
{
    if (names == nullptr)
        return S_OK;
    // No pass is known yet: the first non-empty name is not found.
    for (const char* p = names; *p != '\0'; ++p)
    {
        if (*p != ',' && *p != ' ')
            return E_FAIL;
    }
    return S_OK;
}

HRESULT XMetalRenderManager::SetOptionBit(uint8_t flag)
{
    m_primitiveOptions = static_cast<uint8_t>((m_primitiveOptions & ~1u) | (flag != 0 ? 1u : 0u));
    return S_OK;
}

HRESULT XMetalRenderManager::BeginRun()
{
    m_begun = true;
    return S_OK;
}
