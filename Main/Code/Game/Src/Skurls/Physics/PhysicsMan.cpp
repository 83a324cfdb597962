#include "Skurls/Physics/PhysicsMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_PhysicsMan = {0x955DEC85, 0x1BBB, 0x4293, {0xB8, 0xD1, 0x98, 0xEE, 0xB2, 0xD2, 0x51, 0xDB}};

HUX_GAME_CLASS_RECORD(PhysicsMan, XEntityClass, BaseManager)

namespace
{
PhysicsMan* s_pWorld = nullptr;
}

PhysicsMan* PhysicsMan::Get()
{
    return s_pWorld;
}

void PhysicsMan::SetWorldInstance(PhysicsMan* manager)
{
    s_pWorld = manager;
}

IXUnknown* PhysicsMan::Create()
{
    return static_cast<IXSerializable*>(new PhysicsMan);
}

PhysicsMan::PhysicsMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

PhysicsMan::~PhysicsMan()
{
    if (s_pWorld == this)
        s_pWorld = nullptr;
}

float PhysicsMan::GetWindScale()
{
    return m_windScale;
}
