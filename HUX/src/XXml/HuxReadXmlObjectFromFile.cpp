#include "XXml/HuxReadXmlObjectFromFile.h"

#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXStorage.h"
#include "XBase/XBufferedStream.h"
#include "XBase/XDefaultStorage.h"
#include "XXml/XXmlObjectIn.h"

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

    HuxPtr<XBufferedStream> buffered(XBufferedStream::Create(file));
    HuxPtr<IXObjectInputStream> reader;
    const HRESULT created = Huxmo::GetInstance()->CreateInstanceAs(
        &CLSID_XXmlObjectIn, &IID_IXObjectInputStream, reader.ReceiveVoid());
    if (!buffered || FAILED(created) || !reader)
        return E_OUTOFMEMORY;
    reader->SetStream(buffered);
    return reader->ReadObject(object, nullptr);
}
