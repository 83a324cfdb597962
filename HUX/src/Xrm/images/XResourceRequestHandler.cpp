/*
 * Turns resource names into images and graph sets for callers of IXResourceRequestHandler.
 * LoadImage asks LoadConverted first and goes on to LoadFile when that gives null, whatever the
 * cause. LoadFile copies the whole file into memory and passes the copy to a reader created by
 * class id. The handler keeps no state between calls, and a loaded image or graph set leaves with
 * a reference that the caller must release.
 */
#include "Xrm/images/XResourceRequestHandler.h"

#include <cstring>
#include <new>
#include <strings.h>

#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxReadObject.h"
#include "XBase/Huxmo.h"
#include "XBase/XBinaryObjectIn.h"
#include "XBase/XBufferedStream.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XString.h"
#include "XS/actions/filters/IXGraphSet.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "Xrm/XrmModule.h"
#include "Xrm/images/IXImageReader.h"
#include "Xrm/images/XTgaLoader.h"

const CLSID CLSID_XResourceRequestHandler = {
    0x2C8E5F31, 0x7A14, 0x4B9D, {0x93, 0x6E, 0x0F, 0x52, 0xA8, 0x1D, 0xC7, 0x50}};
const IID IID_IXResourceRequestHandler = {
    0x2C8E5F31, 0x7A14, 0x4B9D, {0x93, 0x6E, 0x0F, 0x52, 0xA8, 0x1D, 0xC7, 0x51}};

IXUnknown* XResourceRequestHandlerFactory()
{
    // The nothrow form gives null when memory runs out; AddInstance is then skipped, and the cast
    // of a null pointer stays null.
    XResourceRequestHandler* handler = new (std::nothrow) XResourceRequestHandler();
    if (handler != nullptr)
        HuxClass::AddInstance(XResourceRequestHandler::GetStaticClass(), handler);
    return static_cast<IXResourceRequestHandler*>(handler);
}

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XResourceRequestHandler",
                                            0,
                                            sizeof(XResourceRequestHandler),
                                            &CLSID_XResourceRequestHandler,
                                            &g_XrmModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
// Statics of one source file are constructed in the order they are written, so the record is built
// before s_registrar receives its address. Keep this order.
HuxClass g_record(&kDescriptor, &g_record, &XResourceRequestHandlerFactory);
HuxClassRegistrar s_registrar(&g_record);

// One object archive from an open stream, read through a buffer.
HRESULT ReadArchive(IXStream* stream, IXSerializable** out)
{
    HuxPtr<IXObjectInputStream> reader;
    HRESULT hr = Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectIn, &IID_IXObjectInputStream,
                                                        reader.ReceiveVoid());
    if (FAILED(hr))
        return hr;
    HuxPtr<XBufferedStream> buffered(XBufferedStream::Create(stream));
    if (!buffered)
        return E_OUTOFMEMORY;
    hr = reader->SetStream(buffered);
    if (FAILED(hr))
        return hr;
    return reader->ReadObject(out, nullptr);
}
} // namespace

HuxClass* XResourceRequestHandler::GetStaticClass()
{
    return &g_record;
}

XImage* XResourceRequestHandler::LoadConverted(IXStorage* storage, const char* name)
{
    // For "ui/logo.tga" the last dot is at index 7, so the stem has 7 characters and the path
    // becomes "ui/logo.xPhux". A name without a dot is all stem.
    const char* dot = std::strrchr(name, '.');
    const size_t stem = dot != nullptr ? size_t(dot - name) : std::strlen(name);
    // A longer stem is no error: null sends LoadImage on to LoadFile with the full name. The limit
    // also keeps the path within 254 characters (248 + 6).
    if (stem > kMaxConvertedStem)
        return nullptr;
    XString path;
    path.Format("%.*s.xPhux", static_cast<int>(stem), name);
    HuxPtr<IXStream> stream;
    if (FAILED(storage->OpenStream(path, kXStorage_Read | kXStorage_Silent, stream.Receive())) || !stream)
        return nullptr;
    HuxPtr<IXSerializable> root;
    if (FAILED(ReadArchive(stream, root.Receive())))
        return nullptr;
    // The image is the archive's root object, which root releases on return, so it needs a
    // reference of its own to outlive this method. A root of another class gives null.
    XImage* image = XSCast<XImage>(root.Get());
    if (image != nullptr)
        image->AddRef();
    return image;
}

