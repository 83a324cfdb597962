// IXResourceManager: the engine's cache of images and graph sets by file name (names compare
// without regard to case), its list of shared render-state attributes, and the lock that tells
// other threads when the main thread has let go of the caches. Implemented by XResourceManager.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class HuxClass;
class IXGraphSet;
class IXResourceRequestHandler;
class XAttribute;
class XImage;
class XResourceManager;

extern const IID IID_IXResourceManager;

class IXResourceManager : public IXUnknown
{
public:
    // References the new handler, releases the old; null leaves none.
    virtual HRESULT SetRequestHandler(IXResourceRequestHandler* handler) = 0;
    // Appends (no duplicate check), referencing the image; E_INVALIDARG for a null argument.
    virtual HRESULT AddResource(const char* name, XImage* image) = 0;
    // The same for the graph cache; E_OUTOFMEMORY once it holds 65,535 sets.
    virtual HRESULT AddGraphResource(const char* name, IXGraphSet* set) = 0;
    // *out: the cached image or the handler's, with one reference for the caller either way;
    // the handler's failure (nothing cached), E_FAIL without a handler, E_INVALIDARG for null.
    virtual HRESULT GetResource(const char* name, XImage** out) = 0;
    virtual HRESULT GetGraphResource(const char* name, IXGraphSet** out) = 0;
    // *out: a cached image, else a cached graph set, else what GetResource gives; one reference
    // for the caller. E_FAIL for a name without '.' that nothing cached has.
    virtual HRESULT Resolve(const char* name, IXUnknown** out) = 0;
    // The first shared attribute equal to the given one, or the given one, now shared; no
    // reference added for the caller.
    virtual XAttribute* Share(XAttribute* attribute) = 0;
    // Drops what only the caches hold (everything, when all is non-zero); 0.
    virtual HRESULT ReleaseUnused(uint32_t all) = 0;
    // Sets the released flag, then lets go of the lock.
    virtual void Unlock() = 0;
    // Takes the lock (recursive), then clears the released flag.
    virtual void Lock() = 0;
    virtual bool IsReleased() = 0;
    virtual XResourceManager* GetSelf() = 0;
    virtual HuxClass* GetClass() = 0;
};
