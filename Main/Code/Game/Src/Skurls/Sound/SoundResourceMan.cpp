#include "Skurls/Sound/SoundResourceMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_SoundResourceMan = {
    0x12C577D7, 0x5388, 0x4A6B, {0x8C, 0x7F, 0x59, 0xE1, 0x8F, 0x95, 0x76, 0x72}};

HUX_GAME_CLASS_RECORD(SoundResourceMan, XServiceClass, Service)

SoundResourceMan::SoundResourceMan() : PublishedService(GetStaticClass()) {}

void SoundResourceMan::LoadBankGroup(const char* name, uint32_t value)
{
    m_groups.push_back(BankGroup{XString(name != nullptr ? name : ""), value});
}
