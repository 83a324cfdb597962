/*
 * Pins the exact XML of a newly created settings object. The object is made through its class
 * record, written without changing a field, and compared with the expected document as one string,
 * so element order, indentation and number formatting all count.
 */
#include <gtest/gtest.h>

#include <string>

#include "Bundler/XBundlerProjectSettings.h"
#include "HUX/src/XXml/XmlTestSupport.h"

// Changing a default, adding a stored field or reordering fields changes this text, and the
// expected document has to change with it.
TEST(XBundlerProjectSettings, ANewOneWritesEveryStoredFieldWithItsDefault)
{
    HuxPtr<IXSerializable> settings(
        static_cast<IXSerializable*>(XBundlerProjectSettings::GetStaticClass()->CreateInstance()));
    // Empty strings still write an empty element, whereas the m_skuNames array, which is stored
    // once filled, leaves no element while empty. Unset indexes are written as -1, flags as true
    // or false, and the strip method as its number. The structured bounds put their values in
    // attributes instead of element text.
    EXPECT_EQ(
        WriteXml(settings),
        "<?xml version='1.0' ?>\n"
        "<huxArchive>\n"
        "  <huxObjects>\n"
        "    <XBundlerProjectSettings id='id-0'>\n"
        "      <DefaultPreprocessFlags>0</DefaultPreprocessFlags>\n"
        "      <DefaultPreprocessFlagsMask>0</DefaultPreprocessFlagsMask>\n"
        "      <DefaultBitmapRenderFlags>0</DefaultBitmapRenderFlags>\n"
        "      <DefaultBitmapRenderFlagsMask>0</DefaultBitmapRenderFlagsMask>\n"
        "      <DefaultMeshRenderFlags>0</DefaultMeshRenderFlags>\n"
        "      <DefaultMeshRenderFlagsMask>0</DefaultMeshRenderFlagsMask>\n"
        "      <DefaultBundleIndex>-1</DefaultBundleIndex>\n"
        "      <DefaultSceneIndex>-1</DefaultSceneIndex>\n"
        "      <ProjectEnvironmentVariable></ProjectEnvironmentVariable>\n"
        "      <ProjectRootPath></ProjectRootPath>\n"
        "      <SourcePath></SourcePath>\n"
        "      <PostBundleBatchFile></PostBundleBatchFile>\n"
        "      <VertexBufferSize>48</VertexBufferSize>\n"
        "      <StripMethod>0</StripMethod>\n"
        "      <BuildSingleStrip>true</BuildSingleStrip>\n"
        "      <RemoveDuplicateShaders>true</RemoveDuplicateShaders>\n"
        "      <LODOverride>true</LODOverride>\n"
        "      <LOD_High>350</LOD_High>\n"
        "      <LOD_Medium>660</LOD_Medium>\n"
        "      <LOD_Low>2000</LOD_Low>\n"
        "      <ForceRePostProcess>false</ForceRePostProcess>\n"
        "      <ProjectArtEnvironmentVariable></ProjectArtEnvironmentVariable>\n"
        "      <DxtLevel>0</DxtLevel>\n"
        "      <Bounds x='0' y='0' z='0' Radius='-1' />\n"
        // The empty box's corners with the digits that read back to FLT_MAX and FLT_MIN.
        "      <BoundBox min_x='3.4028235e+38' min_y='3.4028235e+38' min_z='3.4028235e+38' "
        "max_x='1.1754944e-38' max_y='1.1754944e-38' max_z='1.1754944e-38' />\n"
        "      <BoundMode>1</BoundMode>\n"
        "      <Name></Name>\n"
        "    </XBundlerProjectSettings>\n"
        "  </huxObjects>\n"
        "</huxArchive>\n");
}
