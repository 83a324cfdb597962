// Custom draw: the entity installs the XCustomDraw handler in the render manager's draw action
// while it is alive (one handler for every entity, gone with the last), the node's task
// reference, and the draw action reaching the task's draw operation through the handler; then
// the three resource callbacks.
#include "Skurls/Render/CustomDraw.h"

#include <gtest/gtest.h>

#include "../GameTestKit.h"
#include "../Match/Harness/MatchHarness.h"
#include "Skurls/Render/RenderCallbacks.h"
#include "Skurls/Render/XCustomDraw.h"
#include "XBase/Huxmo.h"
#include "HUX/src/XBase/ErrorLogCapture.h"
#include "XCtr/IXActionDispatchTable.h"
#include "XCtr/XCtrModule.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/draw/IXMetalDrawAction.h"
#include "XRender/draw/threaded/IXMetalDrawAction_Threaded.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace
{
// An entity deriving the draw operation, as a game class would: it counts the nodes it drew.
class CountingDraw : public CustomDraw
{
public:
    CountingDraw() : CustomDraw(CustomDraw::GetStaticClass()) {}
    void DrawCustom(XCustomDraw* node, XActionBase*) override
    {
        ++drawn;
        lastUserId = node->GetUserId();
    }
    int drawn = 0;
    uint32_t lastUserId = 0;
};

class CustomDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GameTestKit::StartClassPasses());
        XDisplayManager::GetInstance()->Reset();
        manager = static_cast<XMetalRenderManager*>(static_cast<IXTypedObject*>(XMetalRenderManager::Create()));
        DisplayModeRecord mode;
        mode.Width = 64;
        mode.Height = 64;
        manager->SetPendingDisplayMode(mode);
        ASSERT_EQ(manager->Initialise(nullptr, nullptr, nullptr), S_OK);
        ASSERT_NE(manager->GetDrawAction(), nullptr);
    }
    void TearDown() override
    {
        harness.reset();
        HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs);
        manager->Shutdown();
        manager.Reset();
        XDisplayManager::GetInstance()->Reset();
    }
    XActionHandler Installed()
    {
        IXActionDispatchTable* table = manager->GetDrawAction()->GetDispatchTable();
        return table->GetHandlers()[XCustomDraw::GetStaticClass()->GetClassIndex() & kXActionHandlerIndexMask];
    }
    HuxPtr<XCustomDraw> Node()
    {
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XCustomDraw);
        return HuxPtr<XCustomDraw>(made != nullptr ? static_cast<XCustomDraw*>(static_cast<IXSerializable*>(made)) : nullptr);
    }

    HuxPtr<XMetalRenderManager> manager;
    std::unique_ptr<MatchHarness::Harness> harness = std::make_unique<MatchHarness::Harness>();
};
} // namespace

TEST_F(CustomDrawTest, TheHandlerIsInWhileAnEntityLivesAndGoesWithTheLast)
{
    // Without an entity the node is drawn as the shape it derives from.
    ASSERT_EQ(HuxClass::Initialise(XCustomDraw::GetStaticClass()), S_OK);
    const XActionHandler before = manager->GetDrawAction()->GetDispatchTable()->GetHandlers()
        [XShape::GetStaticClass()->GetClassIndex() & kXActionHandlerIndexMask];
    EXPECT_EQ(Installed(), before);
    EXPECT_NE(before, &CustomDraw::DrawNode);
    HuxPtr<CustomDraw> first = harness->Attach<CustomDraw>(CLSID_CustomDraw);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetRunState(), 2);
    EXPECT_EQ(Installed(), &CustomDraw::DrawNode);
    HuxPtr<CustomDraw> second = harness->Attach<CustomDraw>(CLSID_CustomDraw);
    EXPECT_EQ(CustomDraw::GetInstallCount(), 2u);

    // The first one detached: the second still draws the nodes.
    TaskMan::DetachChild(harness->root.Get(), first.Get());
    EXPECT_EQ(Installed(), &CustomDraw::DrawNode);
    // Detached twice (and destroyed later) takes nothing more away.
    first->OnDetached();
    EXPECT_EQ(CustomDraw::GetInstallCount(), 1u);
    TaskMan::DetachChild(harness->root.Get(), second.Get());
    EXPECT_EQ(CustomDraw::GetInstallCount(), 0u);
    EXPECT_EQ(Installed(), before) << "the default handling again";
    first.Reset();
    second.Reset();
    EXPECT_EQ(Installed(), before);
}

