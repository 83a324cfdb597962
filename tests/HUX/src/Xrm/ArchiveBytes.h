// The bytes of a binary object archive holding one root object, written as the resource files
// the tests serve are; and the bytes of a bundle, the archive of a graph set of descriptors,
// written as the bundler writes it.
#pragma once

#include <string>
#include <vector>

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

// The graph kind our bundles file their resource descriptors under (the manager reads every
// graph of a bundle as a descriptor, whatever its kind).
inline const GUID kBundleDescriptorGraph = {0x6D2A41C7, 0x0B93, 0x4E58, {0x9F, 0x14, 0x3A, 0xC6, 0x72, 0xE0, 0x85, 0x1B}};

// One graph of a bundle: its kind, the graph and its name.
struct BundleGraph
{
    GUID type;
    IXSerializable* graph;
    const char* name;
};

// A bundle holding these graphs in order (none: an empty graph set); empty when a graph is
// refused or the set cannot be made.
inline std::string BundleBytes(const std::vector<BundleGraph>& graphs)
{
    HuxPtr<IXGraphSet> set;
    if (FAILED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XGraphSet, &IID_IXGraphSet, set.ReceiveVoid())))
        return {};
    for (const BundleGraph& entry : graphs)
    {
        if (FAILED(set->AddGraph(entry.type, entry.graph, entry.name)))
            return {};
    }
    return ArchiveBytes(set);
}
