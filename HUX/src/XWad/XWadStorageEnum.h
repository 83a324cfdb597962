// Walks the entries of every open wad, wad by wad in the system's list order and entry by entry
// in each wad's reading order, one statistics record each (stored size, name, type 2). Handed
// out by XWadSystem::EnumElements; holds the system so the names it hands out stay valid.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStorage.h"

class XWadSystem;

class XWadStorageEnum final : public HuxObject<IXStorageEnum, HUX::OnHeap>
{
public:
    // Null when out of memory; the caller adds the first reference.
    static XWadStorageEnum* Create(XWadSystem* system);

    HRESULT Next(XStreamStat* records, uint32_t count, uint32_t* fetched) override;
    HRESULT Skip(uint32_t count) override;
    // Back to the first wad's first entry.
    HRESULT Reset() override;

    HUX_BEGIN_INTERFACE_TABLE(XWadStorageEnum)
    HUX_INTERFACE_ENTRY(IXStorageEnum)
    HUX_END_INTERFACE_TABLE()

private:
    explicit XWadStorageEnum(XWadSystem* system);
    ~XWadStorageEnum() override;

    HuxPtr<XWadSystem> m_system;
    uint32_t m_wadIndex = 0;
    uint32_t m_entryIndex = 0;
};
