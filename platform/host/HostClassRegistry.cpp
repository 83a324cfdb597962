/*
 * Keeps a linked list threaded through the records themselves: constructing one adds it,
 * destroying one unlinks it, and MakeResponder finds a name and calls that record's factory.
 */
#include "host/HostClassRegistry.h"

#include <cstring>

namespace host
{
namespace
{
// Constant-initialised: records of any file may link before this file's statics run.
constinit HostClassRecord* s_pFirst = nullptr;
} // namespace

HostClassRecord::HostClassRecord(const char* name, ResponderFactory factory)
    : m_pName(name), m_factory(factory)
{
    m_pNext = s_pFirst;
    s_pFirst = this;
}

HostClassRecord::~HostClassRecord()
{
    // link is the address of the pointer that leads to the record, so the head and a later record
    // are unlinked alike.
    for (HostClassRecord** link = &s_pFirst; *link != nullptr; link = &(*link)->m_pNext)
    {
        if (*link == this)
        {
            *link = m_pNext;
            return;
        }
    }
}

const HostClassRecord* HostClassRecord::Find(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // The newest record comes first, so it wins when two share a name.
    for (const HostClassRecord* record = s_pFirst; record != nullptr; record = record->m_pNext)
    {
        if (std::strcmp(record->m_pName, name) == 0)
            return record;
    }
    return nullptr;
}

std::shared_ptr<UIResponder> MakeResponder(const char* name)
{
    const HostClassRecord* record = HostClassRecord::Find(name);
    if (record == nullptr || record->GetFactory() == nullptr)
        return nullptr;
    return record->GetFactory()();
}
} // namespace host
