// The bytes of a binary object archive holding one root object, written as the resource files
// the tests serve are; and of a bundle-like archive whose root is a graph set of one graph.
#pragma once

#include <string>

#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XMemoryStream.h"
#include "XS/actions/filters/IXGraphSet.h"
#include "XS/actions/filters/XGraphSet.h"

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

// An archive of a graph set holding the one graph under the kind and the name; empty when the
// set cannot be made or take the graph.
inline std::string GraphSetArchiveBytes(IXSerializable* graph, const GUID& kind, const char* name)
{
    HuxPtr<IXGraphSet> set;
    if (FAILED(
            Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XGraphSet, &IID_IXGraphSet, set.ReceiveVoid())) ||
        FAILED(set->AddGraph(kind, graph, name)))
        return {};
    return ArchiveBytes(set);
}
