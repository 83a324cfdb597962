// The error log of the data resource manager and the two resolvers that report into it.
#include <gtest/gtest.h>

#include <string>

#include "DataResourceFixture.h"
#include "Xrm/databanks/XIntResourceDetails.h"
#include "Xrm/data/ErrorHookClassResolver.h"
#include "Xrm/data/ErrorHookFieldResolver.h"
#include "Xrm/data/XDataErrorLog.h"

namespace
{
// The separator is 38 bytes: 36 dashes and a newline on either side. It stands between two reports
// and never before the first or after the last.
const std::string kSeparator = "\n" + std::string(36, '-') + "\n";

class DataErrorLog : public DataResourceTest
{
};
} // namespace

TEST(DataErrorLogText, SeparatesReportsAndKeepsTheHighestLevel)
{
    XDataErrorLog log;
    log.Append(3, "one");
    log.Append(5, "two");
    log.Append(1, "three");
    // The report at level 1 comes after the one at level 5, so a log that kept the latest level
    // instead of the highest would answer 1 here.
    EXPECT_EQ(std::string(log.GetText()), "one" + kSeparator + "two" + kSeparator + "three");
    EXPECT_EQ(log.GetMaxLevel(), 5);
    log.Reset();
    EXPECT_EQ(std::string(log.GetText()), "");
    EXPECT_EQ(log.GetMaxLevel(), 0);
}

TEST(DataErrorLogText, PastItsLimitKeepsOneTruncationMarker)
{
    XDataErrorLog log;
    const std::string block(1000, 'x');
    // Reports are taken while the log is at most 10,239 bytes long, whatever their size.
    while (log.GetText().GetLength() <= XDataErrorLog::kMaxLength)
        log.Append(1, block.c_str());
    // Nine blocks and eight separators make 9 * 1000 + 8 * 38 = 9304 bytes, still within the
    // limit, so a tenth block is taken whole and the loop ends at 10,342 bytes.
    const std::string full(log.GetText());
    EXPECT_GT(full.size(), 10239u);
    log.Append(2, "dropped");
    log.Append(4, "dropped too");
    const std::string truncated(log.GetText());
    // Two reports arrived past the limit but one marker was added. Their text is lost while their
    // levels still count, so the maximum rises from 1 to 4.
    EXPECT_EQ(truncated, full + "\n\nTRUNCATED...\n");
    EXPECT_EQ(log.GetMaxLevel(), 4);

    // A log whose last report reaches exactly the limit still takes one more.
    XDataErrorLog edge;
    edge.Append(1, std::string(XDataErrorLog::kMaxLength, 'y').c_str());
    edge.Append(1, "last");
    EXPECT_EQ(std::string(edge.GetText()), std::string(XDataErrorLog::kMaxLength, 'y') + kSeparator + "last");
}

TEST_F(DataErrorLog, ResolversReportWhatTheyCannotFind)
{
    ErrorHookClassResolver* classes = manager->GetClassResolver();
    EXPECT_EQ(classes->ResolveClassByName("XIntResourceDetails"), XIntResourceDetails::GetStaticClass());
    EXPECT_EQ(classes->ResolveClassById(&CLSID_XIntResourceDetails), XIntResourceDetails::GetStaticClass());
    // Lookups that succeed must leave the log empty, or the exact text compared at the end would
    // hold more than four reports.
    EXPECT_EQ(drm()->GetErrorText(), std::string());

    static const CLSID kUnknown = {0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(classes->ResolveClassByName("NoSuchClass"), nullptr);
    EXPECT_EQ(classes->ResolveClassById(&kUnknown), nullptr);
    EXPECT_EQ(drm()->GetMaxErrorLevel(), 3);

    ErrorHookFieldResolver* fields = manager->GetFieldResolver();
    HuxPtr<IXSerializable> object(
        static_cast<IXSerializable*>(XIntResourceDetails::GetStaticClass()->CreateInstance()));
    // These three names may be missing, and "id" may go unread, without a report. The unchanged
    // level 3 is weak proof, since a lower report would not move it; the full text compared below
    // settles it.
    EXPECT_EQ(fields->OnMissingField(object, "UserFlags"), S_OK);
    EXPECT_EQ(fields->OnMissingField(object, "InternalFlags"), S_OK);
    EXPECT_EQ(fields->OnMissingField(object, "DxFieldCount"), S_OK);
    EXPECT_EQ(fields->OnUnreadField(object, "id", "7"), S_OK);
    EXPECT_EQ(fields->OnObjectRead(1, object), S_OK);
    EXPECT_EQ(drm()->GetMaxErrorLevel(), 3);
    EXPECT_EQ(fields->OnMissingField(object, "Value"), S_OK);
    EXPECT_EQ(drm()->GetMaxErrorLevel(), 4);
    EXPECT_EQ(fields->OnUnreadField(object, "Colour", "red"), S_OK);
    EXPECT_EQ(drm()->GetMaxErrorLevel(), 5);

    const std::string text = drm()->GetErrorText();
    EXPECT_EQ(text, std::string("No class is named \"NoSuchClass\"") + kSeparator +
                        "No class has the id {01234567-89AB-CDEF-0102-030405060708}" + kSeparator +
                        "XIntResourceDetails: the field \"Value\" is missing" + kSeparator +
                        "XIntResourceDetails: the field \"Colour\" was not read (\"red\")");

    // The class resolver counts plainly and offers no interfaces.
    EXPECT_EQ(classes->AddRef(), 2u);
    EXPECT_EQ(classes->Release(), 1u);
    // The pointer starts non-null so that the null found afterwards shows the refused call cleared
    // it.
    void* out = classes;
    EXPECT_EQ(classes->QueryInterface(&IID_IXTypeResolver, &out), E_NOTIMPL);
    EXPECT_EQ(out, nullptr);
}
