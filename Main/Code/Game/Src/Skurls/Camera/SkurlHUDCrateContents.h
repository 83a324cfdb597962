// SkurlHUDCrateContents: the pop-up naming what a collected crate held, over where it was. The HUD
// manager keeps twelve and starts the first idle one; until it draws, it keeps what it shows.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDCrateContents;

class SkurlHUDCrateContents : public BaseEntity
{
public:
    // The equipment, its world position and how many; the pop-up is then active.
    void Start(uint32_t equipment, const XVector2f& position, uint32_t count)
    {
        m_equipment = equipment;
        m_position = position;
        m_count = count;
        m_active = true;
    }
    bool IsActive() const { return m_active; }
    uint32_t GetEquipment() const { return m_equipment; }
    uint32_t GetCount() const { return m_count; }
    const XVector2f& GetPosition() const { return m_position; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDCrateContents(HuxClass* record = GetStaticClass());
    ~SkurlHUDCrateContents() override = default;

private:
    XVector2f m_position{0.0f, 0.0f};
    uint32_t m_equipment = 0;
    uint32_t m_count = 0;
    bool m_active = false;
};
