// XTgaLoader: the engine's reader of TGA image files. It decodes a stream (XTgaDecoder.h) and
// stores the picture in an XImage: colour-mapped as P8 with a 256-entry palette, grey as A8,
// 24-bit as R8G8B8 and 32-bit as A8R8G8B8, one level. Made by class id by the resource request
// handler (for names ending in "tga") and by the UI texture loading.
#pragma once

#include "XBase/HuxObject.h"
#include "Xrm/images/IXImageReader.h"

extern const CLSID CLSID_XTgaLoader;

class XTgaLoader final : public HuxObject<IXImageReader, HUX::OnHeap>
{
public:
    static HuxClass* GetStaticClass();

    HUX_BEGIN_INTERFACE_TABLE(XTgaLoader)
    HUX_INTERFACE_ENTRY(IXImageReader)
    HUX_END_INTERFACE_TABLE()

    HRESULT ReadImage(IXStream* stream, XImage* image) override;
    HRESULT ReadImageFromHolder(HuxPtr<IXStream>* holder, XImage* image) override;
    HuxClass* GetClass() override { return GetStaticClass(); }
    // E_FAIL for a layout of no image format; E_OUTOFMEMORY when the image's arrays cannot be
    // had (the image may then be partly set).
    HRESULT StoreImage(XDecodedPicture* picture, XImage* image) override;

private:
    friend IXUnknown* XTgaLoaderFactory();
    XTgaLoader() = default;
    ~XTgaLoader() override = default;
};