TEST_F(CustomDrawTest, TheNodeKeepsOneReferenceToItsTaskAndDrawsThroughIt)
{
    HuxPtr<CustomDraw> installer = harness->Attach<CustomDraw>(CLSID_CustomDraw);
    HuxPtr<CountingDraw> task(new CountingDraw);
    HuxPtr<XCustomDraw> node = Node();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetTask(), nullptr);
    const uint32_t base = task->GetRefCount();
    node->SetTask(task.Get());
    node->SetTask(task.Get());
    EXPECT_EQ(task->GetRefCount(), base + 1) << "the same task twice: one reference";
    EXPECT_EQ(node->GetTask(), task.Get());
    node->SetUserId(42);

    IXAction* action = manager->GetDrawAction();
    EXPECT_TRUE(SUCCEEDED(action->Apply(node.Get())));
    EXPECT_EQ(task->drawn, 1);
    EXPECT_EQ(task->lastUserId, 42u);

    // Without a task the node draws nothing of its own.
    node->SetTask(nullptr);
    EXPECT_EQ(task->GetRefCount(), base);
    EXPECT_TRUE(SUCCEEDED(action->Apply(node.Get())));
    EXPECT_EQ(task->drawn, 1);
    TaskMan::DetachChild(harness->root.Get(), installer.Get());
}

// The node's draw turns the pass's two overrides of the shapes' states off, on the Metal action
// the layer's action draws with; the default handling leaves them as they were.
TEST_F(CustomDrawTest, DrawingTheNodeTurnsTheWireframeAndNoCullOverridesOff)
{
    IXAction* action = manager->GetDrawAction();
    HuxPtr<IXMetalDrawAction> metal;
    ASSERT_EQ(manager->GetDrawAction()->GetCompanionAction()->QueryInterface(&IID_IXMetalDrawAction,
                                                                            metal.ReceiveVoid()),
              S_OK);
    HuxPtr<XCustomDraw> node = Node();
    ASSERT_TRUE(node);
    const auto overridden = [&] {
        metal->SetWireframe(1);
        metal->SetCullDisabled(1);
    };
    overridden();
    ASSERT_EQ(HuxClass::Initialise(XCustomDraw::GetStaticClass()), S_OK);
    EXPECT_TRUE(SUCCEEDED(action->Apply(node.Get())));
    EXPECT_EQ(metal->GetWireframe(), 1) << "no entity: the node is a plain shape";
    EXPECT_EQ(metal->GetCullDisabled(), 1);

    HuxPtr<CustomDraw> installer = harness->Attach<CustomDraw>(CLSID_CustomDraw);
    ASSERT_TRUE(installer);
    EXPECT_TRUE(SUCCEEDED(action->Apply(node.Get())));
    EXPECT_EQ(metal->GetWireframe(), 0);
    EXPECT_EQ(metal->GetCullDisabled(), 0);
    // With a task as well.
    HuxPtr<CountingDraw> task(new CountingDraw);
    node->SetTask(task.Get());
    overridden();
    EXPECT_TRUE(SUCCEEDED(action->Apply(node.Get())));
    EXPECT_EQ(task->drawn, 1);
    EXPECT_EQ(metal->GetWireframe(), 0);
    EXPECT_EQ(metal->GetCullDisabled(), 0);
    node->SetTask(nullptr);
    TaskMan::DetachChild(harness->root.Get(), installer.Get());
}

TEST_F(CustomDrawTest, TheResourceCallbacksRefuseWhatIsNotACustomResource)
{
    EXPECT_EQ(CustomDrawCreate(nullptr), E_FAIL);
    EXPECT_EQ(NinjaRopeCreate(nullptr), E_FAIL);
    EXPECT_EQ(CustomDrawInstance(nullptr), E_FAIL);
}

TEST_F(CustomDrawTest, TheNodeClassIsARegisteredShapeClass)
{
    XContainerClass* record = XCustomDraw::GetStaticClass();
    ErrorLogCapture errors(g_XCtrUnitContext, "XCtr");
    EXPECT_EQ(HuxClass::Initialise(record), S_OK) << errors.Errors();
    EXPECT_TRUE(record->IsInitialised());
    const uint32_t index = record->GetClassIndex();
    EXPECT_NE(index, 0u);
    EXPECT_EQ(XContainerClass::GetTableEntry(index), record);
    EXPECT_EQ(record->GetParent(), XShape::GetStaticClass());
}
