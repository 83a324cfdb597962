#include "Skurls/Equip/CraftingMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_CraftingMan = {
    0xA853840C, 0x16B3, 0x42C1, {0xAA, 0x7E, 0xA6, 0x63, 0xED, 0x41, 0x17, 0x13}};

HUX_GAME_CLASS_RECORD(CraftingMan, XEntityClass, BaseManager)

IXUnknown* CraftingMan::Create()
{
    return static_cast<IXSerializable*>(new CraftingMan);
}

CraftingMan::CraftingMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}
