// The bytes of a binary object archive holding one root object, written as the resource files
// the tests serve are.
#pragma once

#include <string>

#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XMemoryStream.h"

inline std::string ArchiveBytes(IXSerializable* root)
{
    HuxPtr<IXObjectOutputStream> writer;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                           writer.ReceiveVoid());
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    writer->SetStream(stream);
    if (FAILED(writer->WriteObject(root, nullptr)))
        return {};
    return std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
}
