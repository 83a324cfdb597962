// The table walk behind every QueryInterface, and the root interface ids.
#include "XBase/HuxObject.h"

const IID IID_IXUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IXTypedObject = {0x6B1E2F01, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x10, 0x00, 0x01}};
const IID IID_IXSerializable = {0x6B1E2F01, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x10, 0x00, 0x02}};

void (*g_pHuxReleaseDynamicFields)(void* object, uint32_t id) = nullptr;

namespace
{
HRESULT AnswerPart(void* object, uintptr_t offset, void** out)
{
    auto* part = reinterpret_cast<IXUnknown*>(static_cast<unsigned char*>(object) + offset);
    part->AddRef();
    *out = part;
    return S_OK;
}
} // namespace

HRESULT HuxInternalQueryInterface(void* object, const HuxInterfaceEntry* table, const IID* iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;

    // The root id is answered by the first entry, whatever id that entry names.
    if (IsEqualGUID(*iid, IID_IXUnknown))
        return AnswerPart(object, table[0].value, out);

    for (const HuxInterfaceEntry* entry = table; entry->kind != kHuxEntryEnd; ++entry)
    {
        const bool exact = entry->iid != nullptr;
        if (exact && !IsEqualGUID(*entry->iid, *iid))
            continue;
        if (entry->kind == kHuxEntryOffset)
            return AnswerPart(object, entry->value, out);

        auto func = reinterpret_cast<HuxInterfaceFunc>(entry->kind);
        const HRESULT hr = func(object, iid, out, entry->value);
        if (hr == S_OK || (exact && FAILED(hr)))
            return hr;
        // A wildcard that failed, or any positive answer, lets the next entry try.
    }
    return E_NOINTERFACE;
}

HRESULT HuxChainQueryInterface(void* object, const IID* iid, void** out, uintptr_t value)
{
    const auto* chain = reinterpret_cast<const HuxChainInfo*>(value);
    return HuxInternalQueryInterface(static_cast<unsigned char*>(object) + chain->offset, chain->table(), iid, out);
}
