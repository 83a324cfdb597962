// The zip manager: the singleton, kept by the object manager under CLSID_XZipManager, that
// opens zip files as archives and lists the live ones. Every archive holds a reference to it
// while it lives, so the manager outlasts its archives.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxSingletonClass.h"
#include "XZip/IXZipManager.h"

class HuxClass;
class XZipArchive;

class XZipManager final : public HuxObject<IXZipManager, HUX::OnHeap>
{
public:
    // The singleton, made on first use; adds no reference. Null when out of memory.
    static XZipManager* GetInstance();
    // The live instance without making one.
    static XZipManager* PeekInstance();

    HRESULT OpenArchive(const char* path, IXStorage** out) override;
    HRESULT OpenArchiveFromStream(IXStream* stream, IXStorage** out) override;
    HRESULT Reserved0() override;
    virtual HuxClass* GetClass();

    // Archives join and leave the list as they are made and destroyed.
    void AddArchive(XZipArchive* archive);
    void RemoveArchive(XZipArchive* archive);
    uint32_t GetArchiveCount();

    static HuxClass* GetStaticClass();

    HUX_BEGIN_INTERFACE_TABLE(XZipManager)
    HUX_INTERFACE_ENTRY_AS(IID_IXUnknown, IXZipManager)
    HUX_END_INTERFACE_TABLE()

private:
    XZipManager() = default;
    ~XZipManager() override;
    friend class HuxSingletonFactory<XZipManager>;

    std::vector<XZipArchive*> m_archives; // not counted: each archive removes itself
    // Archives may be opened and dropped by loader threads.
    std::mutex m_listLock;
};
