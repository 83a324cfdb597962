#include "Skurls/Render/FlameMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_FlameMan = {0x5E0B7C2A, 0x93D4, 0x4F18, {0xA6, 0x2B, 0x0C, 0x7E, 0x41, 0xD9, 0x58, 0x13}};

HUX_GAME_CLASS_RECORD(FlameMan, XEntityClass, BaseManager)

IXUnknown* FlameMan::Create()
{
    return static_cast<IXSerializable*>(new FlameMan);
}

FlameMan::FlameMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

int32_t FlameMan::Register(PhysicsEntity* flame)
{
    if (flame == nullptr || m_count >= kMaxFlames)
        return -1;
    m_flames[m_count] = flame;
    return int32_t(m_count++);
}
