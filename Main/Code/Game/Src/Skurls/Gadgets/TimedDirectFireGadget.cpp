#include "Skurls/Gadgets/TimedDirectFireGadget.h"

#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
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

void TimedDirectFireGadget::Initialise()
{
    DirectFireGadget::Initialise();
}

void TimedDirectFireGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    DirectFireGadget::SetUp(equipIndex, definition);
    ReadTimetable();
}

void TimedDirectFireGadget::ReadDefinitionKeys()
{
    DirectFireGadget::ReadDefinitionKeys();
    ReadTimetable();
}

void TimedDirectFireGadget::Unequip(ControlState* control)
{
    DirectFireGadget::Unequip(control);
    std::memset(m_timed.reserved, 0, sizeof(m_timed.reserved));
}

float TimedDirectFireGadget::GetFirstBulletDelay()
{
    return m_delays.empty() ? 0.0f : m_delays.front();
}

float TimedDirectFireGadget::GetBulletDelay()
{
    const uint32_t index = m_timed.bulletIndex;
    if (index != ~0u)
        m_timed.bulletIndex = index + 1;
    return index < m_delays.size() ? m_delays[index] : 0.0f;
}

int32_t TimedDirectFireGadget::GetNumBullets()
{
    m_timed.bulletIndex = 1;
    ReadTimetable();
    return int32_t(m_delays.size());
}

void TimedDirectFireGadget::ReadTimetable()
{
    m_delays.clear();
    const HuxScript::Datum* section = GetGadgetSection();
    const HuxScript::Datum* times = section != nullptr ? section->Find("BulletTimes") : nullptr;
    if (times == nullptr)
        return;
    float previous = 0.0f;
    for (uint32_t i = 0; i < times->GetChildCount(); ++i)
    {
        float time = 0.0f;
        if (FAILED(HuxScript::ToNumber(times->GetChild(i), &time)))
            continue;
        m_delays.push_back(time - previous);
        previous = time;
    }
}
