// The core scene nodes: initial values and descriptor defaults, what archives keep of the
// nodes and data classes, and a small graph of groups, shapes and named data read back whole.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/nodes/XConstantBuffer.h"
#include "XS/nodes/XDataMatrix4f.h"
#include "XS/nodes/XDataMatrixHandles.h"
#include "XS/nodes/XDataVector4f.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XNamedAttribute.h"
#include "XS/nodes/XParameterChunk.h"
#include "XS/nodes/XRenderCanvas.h"
#include "XS/nodes/XSceneFunc.h"
#include "XS/nodes/XShape.h"
#include "XS/transforms/XTransform.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// D has to be the descriptor type the field was registered with, because the cast is unchecked.
// The field name must exist in the record too, as the result of FindField is dereferenced straight
// away.
template <class D> const typename D::Value& DefaultOf(HuxClass* record, const char* field)
{
    return static_cast<D*>(FindField(record, field))->GetDefault();
}

// Initial values come from two places, the member initialisers seen on a new object and the
// defaults kept by the field descriptors. Both are checked because they are separate values and
// need not match, as the API handle below shows.
TEST(XSCoreNodes, NewObjectsHoldTheirInitialValuesAndTheDescriptorsAgree)
{
    HuxPtr<XGroup> group = Make<XGroup>();
    EXPECT_EQ(group->m_visible, 1);
    EXPECT_EQ(group->m_boundMode, uint32_t(kUpdateModeDynamic));
    EXPECT_EQ(group->GetFlags(), 0x02000000u);
    EXPECT_EQ(DefaultOf<XSFUint8Descriptor>(group->GetClass(), "Visible"), 1);
    const XBoundSphere& sphere = DefaultOf<XSFBoundSphereDescriptor>(group->GetClass(), "Bounds");
    EXPECT_EQ(sphere.radius, -1.0f);
    const XBoundBox& box = DefaultOf<XSFBoundBoxDescriptor>(group->GetClass(), "BoundBox");
    // The boxes are compared byte by byte, so the default has to be the same bit pattern as
    // kEmptyBox and not merely a box that is also empty.
    EXPECT_EQ(std::memcmp(&box, &XNode::kEmptyBox, sizeof(box)), 0);

    HuxPtr<XRenderCanvas> canvas = Make<XRenderCanvas>();
    EXPECT_TRUE(canvas->m_resolveColour);
    EXPECT_TRUE(canvas->m_resolveDepth);
    EXPECT_FALSE(canvas->m_isDefferedCanvas);
    EXPECT_TRUE(DefaultOf<XSFBoolDescriptor>(canvas->GetClass(), "ResolveColour"));

    HuxPtr<XNamedAttribute> attribute = Make<XNamedAttribute>();
    // Here the two sources differ: a new attribute starts with 0xFFFFFFFF, while the descriptor's
    // default is 0. Code that wants the unset handle can't take it from the descriptor.
    EXPECT_EQ(attribute->m_apiHandle, 0xFFFFFFFFu);
    EXPECT_EQ(DefaultOf<XSFUint32Descriptor>(attribute->GetClass(), "uApiHandle"), 0u);

    HuxPtr<XDataMatrix4f> matrix = Make<XDataMatrix4f>();
    EXPECT_EQ(std::memcmp(&matrix->m_value, &kXSIdentityMatrix4f, sizeof(XMatrix4f)), 0);
    const XMatrix4f& identity = DefaultOf<XSFMatrix4fDescriptor>(matrix->GetClass(), "Value");
    EXPECT_EQ(std::memcmp(&identity, &kXSIdentityMatrix4f, sizeof(XMatrix4f)), 0);

    HuxPtr<XTransform> transform = Make<XTransform>();
    EXPECT_EQ(DefaultOf<XSFVector3fDescriptor>(transform->GetClass(), "Scale").y, 1.0f);
}

