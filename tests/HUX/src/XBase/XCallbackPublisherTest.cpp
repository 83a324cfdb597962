/*
 * Tests an object that forwards two pointers to a settable callback, along with its interfaces,
 * reference counts and class record. The recording callback stores what it was given in globals,
 * which the forwarding test then compares with what it published.
 */
#include <gtest/gtest.h>

#include "XBase/HuxPtr.h"
#include "XBase/XCallbackPublisher.h"

namespace
{
// The callback is a plain function with no context argument, so what it saw has to be left in
// globals.
void* g_seenA = nullptr;
void* g_seenB = nullptr;

HRESULT Record(void* a, void* b)
{
    g_seenA = a;
    g_seenB = b;
    // An arbitrary result, distinct from S_OK and E_FAIL, shows that Publish hands back the
    // callback's own answer.
    return 7;
}

TEST(XCallbackPublisher, PublishesThroughItsCallbackOnly)
{
    HuxPtr<XCallbackPublisher> publisher(XCallbackPublisher::Create());
    EXPECT_EQ(publisher->Publish(nullptr, nullptr), E_FAIL);

    int a = 0, b = 0;
    EXPECT_EQ(publisher->SetCallback(&Record), S_OK);
    EXPECT_EQ(publisher->Publish(&a, &b), 7);
    EXPECT_EQ(g_seenA, &a);
    EXPECT_EQ(g_seenB, &b);

    // Clearing the callback is accepted and returns the publisher to its initial state, in which
    // publishing fails.
    EXPECT_EQ(publisher->SetCallback(nullptr), S_OK);
    EXPECT_EQ(publisher->Publish(&a, &b), E_FAIL);
}

TEST(XCallbackPublisher, AnswersBothInterfacesAndOneTypeToken)
{
    HuxPtr<XCallbackPublisher> first(XCallbackPublisher::Create());
    HuxPtr<XCallbackPublisher> second(XCallbackPublisher::Create());
    EXPECT_NE(first->GetPublisherType(), nullptr);
    // The token identifies the class and not the instance, so two separate objects must answer the
    // same pointer.
    EXPECT_EQ(first->GetPublisherType(), second->GetPublisherType());

    HuxPtr<IXPublisher> plain;
    HuxPtr<IXCallbackPublisher> callback;
    EXPECT_EQ(first.QueryInterface(IID_IXPublisher, plain), S_OK);
    EXPECT_EQ(first.QueryInterface(IID_IXCallbackPublisher, callback), S_OK);
    EXPECT_EQ(static_cast<void*>(plain.Get()), static_cast<void*>(first.Get()));
    // The three references belong to first, plain and callback; each successful query adds one.
    EXPECT_EQ(first->GetRefCount(), 3u);
}

TEST(XCallbackPublisher, IsTrackedByItsClassRecord)
{
    HuxClass* record = XCallbackPublisher::GetStaticClass();
    // Counts are compared with this starting value, so publishers alive elsewhere do not upset the
    // test.
    const uint32_t before = record->GetLiveCount();
    {
        HuxPtr<XCallbackPublisher> publisher(XCallbackPublisher::Create());
        EXPECT_EQ(publisher->GetClass(), record);
        EXPECT_EQ(record->GetLiveCount(), before + 1);
        // The newest object goes to the head of the record's live list. The cast gives the base
        // address the list stores.
        EXPECT_EQ(record->GetLiveHead(), static_cast<HuxObjectBase*>(publisher.Get()));
    }
    EXPECT_EQ(record->GetLiveCount(), before);
}

TEST(XCallbackPublisher, ItsRecordsFactoryMakesUnownedPublishers)
{
    HuxClass* record = XCallbackPublisher::GetStaticClass();
    EXPECT_STREQ(record->GetDescriptor()->name, "XCallbackPublisher");
    EXPECT_EQ(record->GetClassId(), &CLSID_XCallbackPublisher);

    HuxPtr<IXUnknown> made(record->CreateInstance());
    ASSERT_TRUE(made);
    HuxPtr<IXCallbackPublisher> publisher;
    EXPECT_EQ(made.QueryInterface(IID_IXCallbackPublisher, publisher), S_OK);
    EXPECT_EQ(publisher->AddRef(), 2u); // made's reference and ours: the factory added none
    // Gives back the reference just taken for the check, so the two pointers alone decide when the
    // object goes.
    publisher->Release();
    EXPECT_EQ(publisher->Publish(nullptr, nullptr), E_FAIL);
}
} // namespace
