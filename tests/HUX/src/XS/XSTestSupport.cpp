/*
 * Brings the class system up once for the whole test program, then moves object graphs to and from
 * byte vectors. The environment registers itself during static initialisation and runs before the
 * first test, so the helpers can count on linked classes and a working object manager. Writing and
 * reading mirror each other: each asks the manager for a stream object, attaches a memory stream
 * and hands over the root.
 */
#include "HUX/src/XS/XSTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/XBinaryObjectIn.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XMemoryStream.h"
#include "XCtr/XContainerClass.h"
#include "XS/actions/XSActions.h"
#include "XS/core/XSClasses.h"

namespace XSTest
{
namespace
{
class SceneStartup : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // A fatal assertion leaves the method at once, so the start-up passes do not run when no
        // classes or actions were linked.
        ASSERT_GT(XSLinkClasses(nullptr, 0), 0u);
        ASSERT_GT(XSLinkActions(nullptr, 0), 0u);
        ASSERT_EQ(HuxRunStartupPasses(), S_OK);
    }
};

// The pointer exists only so that its initialiser runs before main; the test framework takes
// ownership of the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const s_startup =
    ::testing::AddGlobalTestEnvironment(new SceneStartup);
} // namespace

XFieldDescriptor* FindField(HuxClass* record, const char* name)
{
    XContainerClass* owner = XContainerClass::FromRecord(record);
    if (owner == nullptr)
        return nullptr;
    // The full field list is filled by initialisation, so a class nobody has used yet is
    // initialised here before the search.
    if (!owner->IsInitialised())
        HuxClass::Initialise(owner);
    for (uint32_t i = 0; i < owner->GetAllFieldCount(); ++i)
        if (std::strcmp(owner->GetAllField(i)->GetName(), name) == 0)
            return owner->GetAllField(i);
    return nullptr;
}

std::vector<uint8_t> WriteArchive(IXSerializable* root)
{
    HuxPtr<IXObjectOutputStream> writer;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                                     writer.ReceiveVoid()),
              S_OK);
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    // The expectation above does not stop the function, so a missing object is caught here and
    // answered with an empty archive.
    if (writer == nullptr || stream == nullptr)
        return {};
    writer->SetStream(stream);
    EXPECT_EQ(writer->WriteObject(root, nullptr), S_OK);
    return std::vector<uint8_t>(stream->GetData(), stream->GetData() + stream->GetSize());
}

HRESULT ReadArchive(const std::vector<uint8_t>& bytes, HuxPtr<IXSerializable>& root)
{
    HuxPtr<IXObjectInputStream> reader;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectIn, &IID_IXObjectInputStream,
                                                     reader.ReceiveVoid()),
              S_OK);
    HuxPtr<XMemoryStream> stream(
        XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
    // The root is left untouched on this path.
    if (reader == nullptr || stream == nullptr)
        return E_FAIL;
    reader->SetStream(stream);
    return reader->ReadObject(root.Receive(), nullptr);
}
} // namespace XSTest
