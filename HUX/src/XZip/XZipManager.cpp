/*
 * Opens zip files as archives and keeps a list of the live ones. OpenArchive opens the file and
 * passes its stream to OpenArchiveFromStream, which creates the archive, loads it and hands its
 * reference to the caller. The archive's constructor and destructor call back into the list
 * methods, which share one lock.
 */
#include "XBase/HuxClassRegistrar.h"
#include "XZip/XZipManager.h"

#include <algorithm>

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxSingletonClass.h"
#include "XBase/XFile.h"
#include "XZip/XZipArchive.h"
#include "XZip/XZipModule.h"

const CLSID CLSID_XZipManager = {
    0x7C969D97, 0x60AA, 0x4C5E, {0xB2, 0x46, 0xA9, 0xF3, 0x0C, 0x82, 0xA9, 0x44}};

namespace
{
constexpr HuxClassDescriptor kManagerDescriptor = {
    "XZipManager", 0, sizeof(XZipManager), &CLSID_XZipManager, &g_XZipModule, 0, 0, 0, nullptr};
HuxSingletonClass g_managerRecord(&kManagerDescriptor, &g_managerRecord,
                                  &HuxSingletonFactory<XZipManager>::Create);
const HuxClassRegistrar g_managerRegistrar(&g_managerRecord);
} // namespace

XZipManager::~XZipManager()
{
    HuxSingletonFactory<XZipManager>::Forget(this);
}

XZipManager* XZipManager::GetInstance()
{
    return HuxSingletonFactory<XZipManager>::GetInstance();
}

XZipManager* XZipManager::PeekInstance()
{
    return HuxSingletonFactory<XZipManager>::PeekInstance();
}

HuxClass* XZipManager::GetStaticClass()
{
    return &g_managerRecord;
}

HuxClass* XZipManager::GetClass()
{
    return &g_managerRecord;
}

HRESULT XZipManager::OpenArchive(const char* path, IXStorage** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    XFile file;
    const HRESULT hr = file.Open(path, kXStorage_Read);
    if (FAILED(hr))
        return hr;
    // Load stores its own reference to the stream, so the archive does not depend on the local
    // XFile, which ends with this call.
    return OpenArchiveFromStream(file.GetStream(), out);
}

HRESULT XZipManager::OpenArchiveFromStream(IXStream* stream, IXStorage** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    if (stream == nullptr)
        return E_INVALIDARG;
    // The smart pointer owns the new archive, so a failed load destroys it on return, which also
    // takes it off the list. Only Detach passes the reference on.
    HuxPtr<XZipArchive> archive = XZipArchive::Create();
    if (!archive)
        return E_OUTOFMEMORY;
    const HRESULT hr = archive->Load(stream);
    if (FAILED(hr))
        return hr;
    *out = archive.Detach();
    return S_OK;
}

HRESULT XZipManager::Reserved0()
{
    return S_OK;
}

void XZipManager::AddArchive(XZipArchive* archive)
{
    // The mutex is not recursive, and creating or destroying an archive takes it. Code that holds
    // it must therefore do neither.
    std::lock_guard<std::mutex> guard(m_listLock);
    m_archives.push_back(archive);
}

void XZipManager::RemoveArchive(XZipArchive* archive)
{
    std::lock_guard<std::mutex> guard(m_listLock);
    auto it = std::find(m_archives.begin(), m_archives.end(), archive);
    // An archive that is not in the list is ignored.
    if (it != m_archives.end())
        m_archives.erase(it);
}

uint32_t XZipManager::GetArchiveCount()
{
    std::lock_guard<std::mutex> guard(m_listLock);
    // The count is a snapshot; other threads may change the list once the lock is released.
    return static_cast<uint32_t>(m_archives.size());
}
