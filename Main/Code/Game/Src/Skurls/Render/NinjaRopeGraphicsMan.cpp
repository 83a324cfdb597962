#include "Skurls/Render/NinjaRopeGraphicsMan.h"

#include <strings.h>

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_NinjaRopeGraphicsMan = {
    0x771BBA0E, 0xFD16, 0x4F9D, {0x99, 0x6A, 0xAA, 0x0F, 0xDD, 0xBD, 0x93, 0x99}};

HUX_GAME_CLASS_RECORD(NinjaRopeGraphicsMan, XEntityClass, BaseManager)

IXUnknown* NinjaRopeGraphicsMan::Create()
{
    return static_cast<IXSerializable*>(new NinjaRopeGraphicsMan);
}

NinjaRopeGraphicsMan::NinjaRopeGraphicsMan(HuxClass* record)
    : BaseManager(record != nullptr ? record : GetStaticClass())
{
}

int32_t NinjaRopeGraphicsMan::GetRopeKind(const char* name)
{
    static const char* const kNames[kKindCount] = {"kRopeGraphics_NinjaRope", "kRopeGraphics_NinjaRopePro",
                                                   "kRopeGraphics_NinjaRopeEasy"};
    for (int32_t kind = 0; name != nullptr && kind < kKindCount; ++kind)
        if (strcasecmp(name, kNames[kind]) == 0)
            return kind;
    return 0;
}

int32_t NinjaRopeGraphicsMan::GetRopeCount(int32_t kind)
{
    return kind < 0 ? 1 : kRopesPerKind;
}

RopeLineRecord* NinjaRopeGraphicsMan::GetRopeSlot(int32_t kind, int32_t index)
{
    if (kind < 0 || index < 0)
        return nullptr;
    const int64_t slot = int64_t(kind) * kRopesPerKind + index;
    return slot < kSlotCount ? &m_slots[slot] : nullptr;
}

void NinjaRopeGraphicsMan::Initialise()
{
    BaseManager::Initialise();
    for (RopeLineRecord& slot : m_slots)
        slot.count = 0;
}
