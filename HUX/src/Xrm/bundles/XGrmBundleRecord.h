// The graphical resource manager's records of what it loaded: one XGrmBundleRecord per bundle
// (its descriptors, owned, and the deferred-initialisation state) and one
// XGrmDescriptionFileRecord per description file (its one descriptor and a use count). Each
// kind sits in a singly linked list, newest first, owned by the manager; records are found by
// name, the name's hash checked first.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "Xrm/descriptors/IXBaseResourceDescriptor.h"

// h = 5381, then h = (h × 33) xor byte for every byte of the name.
uint32_t XGrmNameHash(const char* name);

struct XGrmBundleRecord
{
    XString name;
    uint32_t hash = 0;
    std::vector<HuxPtr<IXBaseResourceDescriptor>> descriptors;
    uint8_t deferredDone = 0;
    uint8_t deferredRequest = 0;
    XGrmBundleRecord* next = nullptr;
};

struct XGrmDescriptionFileRecord
{
    XString name;
    uint32_t hash = 0;
    HuxPtr<IXBaseResourceDescriptor> descriptor;
    uint32_t useCount = 0;
    XGrmDescriptionFileRecord* next = nullptr;
};

// Finds the record of that name in a list; null when none. The hash narrows the search, the
// name decides: two names of one hash are two records.
template <class Record> Record* XGrmFindRecord(Record* head, const char* name)
{
    const uint32_t hash = XGrmNameHash(name);
    for (Record* record = head; record != nullptr; record = record->next)
    {
        if (record->hash == hash && std::strcmp(record->name, name != nullptr ? name : "") == 0)
            return record;
    }
    return nullptr;
}

// Unlinks record from the list at head; answers whether it was there.
template <class Record> bool XGrmUnlinkRecord(Record*& head, Record* record)
{
    for (Record** link = &head; *link != nullptr; link = &(*link)->next)
    {
        if (*link == record)
        {
            *link = record->next;
            record->next = nullptr;
            return true;
        }
    }
    return false;
}
