/*
 * Gives the movie tests their common ground: a startup step that runs before the first test, a
 * render target with an empty root group, small movie files whose frames can be told apart, and a
 * text dump of a scene tree. The startup step registers itself when the program loads, and the
 * tests depend on it having run before they make scene objects. The dump walks the tree from a
 * node downwards, picks the fields to print by the exact class of each object and indents by
 * depth, so that a test can compare a whole scene with one string.
 */
#include "XMovieTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

#include "XBase/HuxStartup.h"
#include "XCtr/XContainer.h"
#include "XMovie/XMovieSceneParts.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSClasses.h"
#include "XS/images/XImage.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniform.h"
#include "XS/uniforms/XUniformInstance.h"
#include "video/HostVideoFile.h"

namespace XMovieTest
{
namespace
{
// GoogleTest runs this once before the first test. A failed ASSERT in it keeps the tests from
// running at all, so they never start on classes that were not set up.
class MovieStartup : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_GT(XSLinkClasses(nullptr, 0), 0u);
        ASSERT_EQ(HuxRunStartupPasses(), S_OK);
    }
};

// The initialiser runs during static initialisation, early enough for GoogleTest to know the
// environment before it starts the tests. GoogleTest owns the object and deletes it, so nothing
// here may. The variable exists only to make the call happen.
[[maybe_unused]] ::testing::Environment* const s_startup =
    ::testing::AddGlobalTestEnvironment(new MovieStartup);

XContainer* AsContainer(IXSerializable* object)
{
    return XContainer::FromSerializable(object);
}

// Matches the exact class only: an object of a class derived from T gives null, as does a null
// object. Because of this the order of the branches in Dump does not matter, and a derived class
// needs a branch of its own or falls to the last one. The cast goes through XContainer, because
// the interface pointer is first turned into the container it belongs to.
template <class T> T* As(IXSerializable* object)
{
    return object != nullptr && object->GetClass() == T::GetStaticClass()
               ? static_cast<T*>(AsContainer(object))
               : nullptr;
}

void Floats(std::ostream& out, const HuxArrayRef<HuxArray>& bytes)
{
    const float* values = bytes.GetElementsAs<float>();
    // The array counts bytes, four to a float: the quad's four positions of three floats are 48
    // bytes and give 12 values.
    const uint32_t count = bytes.GetCount() / 4;
    for (uint32_t i = 0; i < count; ++i)
        out << (i ? "," : "") << values[i];
}

// Declared ahead because DumpArray and Dump call each other.
void Dump(std::ostream& out, IXSerializable* object, int depth);

void DumpArray(std::ostream& out, const HuxArrayRef<HuxContainerArray>& array, int depth)
{
    for (uint32_t i = 0; i < array.GetCount(); ++i)
        Dump(out, array.GetElementsAs<IXSerializable*>()[i], depth);
}

