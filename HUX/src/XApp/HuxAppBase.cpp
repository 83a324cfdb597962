/*
 * Starts and finishes an application around a virtual file system. Start names the application,
 * lays a multi storage over the platform's storage, makes it the process's default and only then
 * calls Initialise; Finish calls Shutdown and puts the platform storage back as the default. Mount
 * and AddStorage extend the multi storage in between and fail before Start has made it. The
 * remaining virtual methods are neutral answers for derived applications to override.
 */
#include "XApp/HuxAppBase.h"

#include "XApp/HuxAppShell.h"
#include "XApp/XAppModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMultiStorage.h"
#include "XZip/XMountPath.h"

const IID IID_IXApplication = {0x9C41D07A, 0x2B6E, 0x4F85, {0xA1, 0x3D, 0x58, 0xE2, 0x0C, 0x97, 0x6B, 0x14}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "HuxAppBase", 0, sizeof(HuxHelp::HuxAppBase), nullptr, &g_XAppModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(HuxHelp::HuxAppBase::GetStaticClass());

// The platform's own storage with one reference for the caller: the installed factory's, or
// the default storage as it stands when no factory is installed.
IXStorage* TakePlatformStorage()
{
    if (XPlatformStorageFactory factory = GetPlatformStorageFactory())
        return factory();
    IXStorage* storage = GetDefaultStorage();
    // Start attaches the result without adding a reference, so the one it will later release has
    // to be added here.
    if (storage != nullptr)
        storage->AddRef();
    return storage;
}
} // namespace

namespace HuxHelp
{
HuxClass* HuxAppBase::GetStaticClass()
{
    // The root of the class tree names itself as its base, so a walk up the bases must stop at a
    // record that is its own base.
    static HuxClass record(&kDescriptor, &record, nullptr);
    return &record;
}

HuxClass* HuxAppBase::GetClass()
{
    return GetStaticClass();
}

HuxAppBase::~HuxAppBase()
{
    // Must come before the resets, because it compares and reinstalls through both pointers. After
    // Finish it finds another default and does nothing.
    GiveBackDefaultStorage();
    m_pBaseStorage.Reset();
    m_pMultiStorage.Reset();
}

HRESULT HuxAppBase::Start(HuxAppBase* application, const HuxAppDesc* description)
{
    if (application == nullptr || description == nullptr)
        return E_POINTER;
    const XString name(description->Name != nullptr ? description->Name : "");
    Huxmo::GetInstance()->SetApplicationName(name);
    application->m_name = name;

    application->m_pMultiStorage = XMultiStorage::Create();
    // Taken before SetDefaultStorage below: without a factory this is the current default, which
    // would afterwards be the multi storage itself.
    application->m_pBaseStorage.Attach(TakePlatformStorage());
    if (!application->m_pMultiStorage || !application->m_pBaseStorage)
    {
        XAppLogError("HuxAppBase: no %s; the application does not start",
                     application->m_pMultiStorage ? "platform storage"
                                                  : "memory for the virtual file system");
        return E_FAIL;
    }
    application->m_pMultiStorage->AddStorage(application->m_pBaseStorage);
    application->m_pMultiStorage->SetPrimaryStorage(application->m_pBaseStorage);
    SetDefaultStorage(application->m_pMultiStorage);
    XAppLog("application \"%s\": virtual file system over the platform storage", (const char*)name);
    // Last, so that an override can already open files through the default storage.
    return application->Initialise(description);
}

HRESULT HuxAppBase::Finish(HuxAppBase* application)
{
    if (application == nullptr)
        return E_POINTER;
    // Shutdown still has the virtual file system; its result is kept and the clean-up below runs
    // even when it failed.
    const HRESULT hr = application->Shutdown();
    Huxmo::GetInstance()->SetApplicationName(XString());
    application->GiveBackDefaultStorage();
    return hr;
}

void HuxAppBase::GiveBackDefaultStorage()
{
    // A default that someone else has installed since Start is left alone.
    if (m_pMultiStorage && GetDefaultStorage() == static_cast<IXStorage*>(m_pMultiStorage.Get()))
        SetDefaultStorage(m_pBaseStorage);
}

XStringVector* HuxAppBase::GetCommandLine()
{
    return HuxAppShell::GetCommandLine();
}

HRESULT HuxAppBase::Mount(const char* path)
{
    if (!m_pMultiStorage)
        return E_FAIL;
    return XMountPath(m_pMultiStorage, m_pBaseStorage, path);
}

HRESULT HuxAppBase::AddStorage(IXStorage* storage, bool append)
{
    if (!m_pMultiStorage || storage == nullptr)
        return E_POINTER;
    if (append)
        m_pMultiStorage->AddStorage(storage);
    else
        m_pMultiStorage->AddStorageFirst(storage);
    return S_OK;
}

int32_t HuxAppBase::HandleMessage(const Message*)
{
    return 0;
}

HRESULT HuxAppBase::Run()
{
    return S_OK;
}

HRESULT HuxAppBase::Initialise(const HuxAppDesc*)
{
    return S_OK;
}

HRESULT HuxAppBase::Shutdown()
{
    return S_OK;
}

HRESULT HuxAppBase::RequestRendererReset()
{
    return S_OK;
}
} // namespace HuxHelp