HRESULT XResourceRequestHandler::LoadFile(IXStorage* storage, const char* name, XImage** out)
{
    HuxPtr<IXStream> file;
    HRESULT hr = storage->OpenStream(name, kXStorage_Read, file.Receive());
    if (FAILED(hr))
        return hr;
    if (!file)
        return E_FAIL;
    XStreamStat stat;
    hr = file->Stat(&stat);
    if (FAILED(hr))
        return hr;
    HuxPtr<IXStream> bytes(XMemoryStream::Create());
    // A failed Create leaves bytes null and the cast keeps it null; the test of bytes below comes
    // first, so memory is not used then.
    auto* memory = static_cast<XMemoryStream*>(bytes.Get());
    if (!bytes || FAILED(memory->SetSize(stat.size)))
        return E_OUTOFMEMORY;
    XStreamBuffer block;
    memory->GetBuffer(&block);
    // Some streams hand a large file over in pieces.
    for (uint32_t done = 0; done < stat.size;)
    {
        uint32_t got = 0;
        // Each read goes on where the last one stopped: if 65536 of 100000 bytes have arrived, the
        // next call asks for 34464 at offset 65536.
        hr = file->Read(block.data + done, stat.size - done, &got);
        if (FAILED(hr))
            return hr;
        // No progress before the size from Stat is reached means the data is short. Without this
        // test, a stream that keeps returning zero bytes would hold the loop forever.
        if (got == 0 || hr == E_STREAM_END)
            return E_FAIL;
        done += got;
    }
    file.Reset();

    const char* dot = std::strrchr(name, '.');
    // Case is ignored, so "LOGO.TGA" passes. The test comes after the reading, so a file that
    // cannot be opened reports the stream's error rather than this E_FAIL.
    if (dot == nullptr || strcasecmp(dot + 1, "tga") != 0)
        return E_FAIL;
    HuxPtr<IXImageReader> reader;
    hr = Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XTgaLoader, &IID_IXImageReader, reader.ReceiveVoid());
    if (FAILED(hr))
        return E_FAIL;
    HuxPtr<XImage> image;
    image.Attach(XSNew<XImage>());
    // XTgaLoader empties the holder it is given, so neither bytes nor memory may be used after
    // this call. On failure the new image is released and *out stays untouched.
    if (!image || FAILED(reader->ReadImageFromHolder(&bytes, image)))
        return E_FAIL;
    *out = image.Detach();
    return S_OK;
}

HRESULT XResourceRequestHandler::LoadImage(const char* name, XImage** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    if (name == nullptr)
        return E_INVALIDARG;
    // The default storage in use now, held for the call only: an application started after
    // another (a second game of the process) installs its own, whose mounts name the files, and
    // one kept past its application would keep its mounts and archives alive with it.
    HuxPtr<IXStorage> storage = GetDefaultStorage();
    if (!storage)
        return E_FAIL;
    if (XImage* converted = LoadConverted(storage, name))
    {
        *out = converted;
        return S_OK;
    }
    return LoadFile(storage, name, out);
}

HRESULT XResourceRequestHandler::LoadGraphSet(const char* name, IXGraphSet** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    if (name == nullptr)
        return E_INVALIDARG;
    HuxPtr<IXSerializable> root;
    const HRESULT hr = HuxReadObjectFromFile(name, root.Receive(), nullptr);
    if (FAILED(hr))
        return hr;
    HuxPtr<IXGraphSet> set;
    // A null root can follow a successful read, so it is tested before the query goes through it.
    // An archive of some other object ends here as well.
    if (!root || FAILED(root.QueryInterface(IID_IXGraphSet, set)))
        return E_FAIL;
    *out = set.Detach();
    // Returning hr rather than S_OK passes on whichever success code the read gave.
    return hr;
}

HRESULT XResourceRequestHandler::LoadOther(const char*, IXUnknown** out)
{
    if (out != nullptr)
        *out = nullptr;
    return E_NOTIMPL;
}
