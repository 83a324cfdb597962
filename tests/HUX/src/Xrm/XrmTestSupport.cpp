/*
 * Gives the resource tests a descriptor and an instance that count the calls made on them, and
 * builders for the archives and names the tests feed in. The descriptor's class is registered
 * during static initialisation, and a global environment then links the other classes and runs the
 * start-up passes before the first test. From then on the descriptor can be written to an archive
 * and read back like a class of the program. The builders fill objects in memory and pass them
 * through one archive function, which produces binary or XML according to the writer class it is
 * given.
 */
#include "HUX/src/Xrm/XrmTestSupport.h"

#include <gtest/gtest.h>

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XMemoryStream.h"
#include "XS/actions/filters/XGraphSet.h"
#include "Bundler/XBundleStringTables.h"
#include "Bundler/XBundlerClasses.h"
#include "XS/actions/XSActions.h"
#include "XS/core/XSNew.h"
#include "XXml/XXmlClasses.h"
#include "XXml/XXmlObjectOut.h"
#include "Xrm/bundles/XGrmBundleRecord.h"
#include "Xrm/strings/XGrmStringTables.h"
#include "XS/core/XSClasses.h"
#include "Xrm/XrmClasses.h"
#include "Xrm/XrmModule.h"

namespace XrmTest
{
const CLSID CLSID_TestDescriptor = {
    0x7E3D5A01, 0x44C2, 0x4B1E, {0x9D, 0x80, 0x16, 0xF3, 0x2A, 0x5C, 0x0B, 0x71}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "TestDescriptor", 0, sizeof(TestDescriptor), &CLSID_TestDescriptor, &g_XrmModule, 0, 0, 1, nullptr};
// Order matters here: objects in one source file are initialised from top to bottom, so the record
// is complete before the registrar below takes its address.
HuxClass g_record(&kDescriptor, XBaseResourceDescriptor::GetStaticClass(), &TestDescriptor::Factory);
const HuxClassRegistrar g_registrar(&g_record);

class ResourceStartup : public ::testing::Environment
{
public:
    // The passes come last so that they run with every class group above already linked in. Each
    // link call must report more than 0, which catches a group that brought nothing.
    void SetUp() override
    {
        ASSERT_GT(XSLinkClasses(nullptr, 0), 0u);
        ASSERT_GT(XSLinkActions(nullptr, 0), 0u);
        ASSERT_GT(XBundlerLinkClasses(nullptr, 0), 0u);
        ASSERT_GT(XXmlLinkClasses(nullptr, 0), 0u);
        ASSERT_GT(XrmLinkClasses(nullptr, 0), 0u);
        ASSERT_EQ(HuxRunStartupPasses(), S_OK);
    }
};

[[maybe_unused]] ::testing::Environment* const s_startup =
    ::testing::AddGlobalTestEnvironment(new ResourceStartup);

} // namespace

HuxClass* TestDescriptor::GetStaticClass()
{
    return &g_record;
}

IXUnknown* TestDescriptor::Factory()
{
    return MakeLinked<TestDescriptor>();
}

HuxPtr<TestDescriptor> TestDescriptor::Make(const char* name, uint8_t section, uint32_t kind,
                                            const char* payload)
{
    HuxPtr<TestDescriptor> descriptor;
    descriptor.Attach(New<TestDescriptor>());
    descriptor->SetResourceId(name);
    descriptor->SetSectionId(section);
    descriptor->kind = kind;
    descriptor->payload = payload;
    return descriptor;
}

