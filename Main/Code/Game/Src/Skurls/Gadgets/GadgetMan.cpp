#include "Skurls/Gadgets/GadgetMan.h"

#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_GadgetMan = {0x1015528E, 0x02A9, 0x4BB4, {0x86, 0xB4, 0xB1, 0xAD, 0x63, 0x72, 0xB5, 0xB9}};

HUX_GAME_CLASS_RECORD(GadgetMan, XEntityClass, BaseManager)

IXUnknown* GadgetMan::Create()
{
    return static_cast<IXSerializable*>(new GadgetMan);
}

GadgetMan::GadgetMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

bool GadgetMan::IsCurrentPayloadReady() const
{
    PayloadMan* payloads = PayloadMan::Get();
    return payloads == nullptr || payloads->IsPayloadKindReady(GetEquipPayloadKind(m_currentEquip));
}
