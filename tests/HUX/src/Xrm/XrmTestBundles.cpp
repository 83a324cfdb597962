// The bundle writers of the resource tests (and of the game's tests that load meshes): a
// scene script of named layers, and descriptors written into a bundle in memory as the bundler
// writes one. Kept apart from the tests' own descriptor class, which registers itself.
#include <gtest/gtest.h>

#include "HUX/src/Xrm/XrmTestSupport.h"
#include "XBase/Huxmo.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XMemoryStream.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XS/actions/filters/XGraphSet.h"
#include "Xrm/bundles/XGrmBundleRecord.h"

namespace XrmTest
{
namespace
{
// The graph type the bundle's descriptors are filed under (the reader takes any).
const GUID kDescriptorGraph = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};
} // namespace

HuxPtr<SceneScript> MakeSceneScript(const std::vector<const char*>& layers)
{
    HuxPtr<SceneScript> script(new SceneScript(640, 480));
    for (const char* name : layers)
    {
        SceneLayer* layer = new SceneLayer;
        layer->SetName(name);
        script->AddLayer(layer);
    }
    script->RenumberLayers();
    return script;
}

std::string BundleOf(const std::vector<IXBaseResourceDescriptor*>& descriptors)
{
    HuxPtr<IXGraphSet> set;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XGraphSet, &IID_IXGraphSet, set.ReceiveVoid()),
              S_OK);
    for (IXBaseResourceDescriptor* descriptor : descriptors)
        EXPECT_EQ(set->AddGraph(kDescriptorGraph, descriptor, descriptor->GetName()), S_OK);
    HuxPtr<IXObjectOutputStream> writer;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                                     writer.ReceiveVoid()),
              S_OK);
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    writer->SetStream(stream);
    EXPECT_EQ(writer->WriteObject(set, nullptr), S_OK);
    return std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
}
} // namespace XrmTest
