// The record kind of logic entities: a class record whose class is the meta-record named
// "XLogicEntityClass". The task framework builds one per class of that kind; nothing else differs
// from a plain record.
#pragma once

#include "XBase/HuxClass.h"

extern const CLSID CLSID_XLogicEntityClass;

class XLogicEntityClass : public HuxClass
{
public:
    XLogicEntityClass(const HuxClassDescriptor* descriptor, HuxClass* parent, HuxFactoryFunc factory,
                      HuxFieldRegistrationFunc registration = nullptr)
        : HuxClass(descriptor, parent, factory, registration, kHuxKind_LogicEntity)
    {
    }

    HuxClass* GetClass() override { return GetMetaRecord(); }
    // The meta-record named "XLogicEntityClass".
    static HuxClass* GetMetaRecord();
};
