// The validating object archive writer: the compact form of the binary archive for object
// graphs whose classes come from a mapping table both sides agree on. One count byte per
// table position replaces the TYPE records; there is no GUID or SCHM section and the string
// table has 16-bit fields. An archive the format cannot describe (a class missing from the
// table, more than 255 objects of a class, a root whose class is not the table's first with
// objects, too many strings) is refused before a byte is written. Created by class id.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/IXValidationMap.h"
#include "XBase/XBinaryObjectOut.h"

extern const CLSID CLSID_XValidatingObjectOutputStream;

// The header's two bytes.
constexpr uint8_t kValidatingArchiveMagic = 0xD1;

class XValidatingObjectOutputStream : public XBinaryObjectOut, public IXValidationMap
{
public:
    static IXUnknown* Factory();
    static HuxClass* GetStaticClass();

    uint32_t AddRef() override { return XBinaryObjectOut::AddRef(); }
    uint32_t Release() override { return XBinaryObjectOut::Release(); }

    HuxClass* GetClass() override;
    // Checks that the archive fits the format, then writes D1 00.
    HRESULT WriteArchiveHeader() override;
    // The encoded count groups, after their byte length.
    HRESULT WriteTypeTable() override;
    HRESULT WriteGuidSection() override;
    HRESULT WriteSchemaSection() override;
    // Strings keep the indices of their first use; the characters go in strcmp order.
    HRESULT WriteStringTable() override;
    // Stores the table (held by pointer) and counts its entries; answers 0.
    HRESULT SetMappingTable(const CLSID* const* table) override;

    // Encodes per-position counts as groups (zeros skipped, then a run of nonzero counts);
    // trailing zeros are not written. Counts must be below 256; E_INVALIDARG otherwise.
    static HRESULT EncodeTypeCounts(const uint32_t* counts, uint32_t positions, std::vector<uint8_t>& out);

    HUX_BEGIN_INTERFACE_TABLE(XValidatingObjectOutputStream)
    HUX_INTERFACE_ENTRY(IXValidationMap)
    HUX_CHAIN_ENTRY(XBinaryObjectOut)
    HUX_END_INTERFACE_TABLE()

protected:
    XValidatingObjectOutputStream() = default;
    ~XValidatingObjectOutputStream() override = default;

private:
    // The position of the class id in the mapping table, or -1.
    int FindInTable(const CLSID* classId) const;
    HRESULT CheckArchive();

    const CLSID* const* m_pTable = nullptr;
    uint32_t m_tableLength = 0;
    std::vector<uint8_t> m_encodedCounts;
};
