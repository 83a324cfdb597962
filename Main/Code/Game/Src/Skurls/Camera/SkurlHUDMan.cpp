#include "Skurls/Camera/SkurlHUDMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDMan = {
    0xF574CC6E, 0xA8C9, 0x4F4C, {0x99, 0x4E, 0x12, 0xE5, 0xDF, 0x12, 0xBA, 0x98}};

HUX_GAME_CLASS_RECORD(SkurlHUDMan, XEntityClass, BaseManager)

IXUnknown* SkurlHUDMan::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDMan);
}

SkurlHUDMan::SkurlHUDMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

bool SkurlHUDMan::IsSettled()
{
    return true;
}

void SkurlHUDMan::SetActivityArrowEnabled(bool on)
{
    m_activityArrow = on;
}

void SkurlHUDMan::SetSkurlVital(int32_t skurlIndex, bool vital)
{
    if (skurlIndex >= 0 && skurlIndex < 16)
        m_vital[skurlIndex] = vital;
}

bool SkurlHUDMan::IsSkurlVital(int32_t skurlIndex) const
{
    return skurlIndex >= 0 && skurlIndex < 16 && m_vital[skurlIndex];
}
