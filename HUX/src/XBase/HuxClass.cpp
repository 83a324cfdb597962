#include "XBase/HuxClass.h"

void HuxClass::AddInstance(HuxClass* record, HuxObjectBase* part)
{
    std::lock_guard<std::mutex> guard(record->m_liveLock);
    part->m_pNextLive = record->m_pLiveHead;
    part->m_pPrevLive = nullptr;
    if (record->m_pLiveHead != nullptr)
        record->m_pLiveHead->m_pPrevLive = part;
    record->m_pLiveHead = part;
    part->m_pLiveClass = record;
    record->m_classWord += kHuxClassLiveStep;
}

void HuxClass::RemoveInstance(HuxClass* record, HuxObjectBase* part)
{
    std::lock_guard<std::mutex> guard(record->m_liveLock);
    if (part->m_pNextLive != nullptr)
        part->m_pNextLive->m_pPrevLive = part->m_pPrevLive;
    if (part->m_pPrevLive != nullptr)
        part->m_pPrevLive->m_pNextLive = part->m_pNextLive;
    else
        record->m_pLiveHead = part->m_pNextLive;
    part->m_pNextLive = nullptr;
    part->m_pPrevLive = nullptr;
    part->m_pLiveClass = nullptr;
    record->m_classWord -= kHuxClassLiveStep;
}

void HuxUnlinkLiveInstance(HuxObjectBase* part)
{
    HuxClass::RemoveInstance(part->m_pLiveClass, part);
}
