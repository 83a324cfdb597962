// Clone and CopyFrom: every non-obsolete field, the most derived class's last registered field
// first; arrays and references are shared, not copied; only the stored internal flags travel.
#include <gtest/gtest.h>

#include "HUX/src/XCtr/TestContainers.h"
#include "XCtr/XMFDescriptors.h"

using namespace HuxTest;

TEST(XContainerClone, CopiesLastRegisteredFieldFirstAndSharesArrays)
{
    XContainer* child = TakeNew<XContainer>(XContainer::GetStaticClass());
    TestDerivedNode* source = TestDerivedNode::Create();
    source->SetCount(4);
    source->SetRadius(1.5f);
    source->SetLabel("copy me");
    source->SetPosition({1, 2, 3});
    source->m_child = child;
    source->m_medium = 7;
    // Two elements of four bytes each, the size of a float. The second is set.
    static_cast<float*>(HuxArray::Resize(source->m_weights.GetField(), 2, 4, HuxArray::kResize_Discard))[1] =
        9.0f;
    // All eight bits are set, so any bit copied beyond the stored ones would show in the clone.
    source->SetInternalFlags(0xFF);

    // The setter calls above were logged too; clearing leaves only what Clone itself does.
    SetterLog().clear();
    XContainer* made = source->Clone();
    ASSERT_NE(made, nullptr);
    // Clone hands over no reference of its own, so the test takes one and releases it at the end.
    made->AddRef();
    auto* copy = static_cast<TestDerivedNode*>(made);
    const std::vector<std::string> order = {"Position", "Label", "Radius", "Count"};
    // Only fields copied through a setter are logged, so m_medium and the weights arrive without
    // an entry here.
    EXPECT_EQ(SetterLog(), order);

    EXPECT_EQ(copy->GetClass(), TestDerivedNode::GetStaticClass());
    EXPECT_EQ(copy->m_count, 4u);
    EXPECT_EQ(copy->m_medium, 7);
    EXPECT_STREQ(copy->m_label, "copy me");
    EXPECT_EQ(copy->m_weights.Get(), source->m_weights.Get());
    EXPECT_EQ(copy->m_child.Get(), static_cast<IXSerializable*>(child));
    // One reference each for the test, the source and the copy.
    EXPECT_EQ(child->GetRefCount(), 3u);
    // Bits 0, 2 and 3 copied; bit 1 is the clone's own (set at creation).
    EXPECT_EQ(copy->GetInternalFlags(), 0x0F);

    copy->Release();
    source->Release();
    child->Release();
}

TEST(XContainerClone, ObsoleteFieldsAreNotCopied)
{
    TestVersionedNode* source = TestVersionedNode::Create();
    source->m_legacy = 42.0f;
    source->m_count = 3;
    TestVersionedNode* target = TestVersionedNode::Create();
    EXPECT_EQ(target->CopyFrom(source), S_OK);
    EXPECT_EQ(target->m_count, 3u);
    // -1 is the value the target was created with; 42 here would mean the obsolete field was
    // copied.
    EXPECT_EQ(target->m_legacy, -1.0f);
    source->Release();
    target->Release();
}

TEST(XContainerClone, CopyFromAnotherClassIsRefused)
{
    TestBaseNode* base = TestBaseNode::Create();
    TestDerivedNode* derived = TestDerivedNode::Create();
    derived->SetCount(8);
    // Both classes have a count, yet the copy is refused as a whole: the class must match, and no
    // field is written first, so the base's count stays 0 and not 8.
    EXPECT_EQ(base->CopyFrom(derived), E_INVALIDARG);
    EXPECT_EQ(base->CopyFrom(nullptr), E_INVALIDARG);
    EXPECT_EQ(base->m_count, 0u);
    base->Release();
    derived->Release();
}