// Prints one object and then what hangs below it, two spaces deeper for each level. A null object
// prints nothing, not even an empty line, so a part that is absent shows up as a missing line.
// Objects already visited are not remembered: one that is shared is printed at each place, and a
// cycle would never end.
void Dump(std::ostream& out, IXSerializable* object, int depth)
{
    if (object == nullptr)
        return;
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << object->GetClass()->GetDescriptor()->name;
    if (auto* group = As<XGroup>(object))
    {
        out << " '" << group->m_name << "'\n";
        for (uint32_t i = 0; i < group->GetChildCount(); ++i)
            Dump(out, group->GetChild(i), depth + 1);
    }
    else if (auto* shape = As<XPsShape>(object))
    {
        out << " '" << shape->m_name << "'\n";
        Dump(out, shape->m_shader.Get(), depth + 1);
        Dump(out, shape->m_geometry.Get(), depth + 1);
    }
    else if (auto* shader = As<XPsShaderInstance>(object))
    {
        out << " '" << shader->m_name << "'\n";
        // The order is fixed by this code, prototype, attributes, textures, then uniforms, and the
        // expected text of the tests relies on it.
        Dump(out, shader->m_prototype.Get(), depth + 1);
        DumpArray(out, shader->m_shaderAttributes, depth + 1);
        DumpArray(out, shader->m_textures, depth + 1);
        DumpArray(out, shader->m_uniforms, depth + 1);
    }
    else if (auto* prototype = As<XPsShaderPrototype>(object))
    {
        out << " Type=" << prototype->m_type << "\n";
        DumpArray(out, prototype->m_programs, depth + 1);
    }
    else if (auto* program = As<XPsProgReference>(object))
        out << " '" << program->m_name << "'\n";
    else if (auto* depthTest = As<XDepthTest>(object))
        out << " CompareFunction=" << depthTest->m_compareFunction << " Enable=" << depthTest->m_enable
            << "\n";
    else if (auto* write = As<XZBufferWriteEnable>(object))
        out << " Enable=" << write->m_enable << "\n";
    else if (auto* blend = As<XBlendModeGL>(object))
        out << " SourceFactor=" << blend->m_sourceFactor << " DestFactor=" << blend->m_destFactor << "\n";
    else if (auto* cull = As<XCullFace>(object))
        out << " CullMode=" << cull->m_cullMode << "\n";
    else if (auto* texture = As<XPsTextureReference>(object))
    {
        out << " '" << texture->m_psParameterName << "'\n";
        Dump(out, texture->m_textureMap.Get(), depth + 1);
    }
    else if (auto* map = As<XTextureMap>(object))
    {
        out << " AddressModeS=" << map->m_addressModeS << " AddressModeT=" << map->m_addressModeT << "\n";
        Dump(out, map->m_texture.Get(), depth + 1);
    }
    else if (auto* image = As<XImage>(object))
        out << " '" << image->m_name << "' " << image->m_width << "x" << image->m_height
            << " Format=" << image->m_format << "\n";
    else if (auto* uniform = As<XUniformInstance>(object))
    {
        out << "\n";
        Dump(out, uniform->m_contents.Get(), depth + 1);
    }
    else if (auto* geometry = As<XPsGeoSet>(object))
    {
        out << " Type=" << geometry->m_type << " PrimitiveCount=" << geometry->m_primitiveCount << "\n";
        DumpArray(out, geometry->m_vertexData, depth + 1);
        Dump(out, geometry->m_indexSet.Get(), depth + 1);
    }
    else if (auto* stream = As<XPsVertexDataSet>(object))
    {
        out << " '" << stream->m_psParameterName << "' Usage=" << stream->m_usageType
            << " Format=" << stream->m_format << " Dimensions=" << stream->m_dimensions << " Data=";
        Floats(out, stream->m_data);
        out << "\n";
    }
    else if (auto* indices = As<XIndexSet>(object))
    {
        out << " Index=";
        // Unlike the vertex data, this array counts elements, here 16-bit indices, so the count is
        // not divided.
        for (uint32_t i = 0; i < indices->m_index.GetCount(); ++i)
            out << (i ? "," : "") << indices->m_index.GetElementsAs<uint16_t>()[i];
        out << "\n";
    }
    else
    {
        // Uniforms and anything else: the class and, for uniforms, the name.
        XContainer* container = AsContainer(object);
        bool uniform = false;
        // Walks up the parents, since a uniform has a class derived from XUniform, which As would
        // not match. The walk ends at a null record or at one that is its own parent; that last
        // record is not compared.
        for (HuxClass* record = container->GetClass(); record != nullptr && record->GetParent() != record;
             record = record->GetParent())
            uniform = uniform || record == XUniform::GetStaticClass();
        if (uniform)
            out << " '" << static_cast<XUniform*>(container)->m_name << "'";
        out << "\n";
    }
}
} // namespace

// The root starts without children, so a test can count the quads added by its movies. Its name is
// the first thing in the dumped text.
HuxPtr<TestTarget> TestTarget::Make()
{
    HuxPtr<TestTarget> target(new TestTarget);
    target->m_root = XSMakeByRecord<XGroup>();
    target->m_root->m_name = "Root";
    return target;
}

std::string WriteMovie(const char* name, uint32_t frameRate, uint32_t frameCount, uint32_t width,
                       uint32_t height)
{
    const HostVideoHeader header = {frameRate, frameCount, width, height};
    const uint64_t frameBytes = HostVideoFile::FrameBytes(header);
    std::vector<uint8_t> pixels(frameBytes * frameCount);
    // The byte's index divided by the frame size gives the frame, plus 1 so that the first frame
    // differs from zeroed memory. With 16 bytes a frame, bytes 0 to 15 become 1 and 16 to 31
    // become 2. The value wraps to 0 at the 256th frame. With no frames or empty ones there are no
    // pixels, so the division is never reached.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i / frameBytes + 1);
    const std::string path = std::string(::testing::TempDir()) + name;
    // EXPECT and not ASSERT, which can only be used in a function returning void. The path is
    // therefore returned even when writing failed, and the test goes on with the failure recorded.
    EXPECT_TRUE(HostVideoFile::Write(path, header, pixels)) << path;
    return path;
}

// Every object's line ends with a line break, the last one too, so an expected text must end with
// one. A null node gives an empty string.
std::string DumpTree(IXSerializable* node)
{
    std::ostringstream out;
    Dump(out, node, 0);
    return out.str();
}
} // namespace XMovieTest
