// Shaders, fonts and programs: container names, the transparency bits of "Flags", the one
// setter that raises the changed flag, and a paged font with its pages through an archive.
#include <gtest/gtest.h>

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/shaders/XLightmapShader.h"
#include "XS/shaders/XMultiTexFont.h"
#include "XS/shaders/XMultiTexFontPage.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/shaders/XSlCgProg.h"
#include "XS/shaders/XSlProg.h"
#include "XS/shaders/XSlShader.h"
#include "XS/shaders/XSlShaderInstance.h"
#include "XS/shaders/XStringTable.h"
#include "XS/shaders/XTexFont.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// GetName can be asked of any container. The page and the font answer with their stored name; the
// program, the string table and the plain shader answer with an empty string, not null.
TEST(XSShader, ShadersAnswerTheirNameOtherClassesTheEmptyString)
{
    HuxPtr<XMultiTexFontPage> page = Make<XMultiTexFontPage>();
    page->m_name = "page 0";
    HuxPtr<XTexFont> font = Make<XTexFont>();
    font->m_name = "small";
    EXPECT_STREQ(static_cast<const char*>(page->GetName()), "page 0");
    EXPECT_STREQ(static_cast<const char*>(font->GetName()), "small");

    HuxPtr<XSlProg> program = Make<XSlProg>();
    // The program is given a source so that the empty answer also shows that this string is not
    // taken for a name.
    program->SetShaderProg("source");
    EXPECT_STREQ(static_cast<const char*>(program->GetName()), "");
    EXPECT_STREQ(static_cast<const char*>(Make<XStringTable>()->GetName()), "");
    EXPECT_STREQ(static_cast<const char*>(Make<XSlShader>()->GetName()), "");
}

TEST(XSShader, TheTransparencyKindLivesInBitsOneAndTwoOfFlags)
{
    HuxPtr<XLightmapShader> shader = Make<XLightmapShader>();
    // 0xFFFFFFF9 has every bit set except 1 and 2. The kind therefore reads as opaque although all
    // the neighbouring bits are up, which proves the getter's mask.
    shader->m_flags = 0xFFFFFFF9u;
    EXPECT_EQ(shader->GetTransparencyKind(), uint32_t(kXAlphaKind_Opaque));
    shader->SetTransparencyKind(kXAlphaKind_Blended);
    // 0xFFFFFFF9 with bit 1 set is 0xFFFFFFFB: the setter touched nothing outside its two bits.
    EXPECT_EQ(shader->m_flags, 0xFFFFFFFBu);
    shader->SetTransparencyKind(kXAlphaKind_CutOut);
    // Bit 2 is now set and bit 1 is clear again (0xFFFFFFFD). Setting the new kind without first
    // clearing the old one would have left 0xFFFFFFFF.
    EXPECT_EQ(shader->m_flags, 0xFFFFFFFDu);
    EXPECT_EQ(shader->GetTransparencyKind(), uint32_t(kXAlphaKind_CutOut));
}

// Goes through the field descriptors, because the flag is raised by the setter behind the
// descriptor; a plain write to a member would not show it.
TEST(XSShader, OnlyTheProgramSourceSetterRaisesTheChangedFlag)
{
    HuxPtr<XSlCgProg> program = Make<XSlCgProg>();
    XSClearChanged(program);
    // The cast is unchecked, so the named field must really be a string field. The null check
    // after it catches a name that is not found.
    auto* source = static_cast<XSFStringDescriptor*>(FindField(XSlCgProg::GetStaticClass(), "ShaderProg"));
    ASSERT_NE(source, nullptr);
    source->SetValue(program, XString("main"));
    EXPECT_TRUE(XSIsChanged(program));
    EXPECT_STREQ(static_cast<const char*>(program->GetShaderProg()), "main");

    // Other setters store the value only.
    XSClearChanged(program);
    // The flag was cleared just before, since storing the source had raised it; otherwise the
    // final check would fail for the wrong reason.
    static_cast<XSFUint32Descriptor*>(FindField(XSlCgProg::GetStaticClass(), "CgVertexProfile"))
        ->SetValue(program, 7u);
    // Shows that the value did arrive, so a flag that stays down cannot be explained by a setter
    // that did nothing.
    EXPECT_EQ(program->m_cgVertexProfile, 7u);
    HuxPtr<XMultiTexFont> font = Make<XMultiTexFont>();
    XSClearChanged(font);
    static_cast<XSFStringDescriptor*>(FindField(XMultiTexFont::GetStaticClass(), "Name"))
        ->SetValue(font, XString("font"));
    static_cast<XSFFloat32Descriptor*>(FindField(XMultiTexFont::GetStaticClass(), "Ascent"))
        ->SetValue(font, 3.0f);
    EXPECT_FALSE(XSIsChanged(program));
    EXPECT_FALSE(XSIsChanged(font));
}

