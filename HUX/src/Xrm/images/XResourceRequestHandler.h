// XResourceRequestHandler: the resource manager's loader. An image name is served from the
// converted archive stem + ".xPhux" when that holds an image (tried quietly, for stems of at
// most 248 characters), else from the file itself when it is a TGA; a graph-set name is read
// as an object archive. Made by class id with the resource manager, which caches what it gives.
// Files are opened through the default storage in use at each call; none is kept between calls.
#pragma once

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStorage.h"
#include "Xrm/images/IXResourceRequestHandler.h"

extern const CLSID CLSID_XResourceRequestHandler;

class XResourceRequestHandler final : public HuxObject<IXResourceRequestHandler, HUX::OnHeap>
{
public:
    static constexpr uint32_t kMaxConvertedStem = 248;

    static HuxClass* GetStaticClass();

    HUX_BEGIN_INTERFACE_TABLE(XResourceRequestHandler)
    HUX_INTERFACE_ENTRY(IXResourceRequestHandler)
    HUX_END_INTERFACE_TABLE()

    HRESULT LoadImage(const char* name, XImage** out) override;
    HRESULT LoadGraphSet(const char* name, IXGraphSet** out) override;
    HRESULT LoadOther(const char* name, IXUnknown** out) override;
    HuxClass* GetClass() override { return GetStaticClass(); }

private:
    friend IXUnknown* XResourceRequestHandlerFactory();
    XResourceRequestHandler() = default;
    ~XResourceRequestHandler() override = default;

    // The converted image at stem + ".xPhux", or null; a missing file is not reported.
    XImage* LoadConverted(IXStorage* storage, const char* name);
    // The TGA file at name, decoded; a failure leaves *out null.
    HRESULT LoadFile(IXStorage* storage, const char* name, XImage** out);
};
