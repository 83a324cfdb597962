// The program library: lookups by name and kind, the derivation of skinned entries for another
// bone count, source installation, merging, and how programs keep one source per language.
#include <gtest/gtest.h>

#include "XS/programs/XPSShaderSource.h"
#include "XS/programs/XPsFragProg.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/programs/XPsSkinnedVertProg.h"
#include "XS/programs/XPsVertProg.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/programs/XShaderProgLibraryFolder.h"
#include "XS/programs/XShaderProgLibraryReference.h"
#include "HUX/src/XS/XSPsTestSupport.h"

namespace
{
using namespace XSTest;

// The flags go on the entry, not on the program. The raw pointer returned stays valid because the
// entry, held by the library, keeps the program after the parameter is gone; use it only while the
// library lives.
XPsProg* AddEntry(XShaderProgLibraryFolder* library, const char* name, HuxPtr<XPsProg> program,
                  uint32_t infoFlags = 0)
{
    HuxPtr<XShaderProgLibraryReference> entry = Make<XShaderProgLibraryReference>();
    entry->m_name = name;
    entry->m_infoFlags = infoFlags;
    entry->SetProg(program);
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_EQ(library->AppendEntry(entry), S_OK);
    return program;
}

template <class T> HuxPtr<XPsProg> NewProg()
{
    HuxPtr<T> program = Make<T>();
    // The local still holds the program while the base-typed pointer is made from it, so the
    // object survives the change of type.
    return HuxPtr<XPsProg>(program.Get());
}

HuxPtr<XPSShaderSource> Source(uint32_t language, const char* text)
{
    HuxPtr<XPSShaderSource> source;
    // Attach takes over the reference that Create hands out; adding another one here would leave
    // the source alive for good.
    source.Attach(XPSShaderSource::Create(language, text));
    return source;
}

// A library of five entries, with raw pointers to their programs for identity checks. The digits
// in flagged2 and flagged4 are the bit values, not the kinds: flagged2 answers to kind 2, but
// flagged4 answers to kind 1, whose bit value is 4.
class XSProgramLibrary : public ::testing::Test
{
public:
    // Runs anew before each test, so entries that one test derives never reach another.
    void SetUp() override
    {
        library = Make<XShaderProgLibraryFolder>();
        // Must come before the flagged entry of the same name: the tests rely on kind 0 stopping
        // here and on kind 2 having to pass over it.
        plain = AddEntry(library, "Basic", NewProg<XPsVertProg>());
        flagged2 = AddEntry(library, "Basic", NewProg<XPsVertProg>(), XPsProg::kInfoFlag_Kind2);
        flagged4 = AddEntry(library, "Lit", NewProg<XPsFragProg>(), XPsProg::kInfoFlag_Kind1);
        HuxPtr<XPsSkinnedVertProg> skinned = Make<XPsSkinnedVertProg>();
        // Agrees with the 16 at the end of the entry's name; a derived program takes its count
        // from the name asked for.
        skinned->m_boneCount = 16;
        // A recognisable value on the program itself, which the derivation test looks for in the
        // copy.
        skinned->m_infoFlags = 0x30;
        ASSERT_EQ(skinned->SetSource(kPsProgLanguage_Cg, Source(kPsProgLanguage_Cg, "skin")), S_OK);
        skin16 = AddEntry(library, "Char.Skinned.16", HuxPtr<XPsProg>(skinned.Get()));
        // Has a skinned name but is no skinned vertex program, for the case where a copy has no
        // bone count to set.
        fragSkinned = AddEntry(library, "Frag.Skinned.08", NewProg<XPsFragProg>());
    }

