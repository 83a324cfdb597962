#include "Skurls/Gadgets/TimedDirectFireGadget.h"

#include <cstring>

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_TimedDirectFireGadget = {0x9A47C3E2, 0x5B18, 0x4F6D, {0x8E, 0x93, 0x21, 0xC7, 0x0B, 0x5D, 0xF4, 0x3A}};

HUX_GAME_CLASS_RECORD(TimedDirectFireGadget, XEntityClass, DirectFireGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(TimedDirectFireGadget, DirectFireGadget, &m_timed)

IXUnknown* TimedDirectFireGadget::Create()
{
    return static_cast<IXSerializable*>(new TimedDirectFireGadget);
}

TimedDirectFireGadget::TimedDirectFireGadget(HuxClass* record)
    : DirectFireGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_timed), 0, sizeof(m_timed));
}

TimedDirectFireGadget::~TimedDirectFireGadget() = default;

void TimedDirectFireGadget::Initialise() { DirectFireGadget::Initialise(); }
void TimedDirectFireGadget::Unequip(ControlState* control) { DirectFireGadget::Unequip(control); }
float TimedDirectFireGadget::GetFirstBulletDelay() { return 0.0f; }
float TimedDirectFireGadget::GetBulletDelay() { return 0.0f; }
int32_t TimedDirectFireGadget::GetNumBullets() { return 0; }
