// IXSharedObjectPool: the store that makes equal render-state attributes one shared object.
// The resource manager is the pool the program uses: it installs a provider here, since the
// scene actions sit below the resource module. The render-state manager, the transparency
// set-up and the attribute optimisation hand their attributes to it and use what it answers.
#pragma once

#include "XBase/HuxPtr.h"
#include "XBase/IXUnknown.h"

class XContainer;

extern const IID IID_IXSharedObjectPool;

class IXSharedObjectPool : public IXUnknown
{
public:
    // The first stored object equal to object, else object itself, now stored with a
    // reference. Null answers null.
    virtual XContainer* Share(XContainer* object) = 0;
};

// Answers the pool with one reference for the caller, or null when there is none.
typedef IXSharedObjectPool* (*XSSharedObjectPoolProvider)();

// Null takes the provider out.
void XSSetSharedObjectPoolProvider(XSSharedObjectPoolProvider provider);
XSSharedObjectPoolProvider XSGetSharedObjectPoolProvider();
// The provider's pool, or null without a provider.
HuxPtr<IXSharedObjectPool> XSGetSharedObjectPool();
// The pool's answer for object; object itself when there is no pool.
XContainer* XSShareObject(XContainer* object);
