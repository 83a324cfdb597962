#include "XXml/HuxReadXmlObjectFromFile.h"

#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXStorage.h"
#include "XBase/XBufferedStream.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMemoryStream.h"
#include "XXml/XXmlObjectIn.h"

namespace
{
// The reader parses the document twice, each time from its start. A stream that is read front
// to back only (a zip entry) cannot go back there once the first pass has moved it, so its
// document is read into memory first. Answers the stream to read from.
HRESULT RewindableSource(IXStream* file, HuxPtr<IXStream>& source)
{
    if (SUCCEEDED(file->Seek(0, kXSeek_End, nullptr)) && SUCCEEDED(file->Seek(0, kXSeek_Start, nullptr)))
    {
        source = file;
        return S_OK;
    }
    HuxPtr<XMemoryStream> copy(XMemoryStream::Create());
    if (!copy)
        return E_OUTOFMEMORY;
    // As far as the data really goes, whatever size the stream claims.
    uint8_t chunk[16384];
    for (;;)
    {
        uint32_t got = 0;
        const HRESULT hr = file->Read(chunk, sizeof(chunk), &got);
        if (got != 0 && FAILED(copy->Write(chunk, got, nullptr)))
            return E_OUTOFMEMORY;
        if (hr == E_STREAM_END || (SUCCEEDED(hr) && got == 0))
            break;
        if (FAILED(hr))
            return hr;
    }
    copy->Seek(0, kXSeek_Start, nullptr);
    source = copy.Get();
    return S_OK;
}
} // namespace

HRESULT HuxReadXmlObjectFromFile(const char* path, IXSerializable** object)
{
    IXStorage* storage = GetDefaultStorage();
    if (storage == nullptr)
        return E_FAIL;
    HuxPtr<IXStream> file;
    const HRESULT opened = storage->OpenStream(path, kXStorage_Read, file.Receive());
    if (FAILED(opened))
        return opened;
    if (!file)
        return E_FAIL;

    HuxPtr<IXStream> source;
    const HRESULT copied = RewindableSource(file, source);
    if (FAILED(copied))
        return copied;
    HuxPtr<XBufferedStream> buffered(XBufferedStream::Create(source));
    HuxPtr<IXObjectInputStream> reader;
    const HRESULT created = Huxmo::GetInstance()->CreateInstanceAs(
        &CLSID_XXmlObjectIn, &IID_IXObjectInputStream, reader.ReceiveVoid());
    if (!buffered || FAILED(created) || !reader)
        return E_OUTOFMEMORY;
    reader->SetStream(buffered);
    return reader->ReadObject(object, nullptr);
}
