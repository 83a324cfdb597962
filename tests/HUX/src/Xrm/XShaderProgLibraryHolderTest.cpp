// The graphical resource manager's program library: loading the boot library and merging later
// ones from archives, lookups and source installation without a library, and AddShaderProgram,
// which either appends an entry or installs the source and makes live shaders and shapes look
// their slots up again; and the same operations through the manager's instance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XBase/FakeStorage.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMemoryStream.h"
#include "XS/programs/XPSShaderSource.h"
#include "XS/programs/XPsFragProg.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/programs/XPsVertProg.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClasses.h"
#include "XS/core/XSNew.h"
#include "XS/programs/XShaderProgLibraryFolder.h"
#include "XS/programs/XShaderProgLibraryReference.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XShaderProgLibraryHolder.h"

namespace
{
// The classes are linked in before the start-up passes run, and a link count of 0 or a failed pass
// stops the set-up here, so the cause shows before a test fails to create an object.
class SceneStartup : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_GT(XSLinkClasses(nullptr, 0), 0u);
        ASSERT_EQ(HuxRunStartupPasses(), S_OK);
    }
};

// The initialiser registers the environment before main runs, which is early enough for
// RUN_ALL_TESTS to call its SetUp once ahead of the tests. GoogleTest owns and deletes the object,
// so the pointer must not be deleted here.
[[maybe_unused]] ::testing::Environment* const s_startup =
    ::testing::AddGlobalTestEnvironment(new SceneStartup);

template <class T> HuxPtr<T> New()
{
    HuxPtr<T> object;
    object.Attach(XSNew<T>());
    return object;
}

// Writes the object graph under root through the binary writer into a memory stream and returns
// the bytes, ready to be put into FakeStorage::files under a path. The checks are EXPECT and not
// ASSERT because ASSERT can only be used in functions returning void.
std::string ArchiveOf(IXSerializable* root)
{
    HuxPtr<IXObjectOutputStream> writer;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                                     writer.ReceiveVoid()),
              S_OK);
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    writer->SetStream(stream);
    EXPECT_EQ(writer->WriteObject(root, nullptr), S_OK);
    // The length is passed explicitly because binary data may hold zero bytes, at which a plain
    // C-string copy would stop. The copy also outlives the stream, which is let go on return.
    return std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
}

// Builds a library in the order of the given pairs, with one vertex program per pair carrying its
// text as Cg source.
HuxPtr<XShaderProgLibraryFolder> LibraryOf(std::vector<std::pair<const char*, const char*>> entries)
{
    HuxPtr<XShaderProgLibraryFolder> library = New<XShaderProgLibraryFolder>();
    for (const auto& [name, source] : entries)
    {
        HuxPtr<XPsVertProg> program = New<XPsVertProg>();
        HuxPtr<XPSShaderSource> text;
        text.Attach(XPSShaderSource::Create(kPsProgLanguage_Cg, source));
        EXPECT_EQ(program->SetSource(kPsProgLanguage_Cg, text), S_OK);
        EXPECT_EQ(library->AppendEntry(name, program), S_OK);
    }
    return library;
}

// Accepts a null program, so the result of a failed lookup can be passed straight in and shows up
// as a text mismatch instead of a crash. The text belongs to the program's source, so compare it
// before that source is replaced.
const char* SourceOf(XPsProg* program)
{
    const XPSShaderSource* source = program != nullptr ? program->FindSource(kPsProgLanguage_Cg) : nullptr;
    return source != nullptr ? static_cast<const char*>(source->m_program) : "";
}

// GoogleTest builds a new fixture for every test, so a test begins with a holder that has loaded
// nothing and a storage holding only the files it adds itself.
class XrmProgramLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        storage = new FakeStorage("fake", nullptr);
        SetDefaultStorage(storage);
    }
    // Runs before the fixture's members are destroyed, so the default storage is cleared while the
    // storage pointer still holds its object.
    void TearDown() override { SetDefaultStorage(nullptr); }

    HuxPtr<FakeStorage> storage;
    XShaderProgLibraryHolder holder;
};

