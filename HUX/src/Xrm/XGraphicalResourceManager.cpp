#include "Xrm/XGraphicalResourceManager.h"

#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxSingletonClass.h"
#include "XS/programs/XShaderProgLibraryFolder.h"
#include "Xrm/XrmModule.h"

const CLSID CLSID_XGraphicalResourceManager = {
    0xC3A91F64, 0x27DB, 0x4E50, {0x8B, 0x7D, 0x04, 0xE6, 0x1F, 0xA9, 0x52, 0xC0}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XGraphicalResourceManager",
                                            0,
                                            sizeof(XGraphicalResourceManager),
                                            &CLSID_XGraphicalResourceManager,
                                            &g_XrmModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxSingletonClass g_record(&kDescriptor, &g_record, &HuxSingletonFactory<XGraphicalResourceManager>::Create);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

XGraphicalResourceManager* XGraphicalResourceManager::GetInstance()
{
    return HuxSingletonFactory<XGraphicalResourceManager>::GetInstance();
}

XGraphicalResourceManager* XGraphicalResourceManager::PeekInstance()
{
    return HuxSingletonFactory<XGraphicalResourceManager>::PeekInstance();
}

HuxClass* XGraphicalResourceManager::GetStaticClass()
{
    return &g_record;
}

XGraphicalResourceManager::~XGraphicalResourceManager()
{
    HuxSingletonFactory<XGraphicalResourceManager>::Forget(this);
}

void XGraphicalResourceManager::Update(float)
{
    ++m_updates;
}

void XGraphicalResourceManager::QueueRelease(IXUnknown* object)
{
    if (object == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_releaseQueue.emplace_back(object);
}

void XGraphicalResourceManager::ReleasePending()
{
    std::vector<HuxPtr<IXUnknown>> released;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        released.swap(m_releaseQueue);
    }
    // Dropped outside the lock: a release may queue further items.
    released.clear();
}

uint32_t XGraphicalResourceManager::FinalisePending()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // No loader makes resource groups yet: nothing is ever ready.
    return 0;
}

uint32_t XGraphicalResourceManager::GetPendingReleaseCount()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return static_cast<uint32_t>(m_releaseQueue.size());
}

HRESULT XGraphicalResourceManager::LoadShaderProgramLibrary(const char* path)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_programs.LoadShaderProgramLibrary(path);
}

XPsProg* XGraphicalResourceManager::FindShaderProgram(const char* name, uint32_t kind)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_programs.FindShaderProgram(name, kind);
}

HRESULT XGraphicalResourceManager::SetShaderProgramSource(const char* name, const char* text)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_programs.SetShaderProgramSource(name, text);
}

HRESULT XGraphicalResourceManager::AddShaderProgram(const char* name, XPsProg* program)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_programs.AddShaderProgram(name, program);
}

XShaderProgLibraryFolder* XGraphicalResourceManager::GetShaderProgramLibrary()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_programs.GetLibrary();
}
