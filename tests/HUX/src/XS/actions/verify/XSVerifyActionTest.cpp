// The verify action: each message it writes, from a graph built to trigger it, compared with
// the exact text (addresses filled in); what it leaves unreported; and a message cut to the
// report's line length.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

#include "XBase/Huxmo.h"
#include "XBase/XMemoryStream.h"
#include "XCtr/IXAction.h"
#include "XS/actions/verify/XVerifyAction.h"
#include "XS/attributes/XAttribute.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/nodes/XShape.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/skinning/XSkinShape.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace
{
using namespace XSTest;

// Each test builds a small scene graph, walks it with a verify action and compares the text that
// comes out with lines assembled on the spot. Report makes a new action and a new memory stream
// for each call, so no text carries over from one walk to the next. Messages identify objects by
// the low 32 bits of their address, printed as eight hex digits; Low32 cuts the pointer the same
// way, which on a 64-bit build drops the upper half. The objects must therefore stay alive until
// the expected text has been built and compared.
unsigned Low32(const void* object)
{
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(object));
}

// Declared apart from the definition because GCC does not take a trailing attribute on a function
// definition. The numbers say that parameter 1 is the format and that the checked arguments start
// at parameter 2.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    // vsnprintf writes at most 2047 characters and a terminator here, and a longer text is cut
    // without notice. Expected messages have to stay below that.
    char text[2048];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    return text;
}

// The report of one walk over root.
std::string Report(XContainer* root, HRESULT expected = S_OK)
{
    HuxPtr<IXVerifyAction> verify;
    // EXPECT and not ASSERT: gtest's fatal assertions return without a value, so they compile only
    // in functions that return void.
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XVerifyAction, &IID_IXVerifyAction,
                                                     verify.ReceiveVoid()),
              S_OK);
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    // The stream has to be set before Apply, because an action without one drops its messages.
    verify->SetOutputStream(stream);
    EXPECT_EQ(verify->Apply(root), expected);
    // The length is passed explicitly, so the string holds exactly the bytes written, with no need
    // for a terminator. The line-length test relies on that size.
    return std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
}

TEST(XSVerifyAction, AGraphThatLeadsBackIntoItselfEndsTheReportWithTheNodeThatClosesIt)
{
    // a -> {shape, b}, b -> {a}: the shape's warnings come first, then the walk fails at a.
    HuxPtr<XShape> shape = Make<XShape>();
    shape->m_name = "s";
    // With a shader attached, the missing geometry is the one thing left to warn about.
    shape->m_shader = Ref(Make<XSimpleShader>());
    HuxPtr<XInteriorNode> a = Make<XInteriorNode>();
    HuxPtr<XInteriorNode> b = Make<XInteriorNode>();
    // The shape stands before b, so its warning is written before the walk goes down through b and
    // meets a again.
    AddChildren(a, {shape, b});
    AddChildren(b, {a});
    // Apply returns the cycle error, yet the warning written before the failure stays in the
    // stream. The address in the error is that of a, the node reached again, not of b, which holds
    // the closing reference.
    EXPECT_EQ(Report(a, E_ACTION_CYCLE),
              Format("Warning: No geometry attached to shape 's' @ %08x\n", Low32(shape.Get())) +
                  Format("ERROR: Cycle at XInteriorNode container @ %08x: reached again below itself, not walked "
                         "again\n",
                         Low32(a.Get())));
    // Empties b's children to break the loop a -> b -> a; counted references in a ring would
    // otherwise keep both nodes alive after the test.
    b->m_children = HuxArrayRef<HuxContainerArray>();
}

TEST(XSVerifyAction, AChildHeldTwiceByAnInteriorNodeIsReportedOnce)
{
    HuxPtr<XShape> child = Make<XShape>();
    child->m_shader = Ref(Make<XSimpleShader>());
    // Shader and geometry are both present, so the child adds no warnings of its own to the
    // expected text.
    child->m_geometry = Ref(Make<XGeoSet>());
    HuxPtr<XInteriorNode> node = Make<XInteriorNode>();
    AddChildren(node, {child, child});
    const std::string expected =
        Format("ERROR: Duplicate reference at field 'Children' of XInteriorNode container @ %08x  ([0] == "
               "[1]) \n",
               Low32(node.Get())) +
        Format("       (Referenced object: XShape container @ %08x)\n", Low32(child.Get()));
    EXPECT_EQ(Report(node), expected);

    // A group is walked without the check.
    HuxPtr<XGroup> group = Group(nullptr, {child, child});
    // The same child twice under one parent is no cycle either: Report expects S_OK here, since
    // the child is not reached below itself.
    EXPECT_EQ(Report(group), "");
}