TEST_F(XrmProgramLibrary, TheFirstLibraryLoadedIsKeptAndLaterOnesMergeNewNames)
{
    storage->files[XShaderProgLibraryHolder::kBootLibraryPath] =
        ArchiveOf(LibraryOf({{"A", "a1"}, {"B", "b1"}}));
    storage->files["bundles:/More.hux"] = ArchiveOf(LibraryOf({{"A", "a2"}, {"C", "c2"}}));

    // A path absent from the storage must fail without leaving an empty library behind.
    EXPECT_TRUE(FAILED(holder.LoadShaderProgramLibrary("bootBundles:/Missing.hux")));
    EXPECT_EQ(holder.GetLibrary(), nullptr);

    ASSERT_EQ(holder.LoadShaderProgramLibrary(XShaderProgLibraryHolder::kBootLibraryPath), S_OK);
    ASSERT_NE(holder.GetLibrary(), nullptr);
    EXPECT_EQ(holder.GetLibrary()->GetEntryCount(), 2u);

    // The second archive has two entries but only C is new, so the count goes from 2 to 3, and A
    // keeps the text a1 from the first load.
    ASSERT_EQ(holder.LoadShaderProgramLibrary("bundles:/More.hux"), S_OK);
    ASSERT_EQ(holder.GetLibrary()->GetEntryCount(), 3u);
    EXPECT_STREQ(SourceOf(holder.FindShaderProgram("A", 0)), "a1"); // a known name is dropped
    EXPECT_STREQ(SourceOf(holder.FindShaderProgram("C", 0)), "c2");
}

TEST_F(XrmProgramLibrary, AnArchiveOfAnotherClassIsRefused)
{
    // A fragment program archives without trouble, so the load can fail only on the class of the
    // root object, and the holder must stay without a library.
    HuxPtr<XPsFragProg> notALibrary = New<XPsFragProg>();
    storage->files["bundles:/Wrong.hux"] = ArchiveOf(notALibrary);
    EXPECT_EQ(holder.LoadShaderProgramLibrary("bundles:/Wrong.hux"), E_FAIL);
    EXPECT_EQ(holder.GetLibrary(), nullptr);
}

TEST_F(XrmProgramLibrary, WithoutALibraryLookupsFindNothing)
{
    EXPECT_EQ(holder.FindShaderProgram("A", 0), nullptr);
    EXPECT_EQ(holder.SetShaderProgramSource("A", "text"), E_FAIL);
    // The null program is what fails here, not the absent library: with a real program the same
    // call succeeds on an empty holder, as the next test shows.
    EXPECT_EQ(holder.AddShaderProgram("A", nullptr), E_POINTER);
}

TEST_F(XrmProgramLibrary, AddShaderProgramAppendsAnUnknownName)
{
    HuxPtr<XPsFragProg> program = New<XPsFragProg>();
    // No library has been loaded, so this call has to create one. The lookup below compares
    // pointers, which proves that the entry refers to the caller's program and not to a copy.
    ASSERT_EQ(holder.AddShaderProgram("Water", program), S_OK);
    ASSERT_NE(holder.GetLibrary(), nullptr);
    EXPECT_EQ(holder.FindShaderProgram("Water", 0), program.Get());
    ASSERT_EQ(holder.SetShaderProgramSource("Water", "float4 water();"), S_OK);
    EXPECT_STREQ(SourceOf(program), "float4 water();");
}

