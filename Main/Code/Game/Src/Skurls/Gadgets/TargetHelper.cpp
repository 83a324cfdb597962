#include "Skurls/Gadgets/TargetHelper.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_TargetHelper = {0x6C1E93A7, 0x2B58, 0x4F0D, {0x9E, 0x34, 0x71, 0xA2, 0x5D, 0xC8, 0x0B, 0x96}};

HUX_GAME_CLASS_RECORD(TargetHelper, XEntityClass, BaseEntity)

IXUnknown* TargetHelper::Create()
{
    return static_cast<IXSerializable*>(new TargetHelper);
}

TargetHelper::TargetHelper(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

void TargetHelper::SetUp(HuxScript::Datum* tuning, const XVector2f& start)
{
    m_pTuning = tuning;
    m_cursor = start;
}

void TargetHelper::StartTargeting(TargetHelperCallback* callback, uint32_t, uint32_t, int32_t)
{
    m_pCallback = callback;
    m_targeting = true;
}

bool TargetHelper::HasTarget()
{
    return false;
}

void TargetHelper::ResumeTargeting()
{
    m_targeting = true;
}

void TargetHelper::EndTargeting()
{
    m_targeting = false;
    m_pCallback = nullptr;
}

XVector2f TargetHelper::GetTarget()
{
    return m_cursor;
}

XVector2f TargetHelper::GetCursor()
{
    return m_cursor;
}

bool TargetHelper::WasCancelled()
{
    return m_cancelled;
}

void TargetHelper::OnCompletion()
{
    m_targeting = false;
    m_pCallback = nullptr;
}