// The base part goes first, then kind, then payload, and the first failure ends the writing. Read
// takes the same order and field names, so a change here needs the same change there.
HRESULT TestDescriptor::Write(IXObjectOutputStream* stream)
{
    HRESULT hr = WriteBase(stream);
    if (SUCCEEDED(hr))
        hr = stream->WriteUint32(kind, "Kind", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteString(payload, "Payload", 0);
    return hr;
}

// A failure part way leaves the fields read so far in place, so the descriptor should be used only
// when the result is a success.
HRESULT TestDescriptor::Read(IXObjectInputStream* stream)
{
    HRESULT hr = ReadBase(stream);
    if (SUCCEEDED(hr))
        hr = stream->ReadUint32(&kind, "Kind");
    if (SUCCEEDED(hr))
        hr = stream->ReadString(&payload, "Payload");
    return hr;
}

// Counts every call, even when already loaded, so a test can tell one load from a repeated one.
HRESULT TestDescriptor::Load()
{
    ++loads;
    SetLoaded(true);
    return S_OK;
}

HRESULT TestDescriptor::Unload()
{
    ++unloads;
    SetLoaded(false);
    return S_OK;
}

// Marks the descriptor loaded but leaves the loads count alone, so a test can tell this route from
// Load and see in prototype where it came from.
HRESULT TestDescriptor::LoadFrom(IXBaseResourceDescriptor* from)
{
    prototype = from;
    SetLoaded(true);
    return S_OK;
}

HRESULT TestDescriptor::Initialise()
{
    ++initialised;
    return S_OK;
}

// The count goes up before the base class does the work, so failed attempts are counted too.
HRESULT TestDescriptor::CreateInstance(IXResourceInstance** instance, const char* sceneList,
                                       uint32_t sceneFlag)
{
    ++created;
    return XBaseResourceDescriptor::CreateInstance(instance, sceneList, sceneFlag);
}

HRESULT TestInstance::QueryInterface(const IID*, void** out)
{
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT TestInstance::Update(float step)
{
    ++updates;
    seconds += step;
    if (onUpdate != nullptr)
    {
        // The hook runs once per setting. It is copied and cleared before the call, so a nested
        // Update does not run it again and a new hook set from inside it survives. The counters
        // are already raised when it runs, and the instance is not touched afterwards. With a hook
        // set, two updates of 0.5 add 2 to updates and 1.0 to seconds but call it once.
        auto hook = onUpdate;
        onUpdate = nullptr;
        hook(this);
    }
    return S_OK;
}

HRESULT TestInstance::Shutdown()
{
    ++shutdowns;
    return S_OK;
}

} // namespace XrmTest

namespace XrmTest
{
namespace
{
std::string ArchiveOf(IXSerializable* root, const CLSID* writerClass)
{
    HuxPtr<IXObjectOutputStream> writer;
    EXPECT_EQ(
        Huxmo::GetInstance()->CreateInstanceAs(writerClass, &IID_IXObjectOutputStream, writer.ReceiveVoid()),
        S_OK);
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    writer->SetStream(stream);
    EXPECT_EQ(writer->WriteObject(root, nullptr), S_OK);
    return std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
}
} // namespace

// Sizes the array to the number of values, then fills it through the moving slot pointer. With no
// values the loop does not run, so the pointer is never followed.
void SetStrings(HuxArrayRef<HuxStringArray>& field, const std::vector<const char*>& values)
{
    auto* slots = static_cast<XString*>(
        HuxArray::Resize(field.GetField(), static_cast<uint32_t>(values.size()), sizeof(XString), 0));
    for (const char* value : values)
        *slots++ = value;
}

void SetBytes(HuxArrayRef<HuxArray>& field, const std::vector<uint8_t>& values)
{
    auto* slots =
        static_cast<uint8_t*>(HuxArray::Resize(field.GetField(), static_cast<uint32_t>(values.size()), 1, 0));
    for (uint8_t value : values)
        *slots++ = value;
}

// The three lists go into one tables object, filed in a graph set under GUID_BundleStringTables,
// and the set, not the tables object, is the root of the archive.
std::string StringTablesBundleOf(const std::vector<const char*>& bundleNames,
                                 const std::vector<const char*>& callbacks,
                                 const std::vector<const char*>& customData)
{
    HuxPtr<XBundleStringTables> tables;
    tables.Attach(XSNew<XBundleStringTables>());
    SetStrings(tables->m_bundleNames, bundleNames);
    SetStrings(tables->m_callbackFunctions, callbacks);
    SetStrings(tables->m_customData, customData);
    HuxPtr<IXGraphSet> set;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XGraphSet, &IID_IXGraphSet, set.ReceiveVoid()),
              S_OK);
    EXPECT_EQ(set->AddGraph(GUID_BundleStringTables, tables.Get(), "Strings"), S_OK);
    return ArchiveOf(set, &CLSID_XBinaryObjectOut);
}

// The last two steps of the hash are ((X xor a) x 33) xor b: a pair a, a' whose products differ
// in the low eight bits only is levelled by choosing b and b'.
std::pair<std::string, std::string> CollidingNames(const char* prefix)
{
    const uint32_t x = XGrmNameHash(prefix) * 33u;
    for (uint32_t a = 'A'; a <= 'z'; ++a)
    {
        for (uint32_t other = a + 1; other <= 'z'; ++other)
        {
            // Say x is 65. Then 'A' gives 0 x 33 = 0 and 'B' gives 3 x 33 = 99, so the difference
            // is 99. With 'q' (113) after 'A', the other name needs 113 xor 99 = 18, and both end
            // at 113.
            const uint32_t difference = ((x ^ a) * 33u) ^ ((x ^ other) * 33u);
            const uint32_t b = 'q';
            // A difference of 256 or more cannot be levelled by one last character, and a last
            // character of 0 would end the name early when read as a C string. The difference
            // itself is never 0, because multiplying by an odd number keeps distinct 32-bit values
            // distinct.
            if (difference >= 256 || (b ^ difference) == 0)
                continue;
            return {std::string(prefix) + char(a) + char(b),
                    std::string(prefix) + char(other) + char(b ^ difference)};
        }
    }
    return {"", ""};
}

std::string XmlOf(IXSerializable* root)
{
    return ArchiveOf(root, &CLSID_XXmlObjectOut);
}
} // namespace XrmTest
