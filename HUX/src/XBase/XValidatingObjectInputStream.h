// The validating object archive reader, the mirror of XValidatingObjectOutputStream. Given the
// same mapping table (after a type resolver, which turns its ids into class records), it
// decodes the per-position counts, creates the objects from the resolved records in the
// binary archive's numbering, and reads them as the binary reader does. The root is the first
// object of the first table class with objects. Created by class id.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/IXValidationMap.h"
#include "XBase/XBinaryObjectIn.h"

extern const CLSID CLSID_XValidatingObjectInputStream;

class XValidatingObjectInputStream : public XBinaryObjectIn, public IXValidationMap
{
public:
    static IXUnknown* Factory();
    static HuxClass* GetStaticClass();

    uint32_t AddRef() override { return XBinaryObjectIn::AddRef(); }
    uint32_t Release() override { return XBinaryObjectIn::Release(); }

    // No versions are stored: every class reads at its current version.
    uint8_t GetClassVersion(HuxClass* record) override;
    HuxClass* GetClass() override;
    // The two header bytes; the first must be D1.
    HRESULT ReadArchiveHeader() override;
    HRESULT ReadTypeTable() override;
    HRESULT ReadGuidSection() override;
    HRESULT ReadSchemaSection() override;
    HRESULT ReadStringTable() override;
    // Stores the table and resolves each id through the type resolver, which must be set
    // first (E_FAIL otherwise); ids the resolver does not know stay unresolved.
    HRESULT SetMappingTable(const CLSID* const* table) override;

    // Decodes count groups over the given number of table positions; a group that reaches
    // past the last position is damage (E_FAIL).
    static HRESULT DecodeTypeCounts(const uint8_t* bytes, uint32_t length, uint32_t positions,
                                    std::vector<uint32_t>& counts);

    HUX_BEGIN_INTERFACE_TABLE(XValidatingObjectInputStream)
    HUX_INTERFACE_ENTRY(IXValidationMap)
    HUX_CHAIN_ENTRY(XBinaryObjectIn)
    HUX_END_INTERFACE_TABLE()

protected:
    XValidatingObjectInputStream() = default;
    ~XValidatingObjectInputStream() override = default;

private:
    const CLSID* const* m_pTable = nullptr;
    std::vector<HuxClass*> m_records; // resolved, in table order
};
