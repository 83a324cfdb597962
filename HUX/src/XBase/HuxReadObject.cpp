/*
 * Loads an object archive by stacking streams over a file or a copied memory block and handing the
 * top one to a newly created binary reader. Both entry points clear the caller's out pointer
 * first, so a failure before the read leaves it null, then build their source and finish in
 * ReadThrough. Counted pointers hold every layer, so each early return drops whatever was built so
 * far.
 */
#include "XBase/HuxReadObject.h"

#include <new>

#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XBase/XBinaryObjectIn.h"
#include "XBase/XBufferedStream.h"
#include "XBase/XFile.h"
#include "XBase/XMemoryStream.h"

namespace
{
HRESULT ReadThrough(IXStream* stream, XObjectProgressFunc callback, IXSerializable** out)
{
    HuxPtr<IXObjectInputStream> reader;
    HRESULT hr = Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectIn, &IID_IXObjectInputStream,
                                                        reader.ReceiveVoid());
    if (FAILED(hr))
        return hr;
    hr = reader->SetStream(stream);
    if (FAILED(hr))
        return hr;
    if (callback != nullptr)
        reader->SetProgressCallback(callback);
    return reader->ReadObject(out, nullptr);
}
} // namespace

bool HuxIsFileBufferingEnabled(const EngineSetting* table)
{
    return XEngineSettings::GetIntFrom(table, "HUX.FileBuffering", 1) != 0;
}

HRESULT HuxReadObjectFromFile(const char* path, IXSerializable** out, XObjectProgressFunc callback)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    // On the heap: the buffered stream and the reader count their references to it.
    HuxPtr<XFile> file(new (std::nothrow) XFile());
    if (!file)
        return E_OUTOFMEMORY;
    const HRESULT hr = file->Open(path, kXStorage_Read);
    if (FAILED(hr))
        return hr;
    if (callback != nullptr)
        callback();
    if (!HuxIsFileBufferingEnabled(GetEngineSettings()))
        return ReadThrough(file, callback, out);
    // Declared after file, so it is released first, while file still holds its own reference.
    HuxPtr<XBufferedStream> buffered(XBufferedStream::Create(file));
    if (!buffered)
        return E_FAIL;
    return ReadThrough(buffered, callback, out);
}

HRESULT HuxReadObjectFromMemory(const void* buffer, uint32_t length, IXSerializable** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    // Made without a source, so a failure here returns before any bytes are copied; SetSource
    // attaches the copy below.
    HuxPtr<XBufferedStream> buffered(XBufferedStream::Create(nullptr));
    if (!buffered)
        return E_FAIL;
    HuxPtr<XMemoryStream> copy(XMemoryStream::CreateCopy(buffer, length));
    if (!copy)
        return E_OUTOFMEMORY;
    buffered->SetSource(copy);
    return ReadThrough(buffered, nullptr, out);
}