    HuxPtr<XShaderProgLibraryFolder> library;
    XPsProg* plain = nullptr;
    XPsProg* flagged2 = nullptr;
    XPsProg* flagged4 = nullptr;
    XPsProg* skin16 = nullptr;
    XPsProg* fragSkinned = nullptr;
};

TEST_F(XSProgramLibrary, FindsTheFirstEntryTheKindAdmits)
{
    struct Case
    {
        const char* name;
        uint32_t kind;
        // A pointer to a fixture member, so the table names a field and the loop reads it from the
        // current fixture.
        XPsProg* XSProgramLibrary::*expected; // null member: no program
    };
    const Case cases[] = {
        {"Basic", 0, &XSProgramLibrary::plain},    // the first of two entries
        {"Basic", 2, &XSProgramLibrary::flagged2}, // skips the entry without bit value 2
        {"Basic", 1, nullptr},                     // no "Basic" has bit value 4
        {"Lit", 1, &XSProgramLibrary::flagged4},
        {"Lit", 2, nullptr},
        {"Lit", 0, &XSProgramLibrary::flagged4},
        {"basic", 0, nullptr}, // names compare with case
        {"Missing", 0, nullptr},
        {"Char.Skinned.16", 0, &XSProgramLibrary::skin16}, // an existing count is found directly
    };
    // Counted before and after the loop, to show that neither hits nor misses add an entry.
    const uint32_t entries = library->GetEntryCount();
    for (const Case& c : cases)
    {
        XPsProg* expected = c.expected != nullptr ? this->*c.expected : nullptr;
        EXPECT_EQ(library->FindProgram(c.name, c.kind), expected) << c.name << " kind " << c.kind;
    }
    EXPECT_EQ(library->GetEntryCount(), entries);
}

// The name asked for has no entry, but its part before the number matches "Char.Skinned.16". That
// entry's program is copied, the copy gets bone count 32, and a new entry with the requested name
// is appended.
TEST_F(XSProgramLibrary, AnotherBoneCountIsDerivedOnceFromTheFirstPrefixMatch)
{
    const uint32_t entries = library->GetEntryCount();
    XPsProg* derived = library->FindProgram("Char.Skinned.32", 0);
    ASSERT_NE(derived, nullptr);
    EXPECT_NE(derived, skin16);
    // Checked fatally first, because the static casts below are only valid for this class.
    ASSERT_EQ(derived->GetClass(), XPsSkinnedVertProg::GetStaticClass());
    EXPECT_EQ(static_cast<XPsSkinnedVertProg*>(derived)->m_boneCount, 32);
    // The program copied from keeps its own count, so the copy does not share state with it here.
    EXPECT_EQ(static_cast<XPsSkinnedVertProg*>(skin16)->m_boneCount, 16);
    EXPECT_EQ(derived->m_infoFlags, 0x30u); // every field copied
    ASSERT_NE(derived->FindSource(kPsProgLanguage_Cg), nullptr);
    EXPECT_STREQ(derived->FindSource(kPsProgLanguage_Cg)->m_program, "skin");
    EXPECT_TRUE(XSIsChanged(derived));

    ASSERT_EQ(library->GetEntryCount(), entries + 1);
    // The old count is the index of the new entry, as derived entries go to the end.
    XShaderProgLibraryReference* entry = library->GetEntry(entries);
    EXPECT_STREQ(entry->m_name, "Char.Skinned.32");
    EXPECT_EQ(entry->GetProg(), derived);

    // Later requests find the derived entry.
    EXPECT_EQ(library->FindProgram("Char.Skinned.32", 0), derived);
    EXPECT_EQ(library->GetEntryCount(), entries + 1);
}

TEST_F(XSProgramLibrary, ANameAnEntryHasIsNeverDerivedAgain)
{
    // Kinds 1 and 2 pass over an entry without their bit; a copy would lack it as well.
    const uint32_t entries = library->GetEntryCount();
    // Repeated because a wrongly derived copy would lack the bit again, so each call would add one
    // more entry.
    for (int call = 0; call < 5; ++call)
    {
        EXPECT_EQ(library->FindProgram("Char.Skinned.16", 2), nullptr) << call;
        EXPECT_EQ(library->FindProgram("Char.Skinned.16", 1), nullptr) << call;
    }
    EXPECT_EQ(library->GetEntryCount(), entries);

    // A new count is derived once; the derived entry lacks the bit too, and stays one entry.
    EXPECT_NE(library->FindProgram("Char.Skinned.24", 2), nullptr);
    EXPECT_EQ(library->FindProgram("Char.Skinned.24", 2), nullptr);
    EXPECT_EQ(library->GetEntryCount(), entries + 1);
    EXPECT_NE(library->FindProgram("Char.Skinned.24", 0), nullptr);
}

TEST_F(XSProgramLibrary, NoPrefixMatchLeavesTheLibraryAsItWas)
{
    const uint32_t entries = library->GetEntryCount();
    // No entry begins with "Other.Skinned.", so there is nothing to copy.
    EXPECT_EQ(library->FindProgram("Other.Skinned.32", 0), nullptr);
    EXPECT_EQ(library->GetEntryCount(), entries);
}

TEST_F(XSProgramLibrary, ADerivedProgramOfAnotherKindOnlyGainsTheChangedFlag)
{
    // Factories set the flag on new programs, so it must be cleared first or the last check could
    // not tell that the original was left alone.
    XSClearChanged(fragSkinned);
    XPsProg* derived = library->FindProgram("Frag.Skinned.12", 0);
    ASSERT_NE(derived, nullptr);
    EXPECT_NE(derived, fragSkinned);
    EXPECT_EQ(derived->GetClass(), XPsFragProg::GetStaticClass());
    EXPECT_TRUE(XSIsChanged(derived));
    EXPECT_FALSE(XSIsChanged(fragSkinned));
}

TEST_F(XSProgramLibrary, SetProgramSourceInstallsACgSourceAndMarksEntryAndProgram)
{
    // An unknown name is an error; a source is installed only in an entry that exists.
    EXPECT_EQ(library->SetProgramSource("Nowhere", "text"), E_FAIL);

    XShaderProgLibraryReference* entry = library->FindEntry("Lit");
    // Both flags start cleared, so that finding them set afterwards proves this call marked the
    // entry as well as the program.
    XSClearChanged(entry);
    XSClearChanged(flagged4);
    ASSERT_EQ(library->SetProgramSource("Lit", "float4 main();"), S_OK);
    ASSERT_NE(flagged4->FindSource(kPsProgLanguage_Cg), nullptr);
    EXPECT_STREQ(flagged4->FindSource(kPsProgLanguage_Cg)->m_program, "float4 main();");
    EXPECT_TRUE(XSIsChanged(entry));
    EXPECT_TRUE(XSIsChanged(flagged4));
}

// Unlike FindProgram, which stops at the first match, this reaches both "Basic" entries whatever
// their flags.
TEST_F(XSProgramLibrary, InstallProgramSourceReachesEveryEntryOfTheName)
{
    HuxPtr<XPsProg> given = NewProg<XPsVertProg>();
    // The GLSL source is there to be left behind: each target ends up with one source, the Cg one.
    ASSERT_EQ(given->SetSource(kPsProgLanguage_GLSL, Source(kPsProgLanguage_GLSL, "glsl")), S_OK);
    ASSERT_EQ(given->SetSource(kPsProgLanguage_Cg, Source(kPsProgLanguage_Cg, "cg")), S_OK);
    EXPECT_TRUE(library->InstallProgramSource("Basic", given));
    for (XPsProg* program : {plain, flagged2})
    {
        ASSERT_EQ(program->m_shaderProgs.GetCount(), 1u);
        EXPECT_STREQ(program->FindSource(kPsProgLanguage_Cg)->m_program, "cg");
        // A new source object, not the given one.
        EXPECT_NE(program->FindSource(kPsProgLanguage_Cg), given->FindSource(kPsProgLanguage_Cg));
    }
    EXPECT_FALSE(library->InstallProgramSource("Absent", given));
}

// A name the library already has is skipped, even though the other library holds a different
// program under it. The result counts the entries taken, 1 of 2 here.
TEST_F(XSProgramLibrary, MergeTakesOnlyUnknownNames)
{
    HuxPtr<XShaderProgLibraryFolder> other = Make<XShaderProgLibraryFolder>();
    XPsProg* newcomer = AddEntry(other, "New", NewProg<XPsVertProg>());
    AddEntry(other, "Basic", NewProg<XPsVertProg>());
    const uint32_t entries = library->GetEntryCount();
    EXPECT_EQ(library->MergeFrom(other), 1u);
    ASSERT_EQ(library->GetEntryCount(), entries + 1);
    // The same program object as in the other library, not a copy.
    EXPECT_EQ(library->FindProgram("New", 0), newcomer);
    EXPECT_EQ(library->FindProgram("Basic", 0), plain);
}

TEST(XSPsProg, SetSourceReplacesItsLanguageInPlaceOrAppends)
{
    HuxPtr<XPsProg> program = NewProg<XPsVertProg>();
    // On an empty list: appended.
    ASSERT_EQ(program->SetSource(kPsProgLanguage_Cg, Source(kPsProgLanguage_Cg, "a")), S_OK);
    ASSERT_EQ(program->SetSource(kPsProgLanguage_GLSL, Source(kPsProgLanguage_GLSL, "b")), S_OK);
    ASSERT_EQ(program->SetSource(kPsProgLanguage_PS4, Source(kPsProgLanguage_PS4, "c")), S_OK);
    ASSERT_EQ(program->m_shaderProgs.GetCount(), 3u);

    XSClearChanged(program);
    HuxPtr<XPSShaderSource> replacement = Source(kPsProgLanguage_GLSL, "B");
    ASSERT_EQ(program->SetSource(kPsProgLanguage_GLSL, replacement), S_OK);
    ASSERT_EQ(program->m_shaderProgs.GetCount(), 3u);
    // The replacement itself now sits at index 1, so the order of the languages is kept. The cast
    // gives both sides the interface type the array stores.
    EXPECT_EQ(program->m_shaderProgs.GetElementsAs<IXSerializable*>()[1],
              static_cast<IXSerializable*>(replacement.Get()));
    EXPECT_FALSE(XSIsChanged(program)); // the caller marks it

    ASSERT_EQ(program->SetSource(kPsProgLanguage_XBOne, Source(kPsProgLanguage_XBOne, "d")), S_OK);
    EXPECT_EQ(program->m_shaderProgs.GetCount(), 4u);
    EXPECT_EQ(program->SetSource(kPsProgLanguage_Cg, nullptr), E_POINTER);
}

TEST(XSPsProg, SrcFileNameSetterMarksTheProgramChanged)
{
    HuxPtr<XPsProg> program = NewProg<XPsFragProg>();
    EXPECT_TRUE(XSIsChanged(program)); // every factory sets it
    XSClearChanged(program);
    XFieldDescriptor* field = FindField(program->GetClass(), "SrcFileName");
    ASSERT_NE(field, nullptr);
    // Goes through the field descriptor, and thereby the setter under test; the path has to be set
    // this way for the flag to follow.
    ASSERT_EQ(static_cast<XSFDescriptor*>(field)->FromString("shaders/basic.cg", program), S_OK);
    EXPECT_STREQ(program->m_srcFileName, "shaders/basic.cg");
    EXPECT_TRUE(XSIsChanged(program));
}

// A vertex program, skinned or not, adds "_vs" to the reference's name and a fragment program adds
// "_fs". Without a program there is no name to build.
TEST(XSPsProgReference, DeviceFunctionNamesFollowTheResolvedKind)
{
    struct Case
    {
        HuxPtr<XPsProg> program;
        const char* expected; // null: no device function
    };
    HuxPtr<XPsSkinnedVertProg> skinned = Make<XPsSkinnedVertProg>();
    Case cases[] = {
        {NewProg<XPsVertProg>(), "Water_vs"},
        {HuxPtr<XPsProg>(skinned.Get()), "Water_vs"},
        {NewProg<XPsFragProg>(), "Water_fs"},
        {HuxPtr<XPsProg>(), nullptr},
    };
    for (Case& c : cases)
    {
        HuxPtr<XPsProgReference> reference = Make<XPsProgReference>();
        reference->m_name = "Water";
        reference->SetProg(c.program);
        // Filled beforehand to show that a failed call leaves the output string untouched.
        XString name("unchanged");
        EXPECT_EQ(reference->GetDeviceFunctionName(&name), c.expected != nullptr);
        EXPECT_STREQ(name, c.expected != nullptr ? c.expected : "unchanged");
    }
}

TEST(XSPsProgReference, ProgIsNeverArchived)
{
    HuxPtr<XPsProgReference> reference = Make<XPsProgReference>();
    reference->m_name = "Water";
    // Differs from the plain vertex program set below, so the check after reading shows that the
    // stored type is archived and not worked out from the program.
    reference->m_type = kPsProgType_SkinnedVert;
    reference->SetProg(NewProg<XPsVertProg>());
    HuxPtr<XPsProgReference> read = RoundTrip<XPsProgReference>(reference);
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->m_name, "Water");
    EXPECT_EQ(read->m_type, uint32_t(kPsProgType_SkinnedVert));
    EXPECT_EQ(read->GetProg(), nullptr);

    // A library entry keeps its program.
    HuxPtr<XShaderProgLibraryFolder> library = Make<XShaderProgLibraryFolder>();
    AddEntry(library, "Basic", NewProg<XPsFragProg>());
    HuxPtr<XShaderProgLibraryFolder> readLibrary = RoundTrip<XShaderProgLibraryFolder>(library);
    ASSERT_NE(readLibrary, nullptr);
    ASSERT_NE(readLibrary->FindProgram("Basic", 0), nullptr);
    // Reading creates new objects, so the class is compared and not the pointer.
    EXPECT_EQ(readLibrary->FindProgram("Basic", 0)->GetClass(), XPsFragProg::GetStaticClass());
}
} // namespace
