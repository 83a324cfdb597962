// Walks the entries of a zip archive in directory order, one statistics record per entry
// (compressed size, the entry's name, type 2). Handed out by XZipArchive::EnumElements; holds
// the archive so the names it hands out stay valid.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStorage.h"
#include "XZip/XZipArchive.h"

class XZipStorageEnum final : public HuxObject<IXStorageEnum, HUX::OnHeap>
{
public:
    // Null when out of memory; the caller adds the first reference.
    static XZipStorageEnum* Create(XZipArchive* archive);

    // E_FAIL without an archive; else up to count records and 0.
    HRESULT Next(XStreamStat* records, uint32_t count, uint32_t* fetched) override;
    HRESULT Skip(uint32_t count) override;
    // Back to before the first entry.
    HRESULT Reset() override;

    HUX_BEGIN_INTERFACE_TABLE(XZipStorageEnum)
    HUX_INTERFACE_ENTRY(IXStorageEnum)
    HUX_END_INTERFACE_TABLE()

private:
    explicit XZipStorageEnum(XZipArchive* archive) : m_archive(archive) {}
    ~XZipStorageEnum() override = default;

    // The entry after the current one (the first when none is current), made current.
    const XZipEntry* Step();

    HuxPtr<XZipArchive> m_archive;
    const XZipEntry* m_current = nullptr;
};