TEST(XSVerifyAction, AttributesOfOneKindAreReportedWithBothObjects)
{
    HuxPtr<XBlendModeGL> first = Make<XBlendModeGL>();
    HuxPtr<XBlendModeGL> second = Make<XBlendModeGL>();
    HuxPtr<XCullFace> cull = Make<XCullFace>();
    HuxPtr<XSimpleShader> shader = Make<XSimpleShader>();
    // The list type is spelled out because the braces mix pointers to different classes; each
    // converts to XContainer*. The order fixes the indices in the message: first is [0], cull [1],
    // second [2].
    for (XContainer* attribute : std::initializer_list<XContainer*>{first, cull, second})
        Append(shader.Get(), &XSimpleShader::m_attributes, attribute);
    const unsigned at = Low32(shader.Get());
    // Only the pair [0] and [2] is reported. Neither of the classes XBlendModeGL and XCullFace
    // derives from the other, so cull at [1] matches nothing.
    EXPECT_EQ(
        Report(shader),
        Format("ERROR: Duplicate instances of same type at field 'Attributes' of XSimpleShader container @ "
               "%08x  "
               "([0] == [2]) \n",
               at) +
            Format("       (Referenced Object1: XBlendModeGL container @ %08x)\n", Low32(first.Get())) +
            Format("       (Referenced Object2: XBlendModeGL container @ %08x)\n", Low32(second.Get())));

    // One attribute twice: the duplicate reference, then the same type.
    HuxPtr<XAttribute> base = Make<XAttribute>();
    HuxPtr<XSimpleShader> twice = Make<XSimpleShader>();
    // cull fills [0] and [2] and the plain XAttribute sits between them at [1], so every pair of
    // positions has something to report.
    for (XContainer* attribute : std::initializer_list<XContainer*>{cull, base, cull})
        Append(twice.Get(), &XSimpleShader::m_attributes, attribute);
    const unsigned t = Low32(twice.Get());
    const unsigned c = Low32(cull.Get());
    const unsigned b = Low32(base.Get());
    // The reference check comes first, with [0] == [2]. The type check then takes the pairs in the
    // order (0,1), (0,2), (1,2), giving derived, same, derived. Object1 is the one at the lower
    // index, whether it is the base or the derived class, and the object held twice is also
    // reported as two of the same type.
    EXPECT_EQ(Report(twice), Format("ERROR: Duplicate reference at field 'Attributes' of XSimpleShader "
                                    "container @ %08x  ([0] == [2]) \n",
                                    t) +
                                 Format("       (Referenced object: XCullFace container @ %08x)\n", c) +
                                 Format("ERROR: Duplicate instances of derived type at field 'Attributes' of "
                                        "XSimpleShader container @ "
                                        "%08x  ([0] == [1]) \n",
                                        t) +
                                 Format("       (Referenced Object1: XCullFace container @ %08x)\n", c) +
                                 Format("       (Referenced Object2: XAttribute container @ %08x)\n", b) +
                                 Format("ERROR: Duplicate instances of same type at field 'Attributes' of "
                                        "XSimpleShader container @ %08x  "
                                        "([0] == [2]) \n",
                                        t) +
                                 Format("       (Referenced Object1: XCullFace container @ %08x)\n", c) +
                                 Format("       (Referenced Object2: XCullFace container @ %08x)\n", c) +
                                 Format("ERROR: Duplicate instances of derived type at field 'Attributes' of "
                                        "XSimpleShader container @ "
                                        "%08x  ([1] == [2]) \n",
                                        t) +
                                 Format("       (Referenced Object1: XAttribute container @ %08x)\n", b) +
                                 Format("       (Referenced Object2: XCullFace container @ %08x)\n", c));
}

TEST(XSVerifyAction, ShapesWithoutPartsAreWarnedAbout)
{
    HuxPtr<XShape> bare = Make<XShape>();
    bare->m_name = "bare";
    const unsigned at = Low32(bare.Get());
    // Both parts are missing, and the geometry warning comes before the shader one.
    EXPECT_EQ(Report(bare), Format("Warning: No geometry attached to shape 'bare' @ %08x\n", at) +
                                Format("Warning: No shader attached to shape 'bare' @ %08x\n", at));

    HuxPtr<XSkinShape> skinned = Make<XSkinShape>();
    skinned->m_name = "skinned";
    skinned->m_shader = Ref(Make<XSimpleShader>());
    const unsigned s = Low32(skinned.Get());
    // The skin shape's own check writes first, then the check it shares with plain shapes. The
    // bones message gives the class and address but not the name, and the group around the shape
    // adds no text.
    EXPECT_EQ(Report(Group(nullptr, {skinned})),
              Format("Warning: no bones in XSkinShape node @ %08x\n", s) +
                  Format("Warning: No geometry attached to shape 'skinned' @ %08x\n", s));
}

TEST(XSVerifyAction, AMessageIsCutToTheLineLengthAndDroppedWithoutAStream)
{
    HuxPtr<XShape> shape = Make<XShape>();
    shape->m_name = std::string(2000, 'n').c_str();
    shape->m_shader = Ref(Make<XSimpleShader>());
    // Uncut, the line would have 2053 characters: 40 before the name, 2000 of name and 13 after
    // it. The size is compared instead of the text, as Format could not hold the whole line.
    EXPECT_EQ(Report(shape).size(), 1031u);

    // Created by hand because Report always sets a stream.
    HuxPtr<IXVerifyAction> verify;
    ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XVerifyAction, &IID_IXVerifyAction,
                                                     verify.ReceiveVoid()),
              S_OK);
    // The shape still lacks geometry, so there is a warning to write; having nowhere to put it
    // does not make the walk fail.
    EXPECT_EQ(verify->Apply(shape), S_OK);
    EXPECT_EQ(verify->GetOutputStream(), nullptr);
    EXPECT_EQ(verify->GetFirstValue(), 0u);
    EXPECT_EQ(verify->GetSecondValue(), 0u);
}
} // namespace
