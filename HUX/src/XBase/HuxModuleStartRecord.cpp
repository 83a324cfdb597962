/*
 * Keeps each module's start records as a singly linked list in descending priority, edited through
 * a pointer to the link itself so the head needs no special case.
 */
#include "XBase/HuxModuleStartRecord.h"

#include "XBase/HuxModule.h"

HRESULT HuxModuleNoOperation()
{
    return S_OK;
}

HuxModuleStartRecord::HuxModuleStartRecord(HuxModule* owner, const char* recordName, HuxModuleOperation startOp,
                                           HuxModuleOperation stopOp, int32_t recordPriority)
    : next(nullptr), name(recordName), start(startOp), stop(stopOp), priority(recordPriority), module(owner)
{
    HuxModuleStartRecord** link = &module->startRecords;
    // With priorities 5, 3, 3 listed, a new 3 goes last and a new 4 right after the 5.
    while (*link != nullptr && (*link)->priority >= priority)
        link = &(*link)->next;
    next = *link;
    *link = this;
}

HuxModuleStartRecord::~HuxModuleStartRecord()
{
    for (HuxModuleStartRecord** link = &module->startRecords; *link != nullptr; link = &(*link)->next)
    {
        if (*link == this)
        {
            *link = next;
            break;
        }
    }
    next = nullptr;
}