// Each object gets values that differ from its initial ones, both in members the archive keeps and
// in members it doesn't. After the read the first kind must hold the written value and the second
// kind the initial one.
TEST(XSCoreNodes, RuntimeStateComesBackAsMadeAfterARead)
{
    HuxPtr<XConstantBuffer> buffer = Make<XConstantBuffer>();
    buffer->m_name = "PerFrame";
    buffer->m_changeControl = kUniformChangeControl_Frame;
    buffer->m_uniformHandlesValid = true;
    buffer->m_lastChangeHash = 0x1122334455667788ull;
    auto* handles = static_cast<XMFDescriptor*>(FindField(buffer->GetClass(), "uUniformHandles"));
    // PrepareElements makes room for two handles and returns their storage. The array is therefore
    // not empty before the write, and the count of 0 after the read shows that the handles were
    // left out.
    static_cast<uint32_t*>(handles->PrepareElements(buffer, 2, 0, nullptr))[1] = 5;

    HuxPtr<XConstantBuffer> readBuffer = RoundTrip<XConstantBuffer>(buffer);
    ASSERT_NE(readBuffer.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(readBuffer->m_name), "PerFrame");
    EXPECT_EQ(readBuffer->m_changeControl, uint32_t(kUniformChangeControl_Frame));
    // The flag and the handles have to reset together: a true flag over an empty handle array
    // would claim handles that aren't there.
    EXPECT_FALSE(readBuffer->m_uniformHandlesValid);
    EXPECT_EQ(readBuffer->m_uniformHandles.GetCount(), 0u);
    EXPECT_EQ(readBuffer->m_lastChangeHash, 0u);

    HuxPtr<XRenderCanvas> canvas = Make<XRenderCanvas>();
    canvas->m_name = "Main";
    canvas->m_resolveDepth = false;
    canvas->m_isDefferedCanvas = true;
    canvas->m_frameBuffer = 3;
    // The temporary pointer from Make lives until the end of this statement. The member holds the
    // chunk by then, so it is still set when the canvas is written, and the null after the read
    // comes from the archive.
    canvas->m_colorBuffer = static_cast<IXSerializable*>(Make<XParameterChunk>().Get());
    HuxPtr<XRenderCanvas> readCanvas = RoundTrip<XRenderCanvas>(canvas);
    ASSERT_NE(readCanvas.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(readCanvas->m_name), "Main");
    EXPECT_FALSE(readCanvas->m_resolveDepth);
    EXPECT_TRUE(readCanvas->m_isDefferedCanvas);
    EXPECT_EQ(readCanvas->m_colorBuffer.Get(), nullptr);
    EXPECT_EQ(readCanvas->m_frameBuffer, 0u);

    // The address of a local serves as a non-null pointer for both members. Nothing here calls or
    // follows it; an address has no meaning outside the running process, so both must read back as
    // null.
    int target = 0;
    HuxPtr<XSceneFunc> function = Make<XSceneFunc>();
    function->m_function = &target;
    function->m_params = &target;
    HuxPtr<XSceneFunc> readFunction = RoundTrip<XSceneFunc>(function);
    ASSERT_NE(readFunction.Get(), nullptr);
    EXPECT_EQ(readFunction->m_function, nullptr);
    EXPECT_EQ(readFunction->m_params, nullptr);
}

// The root holds a core and three child slots: the shape, a null and the same shape again. The
// shape leads on to an attribute with its colour and to two parameters, so the read has to rebuild
// nested, shared and null references.
TEST(XSCoreNodes, AGraphOfGroupsShapesAndNamedDataReadsBackWhole)
{
    HuxPtr<XGroup> root = Make<XGroup>();
    root->m_name = "root";
    // A new group has 1 here, so reading back 0 proves that the value came from the archive.
    root->m_visible = 0;
    HuxPtr<XTransform> core = Make<XTransform>();
    core->SetTranslate({1.0f, 2.0f, 3.0f});
    root->m_core = static_cast<IXSerializable*>(core.Get());

    HuxPtr<XShape> shape = Make<XShape>();
    shape->m_name = "shape";
    // The highest and the lowest bit are both set, so a value cut short on its way through the
    // archive would show.
    shape->m_flags = 0x80000001u;
    shape->m_sortKey = 12;
    shape->m_bounds = {{0.0f, 1.0f, 0.0f}, 2.5f};
    HuxPtr<XNamedAttribute> attribute = Make<XNamedAttribute>();
    attribute->m_name = "Colour";
    HuxPtr<XDataVector4f> colour = Make<XDataVector4f>();
    colour->m_name = "value";
    colour->m_value = {0.5f, 0.25f, 1.0f, 1.0f};
    attribute->m_data = static_cast<IXSerializable*>(colour.Get());
    shape->m_shader = static_cast<IXSerializable*>(attribute.Get());
    // AppendToArrayField finds the array by its offset in the object, so the offset must belong to
    // a member of the class that is passed with it.
    const uint32_t parameters = XFieldOffsetOf(&XShape::m_parameters);
    XContainer::AppendToArrayField(shape, parameters,
                                   static_cast<IXSerializable*>(Make<XParameterChunk>().Get()));
    // The matrix handles go in second, and the class check on element 1 after the read relies on
    // that order.
    XContainer::AppendToArrayField(shape, parameters,
                                   static_cast<IXSerializable*>(Make<XDataMatrixHandles>().Get()));

    root->AddChild(static_cast<IXSerializable*>(shape.Get()));
    // A null child is stored as an entry of its own. The count of 3 below includes it, and the
    // second shape stays at index 2.
    root->AddChild(static_cast<IXSerializable*>(nullptr));
    root->AddChild(static_cast<IXSerializable*>(shape.Get()));

    HuxPtr<XGroup> read = RoundTrip<XGroup>(root);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(read->GetName()), "root");
    EXPECT_EQ(read->m_visible, 0);
    ASSERT_NE(read->m_core.Get(), nullptr);
    // The class is compared before the cast in the next line, since static_cast would accept an
    // object of another class without a sign.
    ASSERT_EQ(read->m_core->GetClass(), XTransform::GetStaticClass());
    EXPECT_EQ(static_cast<XTransform*>(XContainer::FromSerializable(read->m_core))->GetTranslate().z, 3.0f);

    ASSERT_EQ(read->GetChildCount(), 3u);
    EXPECT_EQ(read->GetChild(1), nullptr);
    // The archive wrote the shape once; both children are the one object.
    ASSERT_EQ(read->GetChild(0), read->GetChild(2));
    ASSERT_EQ(read->GetChild(0)->GetClass(), XShape::GetStaticClass());
    auto* readShape = static_cast<XShape*>(XContainer::FromSerializable(read->GetChild(0)));
    EXPECT_STREQ(static_cast<const char*>(readShape->GetName()), "shape");
    EXPECT_EQ(readShape->m_flags, 0x80000001u);
    EXPECT_EQ(readShape->m_sortKey, 12u);
    EXPECT_EQ(readShape->m_bounds.radius, 2.5f);
    ASSERT_EQ(readShape->m_parameters.GetCount(), 2u);
    EXPECT_EQ(readShape->m_parameters.GetElementsAs<IXSerializable*>()[1]->GetClass(),
              XDataMatrixHandles::GetStaticClass());

    ASSERT_NE(readShape->m_shader.Get(), nullptr);
    auto* readAttribute = static_cast<XNamedAttribute*>(XContainer::FromSerializable(readShape->m_shader));
    EXPECT_STREQ(static_cast<const char*>(readAttribute->GetName()), "Colour");
    ASSERT_NE(readAttribute->m_data.Get(), nullptr);
    auto* readColour = static_cast<XDataVector4f*>(XContainer::FromSerializable(readAttribute->m_data));
    EXPECT_STREQ(static_cast<const char*>(readColour->GetName()), "value");
    EXPECT_EQ(readColour->m_value.y, 0.25f);
}
} // namespace

