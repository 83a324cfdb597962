// The skeleton conversion action: made by class id into its class's live list, an Apply that
// walks a graph with the inherited handlers and changes nothing, the work stacks each left with
// one root entry by every PreApply, and the target object held across a replacement by itself.
#include <gtest/gtest.h>

#include "HUX/src/XSAnim/AnimScene.h"
#include "HUX/src/XSAnim/AnimTestSupport.h"
#include "XBase/Huxmo.h"
#include "XS/nodes/XGroup.h"
#include "XS/skinning/XBone.h"
#include "XSAnim/skinning/XConvertSkeletonAction.h"
#include "XSAnim/skinning/XSAuxModule.h"

namespace
{
HuxPtr<IXConvertSkeletonAction> NewAction()
{
    AnimTest::StartOnce();
    HuxPtr<IXConvertSkeletonAction> action;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XConvertSkeletonAction, &IID_IXConvertSkeletonAction,
                                           action.ReceiveVoid());
    return action;
}

TEST(XConvertSkeletonAction, IsMadeByClassIdInTheSkinningModule)
{
    const uint32_t before = XConvertSkeletonAction::GetStaticClass()->GetLiveCount();
    HuxPtr<IXConvertSkeletonAction> action = NewAction();
    ASSERT_TRUE(action);
    EXPECT_EQ(action->GetClass(), XConvertSkeletonAction::GetStaticClass());
    EXPECT_EQ(action->GetClass()->GetDescriptor()->module, &g_XSAuxModule);
    EXPECT_EQ(XConvertSkeletonAction::GetStaticClass()->GetLiveCount(), before + 1);
    EXPECT_EQ(action->Apply(nullptr), E_FAIL);
    // The last release takes it off the class's live list.
    action.Reset();
    EXPECT_EQ(XConvertSkeletonAction::GetStaticClass()->GetLiveCount(), before);
}

TEST(XConvertSkeletonAction, EveryApplyStartsWithOneRootFrameAndOneRootByte)
{
    HuxPtr<IXConvertSkeletonAction> action = NewAction();
    auto* typed = static_cast<XConvertSkeletonAction*>(action.Get());
    EXPECT_TRUE(typed->GetFrames().empty());
    EXPECT_TRUE(typed->GetBytes().empty());
    HuxPtr<XGroup> root = AnimTest::Make<XGroup>("Root");
    HuxPtr<XBone> bone = AnimTest::Make<XBone>("Arm");
    root->AddChild(bone.Get());
    for (int pass = 0; pass < 2; ++pass)
    {
        EXPECT_EQ(action->Apply(root), S_OK);
        ASSERT_EQ(typed->GetFrames().size(), 1u);
        EXPECT_EQ(typed->GetFrames()[0].node, nullptr);
        EXPECT_EQ(typed->GetFrames()[0].byte, 0);
        EXPECT_TRUE(typed->GetFrames()[0].objects.empty());
        ASSERT_EQ(typed->GetBytes().size(), 1u);
        EXPECT_EQ(typed->GetBytes()[0], 0);
        EXPECT_EQ(typed->GetCounter(), 0u);
    }
    // The graph is as it was.
    ASSERT_EQ(root->GetChildCount(), 1u);
    EXPECT_EQ(root->GetChild(0), static_cast<IXSerializable*>(bone.Get()));
}

TEST(XConvertSkeletonAction, TheTargetObjectSetAgainStaysAlive)
{
    HuxPtr<IXConvertSkeletonAction> action = NewAction();
    XGroup* target = nullptr;
    {
        HuxPtr<XGroup> made = AnimTest::Make<XGroup>("Target");
        target = made;
        ASSERT_EQ(action->SetTargetObject(made.Get()), S_OK);
    }
    // The action holds the only reference: setting the same object again must not free it.
    ASSERT_EQ(action->SetTargetObject(action->GetTargetObject()), S_OK);
    EXPECT_EQ(action->GetTargetObject(), static_cast<IXUnknown*>(static_cast<IXSerializable*>(target)));
    EXPECT_STREQ(target->GetName(), "Target");
    EXPECT_EQ(action->SetFlag(3, true), S_OK);
    EXPECT_EQ(action->GetFlag(3), 1u);
    ASSERT_EQ(action->SetTargetObject(nullptr), S_OK);
    EXPECT_EQ(action->GetTargetObject(), nullptr);
}
} // namespace