TEST(XSShader, APagedFontTravelsWithItsPagesAndGlyphMetrics)
{
    HuxPtr<XMultiTexFont> font = Make<XMultiTexFont>();
    font->m_name = "title";
    font->m_designScale = {24.0f, 24.0f};
    HuxPtr<XMultiTexFontPage> page = Make<XMultiTexFontPage>();
    page->m_ignoreRecoloring = true;
    // Resize returns the storage for the new count, or null when it fails, hence the assertion
    // before anything is written. The element size must match the type the pointer is cast to.
    auto* codes =
        static_cast<uint16_t*>(HuxArray::Resize(page->m_characterMap.GetField(), 2, sizeof(uint16_t), 0));
    auto* advances = static_cast<float*>(HuxArray::Resize(page->m_advances.GetField(), 2, sizeof(float), 0));
    ASSERT_TRUE(codes != nullptr && advances != nullptr);
    // The second code lies beyond ASCII, so a character map cut down to seven bits would not come
    // back equal. The advances have exact binary values, which makes comparing floats with ==
    // sound.
    codes[0] = 'A', codes[1] = 0x00C9;
    advances[0] = 10.5f, advances[1] = 11.0f;
    // The field is named by its offset, and the page goes in as an interface pointer, the form in
    // which object arrays hold their elements.
    ASSERT_EQ(XContainer::AppendToArrayField(font, XFieldOffsetOf(&XMultiTexFont::m_fontPages),
                                             static_cast<IXSerializable*>(page.Get())),
              S_OK);

    HuxPtr<XMultiTexFont> read = RoundTrip<XMultiTexFont>(font);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(read->GetName()), "title");
    EXPECT_EQ(read->m_designScale.y, 24.0f);
    ASSERT_EQ(read->m_fontPages.GetCount(), 1u);
    IXSerializable* readPage = read->m_fontPages.GetElementsAs<IXSerializable*>()[0];
    // The class is asserted before the cast below, which checks nothing itself; a page read back
    // as some other class would otherwise be misread.
    ASSERT_EQ(readPage->GetClass(), XMultiTexFontPage::GetStaticClass());
    auto* typed = static_cast<XMultiTexFontPage*>(XContainer::FromSerializable(readPage));
    EXPECT_TRUE(typed->m_ignoreRecoloring);
    ASSERT_EQ(typed->m_characterMap.GetCount(), 2u);
    EXPECT_EQ(typed->m_characterMap.GetElementsAs<uint16_t>()[1], 0x00C9u);
    ASSERT_EQ(typed->m_advances.GetCount(), 2u);
    EXPECT_EQ(typed->m_advances.GetElementsAs<float>()[0], 10.5f);
}

TEST(XSShader, AShaderInstanceKeepsItsShaderProgramsAndFallback)
{
    HuxPtr<XSlShaderInstance> instance = Make<XSlShaderInstance>();
    HuxPtr<XSlShader> shader = Make<XSlShader>();
    // Held as the base class while the object is an XSlCgProg, so the test can tell whether the
    // archive keeps the object's real class. The temporary pointer lives until this pointer has
    // taken over the object.
    HuxPtr<XSlProg> program = Make<XSlCgProg>().Get();
    program->SetShaderProg("cg");
    ASSERT_EQ(XContainer::AppendToArrayField(shader, XFieldOffsetOf(&XSlShader::m_slPrograms),
                                             static_cast<IXSerializable*>(program.Get())),
              S_OK);
    instance->m_slShader = static_cast<IXSerializable*>(shader.Get());
    instance->m_fallbackShader = static_cast<IXSerializable*>(Make<XLightmapShader>().Get());
    // The instance now refers to itself, so its reference count cannot fall to zero until this
    // field is reset.
    instance->m_shadowPassShader = static_cast<IXSerializable*>(instance.Get()); // a cycle: writes once
    instance->m_libraryName = "Default";

    HuxPtr<XSlShaderInstance> read = RoundTrip<XSlShaderInstance>(instance);
    // Breaks the original's cycle right after the archive is done and ahead of the assertions,
    // since a failing ASSERT leaves the test and the instance would then stay alive.
    instance->m_shadowPassShader.Reset();
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(read->m_libraryName), "Default");
    ASSERT_NE(read->m_fallbackShader.Get(), nullptr);
    EXPECT_EQ(read->m_fallbackShader->GetClass(), XLightmapShader::GetStaticClass());
    // The self-reference must lead to the copy that was read, neither to the original nor to a
    // second copy.
    EXPECT_EQ(read->m_shadowPassShader.Get(), static_cast<IXSerializable*>(read.Get()));
    ASSERT_NE(read->m_slShader.Get(), nullptr);
    auto* readShader = static_cast<XSlShader*>(XContainer::FromSerializable(read->m_slShader));
    ASSERT_EQ(readShader->m_slPrograms.GetCount(), 1u);
    IXSerializable* readProgram = readShader->m_slPrograms.GetElementsAs<IXSerializable*>()[0];
    // The derived class has come back although the program was appended through a base pointer.
    ASSERT_EQ(readProgram->GetClass(), XSlCgProg::GetStaticClass());
    EXPECT_STREQ(static_cast<const char*>(
                     static_cast<XSlProg*>(XContainer::FromSerializable(readProgram))->GetShaderProg()),
                 "cg");
    read->m_shadowPassShader.Reset(); // break the read copy's cycle too
}
} // namespace
