// IXResourceRequestHandler: what the resource manager asks to load what its caches miss: an
// image by file name (a converted image archive beside it first, then the file itself) and a
// graph set from an object archive. Implemented by XResourceRequestHandler.
#pragma once

#include "XBase/IXUnknown.h"

class HuxClass;
class IXGraphSet;
class XImage;

extern const IID IID_IXResourceRequestHandler;

class IXResourceRequestHandler : public IXUnknown
{
public:
    // *out: the image with one reference for the caller, or null with the failure.
    virtual HRESULT LoadImage(const char* name, XImage** out) = 0;
    // *out: the graph set with one reference for the caller, or null with the failure.
    virtual HRESULT LoadGraphSet(const char* name, IXGraphSet** out) = 0;
    // Loads nothing else: null and E_NOTIMPL.
    virtual HRESULT LoadOther(const char* name, IXUnknown** out) = 0;
    virtual HuxClass* GetClass() = 0;
};