TEST_F(XrmProgramLibrary, AddShaderProgramInstallsTheSourceAndResetsLiveSlots)
{
    storage->files[XShaderProgLibraryHolder::kBootLibraryPath] = ArchiveOf(LibraryOf({{"A", "old"}}));
    ASSERT_EQ(holder.LoadShaderProgramLibrary(XShaderProgLibraryHolder::kBootLibraryPath), S_OK);
    XPsProg* installed = holder.FindShaderProgram("A", 0);
    // Clears the changed mark so that finding it set at the end can be put down to
    // AddShaderProgram.
    XSClearChanged(installed);

    HuxPtr<XPsShaderInstance> shader = New<XPsShaderInstance>();
    HuxPtr<XUniformInstance> uniform = New<XUniformInstance>();
    HuxPtr<XUniformFloat> value = New<XUniformFloat>();
    uniform->SetContents(value);
    // Any handle but 0 would do, since the test looks for the reset to 0.
    uniform->m_parameterHandle = 4;
    // The uniform hangs in the shader's array, and neither shader nor shape is ever handed to the
    // holder: AddShaderProgram has to reach them as live objects.
    ASSERT_EQ(XContainer::AppendToArrayField(shader, XFieldOffsetOf(&XPsShaderInstance::m_uniforms),
                                             static_cast<IXSerializable*>(uniform.Get())),
              S_OK);
    HuxPtr<XPsShape> shape = New<XPsShape>();
    shape->m_geometryParameterHandlesValid = true;
    shape->m_textureParameterHandlesValid = true;

    HuxPtr<XPsVertProg> replacement = New<XPsVertProg>();
    HuxPtr<XPSShaderSource> text;
    text.Attach(XPSShaderSource::Create(kPsProgLanguage_Cg, "new"));
    ASSERT_EQ(replacement->SetSource(kPsProgLanguage_Cg, text), S_OK);
    // The name is already known, so only the source text moves across. The count stays 1 and
    // pointers to the installed program remain good, while the replacement itself is not entered.
    ASSERT_EQ(holder.AddShaderProgram("A", replacement), S_OK);

    EXPECT_EQ(holder.GetLibrary()->GetEntryCount(), 1u);
    EXPECT_EQ(holder.FindShaderProgram("A", 0), installed); // the entry keeps its program
    EXPECT_STREQ(SourceOf(installed), "new");
    EXPECT_TRUE(XSIsChanged(installed));
    EXPECT_EQ(uniform->m_parameterHandle, 0u);
    EXPECT_FALSE(shape->m_geometryParameterHandlesValid);
    EXPECT_FALSE(shape->m_textureParameterHandlesValid);
}

TEST_F(XrmProgramLibrary, TheManagerHoldsTheLibraryTheGameLoadsAtStartUp)
{
    storage->files[XShaderProgLibraryHolder::kBootLibraryPath] = ArchiveOf(LibraryOf({{"Water", "w1"}}));
    XGraphicalResourceManager* manager = XGraphicalResourceManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    // The archive is already in storage, yet the manager finds nothing: getting the instance does
    // not load the library, and the explicit load below has to come first.
    EXPECT_EQ(manager->FindShaderProgram("Water", 0), nullptr);
    EXPECT_EQ(manager->SetShaderProgramSource("Water", "w2"), E_FAIL);
    EXPECT_EQ(manager->GetShaderProgramLibrary(), nullptr);

    ASSERT_EQ(manager->LoadShaderProgramLibrary(XShaderProgLibraryHolder::kBootLibraryPath), S_OK);
    ASSERT_NE(manager->GetShaderProgramLibrary(), nullptr);
    XPsProg* water = manager->FindShaderProgram("Water", 0);
    EXPECT_STREQ(SourceOf(water), "w1");
    // The pointer fetched before the change must show the new text, so the source is replaced
    // inside the existing program.
    ASSERT_EQ(manager->SetShaderProgramSource("Water", "w2"), S_OK);
    EXPECT_STREQ(SourceOf(water), "w2");

    HuxPtr<XPsFragProg> sky = New<XPsFragProg>();
    ASSERT_EQ(manager->AddShaderProgram("Sky", sky), S_OK);
    EXPECT_EQ(manager->FindShaderProgram("Sky", 0), sky.Get());
    EXPECT_EQ(manager->GetShaderProgramLibrary()->GetEntryCount(), 2u);

    // The library lives and goes with the manager.
    EXPECT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager), S_OK);
    // PeekInstance reports the state without asking for an instance, as GetInstance would. The raw
    // manager and water pointers must not be used after the release.
    EXPECT_EQ(XGraphicalResourceManager::PeekInstance(), nullptr);
}
} // namespace
