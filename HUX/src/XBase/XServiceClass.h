// The record kind of service tasks: a class record whose class is the meta-record named
// "XServiceClass". The task framework builds one per class of that kind; nothing else differs
// from a plain record.
#pragma once

#include "XBase/HuxClass.h"

extern const CLSID CLSID_XServiceClass;

class XServiceClass : public HuxClass
{
public:
    XServiceClass(const HuxClassDescriptor* descriptor, HuxClass* parent, HuxFactoryFunc factory,
                  HuxFieldRegistrationFunc registration = nullptr)
        : HuxClass(descriptor, parent, factory, registration, kHuxKind_Service)
    {
    }

    HuxClass* GetClass() override { return GetMetaRecord(); }
    // The meta-record named "XServiceClass".
    static HuxClass* GetMetaRecord();
};
