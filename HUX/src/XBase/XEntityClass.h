// The record kind of entity tasks: a class record whose class is the meta-record named
// "XEntityClass". The task framework builds one per class of that kind; nothing else differs
// from a plain record.
#pragma once

#include "XBase/HuxClass.h"

extern const CLSID CLSID_XEntityClass;

class XEntityClass : public HuxClass
{
public:
    XEntityClass(const HuxClassDescriptor* descriptor, HuxClass* parent, HuxFactoryFunc factory,
                 HuxFieldRegistrationFunc registration = nullptr)
        : HuxClass(descriptor, parent, factory, registration, kHuxKind_Entity)
    {
    }

    HuxClass* GetClass() override { return GetMetaRecord(); }
    // The meta-record named "XEntityClass".
    static HuxClass* GetMetaRecord();
};
