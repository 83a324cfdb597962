// The XBase classes that the start-up hands to the object manager, seen the way the program
// sees them: through the start-up passes and by class id, with nothing made directly first.
#include <gtest/gtest.h>

#include "XBase/Float32TypeInfo.h"
#include "XBase/HuxClass.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/IntegerTypeInfo.h"
#include "XBase/IXStream.h"
#include "XBase/IXTypeConverter.h"
#include "XBase/StaticNullStream.h"
#include "XBase/ValueTypeInfo.h"
#include "XBase/XBaseModule.h"
#include "XBase/XFakeStream.h"
#include "XBase/XMultiStream.h"
#include "XBase/XNullStream.h"
#include "XBase/XTypeConverter.h"

namespace
{
// The passes run once, before the first test of the suite, and their effect is shared by all its
// tests. The tests therefore compare live counts with a starting value or look at records, and do
// not expect a fresh process.
class StartupRecords : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_EQ(HuxRunStartupPasses(), S_OK); }
};
} // namespace

TEST_F(StartupRecords, TheTypeConverterIsCreatableByIdAndTheValueTypesHoldIt)
{
    Huxmo* manager = Huxmo::GetInstance();
    HuxClass* record = manager->FindCreatableClass(&CLSID_XTypeConverter);
    ASSERT_EQ(record, XTypeConverter::GetStaticClass());
    EXPECT_EQ(record->GetDescriptor()->module, &g_XBaseModule);
    EXPECT_TRUE(record->IsRegistered());

    // "ValueType" starts before "BaseTypeConverters": its request made the singleton.
    IXTypeConverter* held = XBase::ValueTypeInfo::TypeConverterHolder().Get();
    ASSERT_NE(held, nullptr);
    IXUnknown* byId = manager->CreateInstance(&CLSID_XTypeConverter);
    // The two pointers have different interface types, so they are compared as plain addresses.
    EXPECT_EQ(static_cast<void*>(byId), static_cast<void*>(held)) << "one instance, made once";
    EXPECT_EQ(manager->GetSingleton(&CLSID_XTypeConverter), byId);
    EXPECT_EQ(static_cast<IXTypeConverter*>(XTypeConverter::GetInstance()), held);
    // Asking for a base conversion through the held pointer proves that the converters were
    // registered with this instance and not with a second one.
    EXPECT_TRUE(held->CanConvert(&XBase::g_Float32TypeInfo, &XBase::g_Int32TypeInfo))
        << "the held converter is the one the base conversions went to";
}

TEST_F(StartupRecords, TheCountedStreamsAreMadeByIdAndTrackedByTheirRecords)
{
    struct Case
    {
        const CLSID* classId;
        HuxClass* record;
        const char* name;
    };
    // Each row ties a class id to the record and the name that must be found through it, so one
    // loop checks the three classes alike.
    const Case cases[] = {
        {&CLSID_XFakeStream, XFakeStream::GetStaticClass(), "XFakeStream"},
        {&CLSID_XNullStream, XNullStream::GetStaticClass(), "XNullStream"},
        {&CLSID_XMultiStream, XMultiStream::GetStaticClass(), "XMultiStream"},
    };
    Huxmo* manager = Huxmo::GetInstance();
    for (const Case& c : cases)
    {
        ASSERT_EQ(manager->FindCreatableClass(c.classId), c.record) << c.name;
        EXPECT_STREQ(c.record->GetDescriptor()->name, c.name);
        EXPECT_EQ(c.record->GetDescriptor()->module, &g_XBaseModule) << c.name;
        // A starting value is taken because the record is shared by the whole process; only the
        // change of one up and one down is checked.
        const uint32_t live = c.record->GetLiveCount();

        HuxPtr<IXStream> stream;
        ASSERT_EQ(manager->CreateInstanceAs(c.classId, &IID_IXStream, stream.ReceiveVoid()), S_OK) << c.name;
        EXPECT_EQ(c.record->GetLiveCount(), live + 1) << c.name;
        HuxPtr<IXSequentialStream> sequential;
        EXPECT_EQ(stream.QueryInterface(IID_IXSequentialStream, sequential), S_OK) << c.name;
        uint32_t written = 0;
        EXPECT_EQ(stream->Write("abc", 3, &written), S_OK) << c.name;
        // Both pointers refer to the same object, so both must let go before the count can fall;
        // resetting only one would leave the instance on its record's list.
        sequential.Reset();
        stream.Reset();
        EXPECT_EQ(c.record->GetLiveCount(), live) << c.name << ": the final Release unlinks";
    }
}

// Create is called directly here, without the object manager, to show that an object's link to its
// record does not depend on how it was made.
TEST_F(StartupRecords, EachStreamAnswersItsRecord)
{
    HuxPtr<XFakeStream> fake(XFakeStream::Create());
    HuxPtr<XNullStream> null(XNullStream::Create());
    HuxPtr<XMultiStream> multi(XMultiStream::Create());
    EXPECT_EQ(fake->GetClass(), XFakeStream::GetStaticClass());
    EXPECT_EQ(null->GetClass(), XNullStream::GetStaticClass());
    EXPECT_EQ(multi->GetClass(), XMultiStream::GetStaticClass());
    // A new instance is linked at the front of the live list, so the stream made last from this
    // class is its head.
    EXPECT_EQ(XMultiStream::GetStaticClass()->GetLiveHead(), static_cast<HuxObjectBase*>(multi.Get()))
        << "made directly, still linked";
}

// A record can be registered and found by name without being creatable: with no class id the
// manager has no key for it, and with no factory CreateInstance answers null.
TEST_F(StartupRecords, TheStaticNullStreamHasARecordButNoIdAndNoFactory)
{
    HuxClass* record = StaticNullStream::GetStaticClass();
    EXPECT_EQ(HuxClass::FindByName("StaticNullStream"), record);
    EXPECT_TRUE(record->IsRegistered());
    EXPECT_EQ(record->GetClassId(), nullptr);
    EXPECT_EQ(record->GetParent(), XNullStream::GetStaticClass());
    EXPECT_EQ(record->CreateInstance(), nullptr);
    // The instance lives on the stack and is still alive when the count is read below, so zero
    // means that it was not linked, not that it has already gone.
    StaticNullStream stream;
    EXPECT_EQ(stream.GetClass(), record);
    EXPECT_EQ(record->GetLiveCount(), 0u) << "uncounted instances join no live list";
}
