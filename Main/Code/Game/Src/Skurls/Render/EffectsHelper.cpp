#include "Skurls/Render/EffectsHelper.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_EffectsHelper = {
    0xD1795796, 0xB461, 0x4876, {0xA1, 0xE3, 0x88, 0x7B, 0xC4, 0xE0, 0x41, 0x9A}};

HUX_GAME_CLASS_RECORD(EffectsHelper, XServiceClass, Service)

EffectsHelper::EffectsHelper() : PublishedService(GetStaticClass()) {}
