// The root interfaces. Every engine interface derives from one of these and appends its own
// operations after its base's: IXUnknown (lifetime and interface lookup), IXTypedObject (the
// class record), IXSerializable (writing and reading itself through an object stream).
#pragma once

#include "XBase/HuxTypes.h"

class HuxClass;
class IXObjectOutputStream;
class IXObjectInputStream;

class IXUnknown
{
public:
    virtual ~IXUnknown() = default;
    // Adds one reference on success and none on failure.
    virtual HRESULT QueryInterface(const IID* iid, void** out) = 0;
    // Answers the count as it was before the increment.
    virtual uint32_t AddRef() = 0;
    // Answers the count after the decrement; 0 means the object is gone (deleting policies).
    virtual uint32_t Release() = 0;
};

class IXTypedObject : public IXUnknown
{
public:
    // The record the object's factory linked it into.
    virtual HuxClass* GetClass() = 0;
};

class IXSerializable : public IXTypedObject
{
public:
    virtual HRESULT Write(IXObjectOutputStream* stream) = 0;
    virtual HRESULT Read(IXObjectInputStream* stream) = 0;
};
