#include "Skurls/Render/EffectsMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_EffectsMan = {0x2C8E5A14, 0x7D39, 0x4B06, {0x9F, 0x21, 0x6E, 0xA4, 0x38, 0xC7, 0x5B, 0x90}};

HUX_GAME_CLASS_RECORD(EffectsMan, XEntityClass, BaseManager)

IXUnknown* EffectsMan::Create()
{
    return static_cast<IXSerializable*>(new EffectsMan);
}

EffectsMan::EffectsMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

int32_t EffectsMan::CreateEffect(const char*, uint32_t)
{
    return -1;
}

void EffectsMan::StartEffectAt(int32_t, const XVector2f&, uint32_t) {}

void EffectsMan::AttachEffect(int32_t, uint32_t, uint32_t) {}

void EffectsMan::StopEffect(int32_t, uint32_t) {}

void EffectsMan::ReleaseEffectDelayed(int32_t) {}