namespace
{
// The count a node holds now: one taken and given back, the count left answered.
uint32_t References(XGroup* node)
{
    // AddRef comes first so that the Release can't drop the last reference; the node must not be
    // null.
    node->AddRef();
    return node->Release();
}

TEST(XSCoreNodes, RemovingAChildTakesTheFirstEqualEntryAndItsReference)
{
    HuxPtr<XGroup> parent = Make<XGroup>();
    HuxPtr<XGroup> a = Make<XGroup>();
    HuxPtr<XGroup> b = Make<XGroup>();
    HuxPtr<XGroup> stranger = Make<XGroup>();
    // The count with no parent involved is the baseline. Later checks compare against it, so they
    // don't depend on how many references the local pointers hold.
    const uint32_t alone = References(a);
    ASSERT_EQ(parent->AddChild(a.Get()), S_OK);
    ASSERT_EQ(parent->AddChild(b.Get()), S_OK);
    ASSERT_EQ(parent->AddChild(a.Get()), S_OK);
    // The parent holds one reference for each entry, not for each distinct child: a was added
    // twice and so gained two.
    EXPECT_EQ(References(a), alone + 2);

    // One removal, with its expected result and the children that remain in order. The raw
    // pointers in the list add no references, so they don't disturb the counts.
    struct Case
    {
        XGroup* child;
        HRESULT result;
        std::vector<XGroup*> left;
    };
    // The cases run in order on one parent, each starting from the list the previous one left.
    // From a, b, a the first removal of a takes index 0 and leaves b, a; the second leaves b; the
    // third finds none and fails without changing the list. A stranger or a null fails the same
    // way.
    const Case cases[] = {
        {stranger.Get(), E_FAIL, {a.Get(), b.Get(), a.Get()}},
        {nullptr, E_FAIL, {a.Get(), b.Get(), a.Get()}},
        {a.Get(), S_OK, {b.Get(), a.Get()}},
        {a.Get(), S_OK, {b.Get()}},
        {a.Get(), E_FAIL, {b.Get()}},
        {b.Get(), S_OK, {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(parent->RemoveChild(c.child), c.result);
        // The loop below indexes by the expected size, so a wrong count has to end the test first.
        ASSERT_EQ(parent->GetChildCount(), c.left.size());
        for (uint32_t i = 0; i < c.left.size(); ++i)
            EXPECT_EQ(parent->GetChild(i), static_cast<IXSerializable*>(c.left[i])) << i;
    }
    EXPECT_EQ(References(a), alone) << "each removal gave its reference back";
}
} // namespace
