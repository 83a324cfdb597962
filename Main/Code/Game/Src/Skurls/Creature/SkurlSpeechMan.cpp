#include "Skurls/Creature/SkurlSpeechMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlSpeechMan = {
    0x5E0A61D2, 0x93B4, 0x4C1F, {0x8A, 0x27, 0x3D, 0x90, 0xC1, 0x5B, 0x6E, 0x42}};

HUX_GAME_CLASS_RECORD(SkurlSpeechMan, XEntityClass, BaseManager)

IXUnknown* SkurlSpeechMan::Create()
{
    return static_cast<IXSerializable*>(new SkurlSpeechMan);
}

SkurlSpeechMan::SkurlSpeechMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

void SkurlSpeechMan::Say(int32_t, int32_t, int32_t) {}
void SkurlSpeechMan::SayTeamSkurlDeath(uint32_t) {}
