#include "Skurls/Equip/CrateMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_CrateMan = {0xCCEDFB02, 0x6590, 0x4F52, {0xA2, 0x28, 0x17, 0x8B, 0xFE, 0x0E, 0x52, 0xF7}};

HUX_GAME_CLASS_RECORD(CrateMan, XEntityClass, BaseManager)

IXUnknown* CrateMan::Create()
{
    return static_cast<IXSerializable*>(new CrateMan);
}

CrateMan::CrateMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

bool CrateMan::HasCrateObjective(uint32_t)
{
    return false;
}

bool CrateMan::IsCrateObjectiveMet(uint32_t)
{
    return false;
}

bool CrateMan::IsCrateObjectiveFailed(uint32_t)
{
    return false;
}

bool CrateMan::CollectCrate(Skurl*, PhysicsEntity*, bool)
{
    return false;
}

BaseCrate* CrateMan::CreateCrate(uint32_t, const XVector2f&, bool, uint32_t, uint32_t, bool, uint32_t, float, bool,
                                 int32_t, uint32_t)
{
    return nullptr;
}
