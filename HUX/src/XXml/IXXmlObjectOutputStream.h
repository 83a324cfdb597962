// The XML archive writer's interface: the object output stream with one operation of its own.
// It has no interface id; holders of the writer's class reach SetSkipDefaults directly.
#pragma once

#include "XBase/IXObjectOutputStream.h"

class IXXmlObjectOutputStream : public IXObjectOutputStream
{
public:
    // 1 (the writer's initial setting): values passed as defaults are left out; 0 writes them.
    virtual HRESULT SetSkipDefaults(int skip) = 0;
};
