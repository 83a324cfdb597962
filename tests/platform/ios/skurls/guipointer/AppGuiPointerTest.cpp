// The Gui's pointer as the player moves it, in a match of two human teams on a world baked in the
// running program (the front end keeps every Gui user locked). Once the match runs and the
// signed-in user's Gui user is free, two items join "GuiMain", one over the upper half of the Gui
// screen asking for the pointing hand, one over the lower half asking for the arrow; a host touch
// near the top of the view, then one near the bottom, each hover the item at their own end of the
// screen. The user's cursor is then the item the shipped front-end GUI blob's record of that
// cursor's name makes, its picture an instance of the start-up bundle's sprite set, drawn in the
// frame with its hotspot on the pointer. The clocks move one display frame each frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiRenderContext.h"
#include "Skurls/Gui/Items/GuiIconItem.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/MatchSpec.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XMath/XMatrixTypes.h"
#include "XS/transforms/XTransform.h"
#include "XS/actions/cullsort/XCullSortActionBase.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/sprites/XSpriteSetInstance.h"
#include "host/DisplayLink.h"
#include "host/UITouch.h"
#include "host/UIView.h"
#include "ios/ViewController.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/worldkit/StagedWorldRun.h"
#include "platform/ios/skurls/worldkit/WorldProbe.h"

namespace
{
constexpr uint32_t kFrameLimit = 2400;
constexpr uint32_t kGiveUpAt = 2200;
// The kit's floor, and where the two creatures stand on it.
const std::vector<WorldKit::Tile> kTiles = WorldKit::Floor();
constexpr float kStandAt[2] = {-100.0f, 100.0f};
// Per touch: down at frame 1, read at kReadAt (the hover needs the hit areas of a render after
// the move), lifted at kLiftAt.
constexpr uint32_t kTouchFrames = 24, kReadAt = 10, kLiftAt = 12;
// The Gui screen of the boot (1024 x 576, centred); each item covers most of one half.
constexpr Gui::Vector2 kScreen{1024.0f, 576.0f};
// The layer the cursor pass draws in: the screen at half its size, its origin at the corner.
constexpr Gui::Vector2 kLayer{512.0f, 288.0f};
constexpr float kItemW = 960.0f, kItemH = 240.0f, kItemY = 144.0f;
constexpr int32_t kHandPoint = 2, kArrow = 0;

struct Touch
{
    Touch(double share, const char* item, int32_t index, const char* sprite)
        : viewShare(share), wanted(item), cursor(index), picture(sprite)
    {
    }
    double viewShare;   // of the view's height, from its top
    const char* wanted; // the item that should be under it
    int32_t cursor;     // the cursor that item asks for
    const char* picture;
    // Read back:
    uint32_t hovered = 0;
    Gui::Vector2 pointer;
    int32_t cursorIndex = -2;
    std::string cursorPicture;
    Gui::Vector2 hotspot;
    // The picture's sprite instance: shown, in the frame's draw, and where it was placed in the
    // cursor pass's layer.
    bool instanceDrawn = false;
    float placedX = NAN, placedY = NAN;
    std::string trace;
};

class PointerProbe : public WorldProbe
{
public:
    PointerProbe() : WorldProbe(kTiles, kFrameLimit, true) {}

    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        WorldProbe::OnDisplayFrame();
    }

protected:
    void OnWorldStarted() override { WS_System::GetInstance()->GetCollisionManager()->StartForWorld(); }

    void OnStartedFrame() override
    {
        if (stopped)
            return;
        ViewController* controller = ViewController::GetPublished();
        if (requestFrame == 0)
        {
            if (RoundServices::Get().IsCollisionReady())
                RequestMatch();
            return;
        }
        if (startAt == 0)
        {
            if (controller != nullptr && Ready())
            {
                Place();
                startAt = frames;
            }
            else if (frames > kGiveUpAt)
                Stop();
            return;
        }
        const uint32_t at = frames - startAt, touch = at / kTouchFrames, step = at % kTouchFrames;
        if (touch >= std::size(touches) || controller == nullptr)
        {
            Stop();
            return;
        }
        Touch& t = touches[touch];
        if (step == 1)
        {
            const host::CGRect bounds = controller->view()->bounds();
            finger = std::make_unique<host::UITouch>(
                controller->view(), host::CGPoint{bounds.size.width / 2.0, bounds.size.height * t.viewShare});
            controller->touchesBegan({finger.get()}, nullptr);
        }
        else if (step == kReadAt)
            Read(&t);
        else if (step == kLiftAt)
        {
            controller->touchesEnded({finger.get()}, nullptr);
            finger.reset();
        }
    }

    void OnTakeDown() override { TakeItemsOut(); }

public:
    void TakeItemsOut()
    {
        for (Gui::TypedHandle<Gui::BaseItemImpl>* item : {&top, &bottom})
            if (item->IsValid())
            {
                if (auto* parent = static_cast<Gui::ListItemImpl*>(item->Get()->GetParent()))
                    parent->RemoveItem(parent->IndexOf(item->Get()));
                item->Reset();
            }
    }

    Touch touches[2] = {Touch{0.1, "Top", kHandPoint, "HandCursorPoint"},
                        Touch{0.9, "Bottom", kArrow, "PointerCursor"}};
    HRESULT levelLoaded = E_FAIL;
    uint32_t requestFrame = 0, startAt = 0;
    int32_t guiUser = -1;
    bool stopped = false;

private:
    void RequestMatch()
    {
        requestFrame = frames;
        std::vector<std::pair<float, float>> at;
        for (float x : kStandAt)
            at.push_back({x, WorldKit::kFloorTop + 40.0f});
        levelLoaded = WorldKit::RequestQuickMatch(at);
    }

    void Stop()
    {
        stopped = true;
        TakeItemsOut();
        Finish();
        host::DisplayLink::Main().Stop();
    }

    // The match running, a signed-in user whose Gui user is let in, and the Gui drawing.
    bool Ready()
    {
        GameFlow* flow = GameFlow::GetInstance();
        const char* step = flow != nullptr ? flow->GetStep().name : nullptr;
        const uint32_t user = UserMan::GetPrimaryUser();
        if (step == nullptr || std::string(step) != "RunMatch" || !UserMan::IsUserActive(user) ||
            !Gui::IsRenderContextActive() || Gui::GetParams() == nullptr)
            return false;
        guiUser = UserMan::MapUserToGui(user);
        const Gui::UserState* state = guiUser >= 0 ? Gui::GetUserState(uint32_t(guiUser)) : nullptr;
        return state != nullptr && state->lockCount <= 0 && state->effectiveLock <= 0;
    }

    // The screen and the pointer's clamp as the front end's views set them for the boot's Gui
    // screen, and the two items.
    void Place()
    {
        Gui::SetScreenRect({0.0f, 0.0f}, kScreen);
        Gui::SetClampRect({0.0f, 0.0f}, kScreen);
        top = MakeItem("Top", kItemY, kHandPoint);
        bottom = MakeItem("Bottom", -kItemY, kArrow);
    }

    static Gui::TypedHandle<Gui::BaseItemImpl> MakeItem(const char* name, float y, int32_t cursor)
    {
        Gui::TypedHandle<Gui::BaseItemImpl> item(new Gui::BaseItemImpl());
        item->SetName(Gui::Hash(name));
        item->SetFlags(Gui::BaseItemImpl::kFlag_Visible | Gui::BaseItemImpl::kFlag_Enabled, 0);
        item->SetSize({kItemW, kItemH});
        item->SetCursor(cursor);
        Gui::ListItemImpl* main = Gui::GetMain().Get();
        main->AddItem(item.Get());
        main->SetItemPosition(main->IndexOf(item.Get()), 0.0f, y);
        return item;
    }

    void Read(Touch* t) const
    {
        const Gui::UserState& u = *Gui::GetUserState(uint32_t(guiUser));
        const auto* hovered = static_cast<const Gui::BaseItemImpl*>(u.hovered.Get());
        t->hovered = hovered != nullptr ? hovered->GetName().Value() : 0;
        t->pointer = u.pointer;
        t->cursorIndex = u.cursorIndex;
        t->hotspot = u.cursorHotspot;
        const Gui::BaseItemImpl* hit = Gui::HitTest(u.pointer);
        t->trace = "locks " + std::to_string(u.lockCount) + "/" + std::to_string(u.effectiveLock) + "/" +
                   std::to_string(u.pointerLock) + ", hit areas " + std::to_string(Gui::GetHitAreaCount()) +
                   ", hit " + std::to_string(hit != nullptr ? hit->GetName().Value() : 0);
        const Gui::ObjectImpl* cursor = u.cursorItem.Get();
        if (cursor == nullptr || !cursor->IsKindOf(Gui::TypeHash(Gui::kType_IconItemImpl)))
            return;
        t->cursorPicture = static_cast<const Gui::IconItemImpl*>(cursor)->GetResourceName().CStr();
        ReadInstance(t);
    }

    // The live sprite instance of the cursor's picture.
    static void ReadInstance(Touch* t)
    {
        XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
        IXBaseResourceDescriptor* picture = resources != nullptr ? resources->FindResource(t->cursorPicture.c_str()) : nullptr;
        if (picture == nullptr)
            return;
        for (int32_t at = XResourceInstance::FindLiveRecord(kResourceType_SpriteSet, picture, 0); at >= 0;)
        {
            auto* instance =
                static_cast<XSpriteSetInstance*>(XResourceInstance::NextLiveRecord(kResourceType_SpriteSet, picture, &at));
            if (instance == nullptr || instance->GetVisibility() == 0 || instance->GetRootGroup() == nullptr)
                continue;
            t->instanceDrawn = (instance->GetRootGroup()->GetFlags() & XCullSortActionBase::kHiddenFlag) == 0;
            // Where the Gui's draw placed it: its root transform's matrix.
            if (const XTransform* placed = instance->GetRootTransform())
            {
                t->placedX = placed->GetMatrix().m[3][0];
                t->placedY = placed->GetMatrix().m[3][1];
            }
            return;
        }
    }

    std::unique_ptr<host::UITouch> finger;
    Gui::TypedHandle<Gui::BaseItemImpl> top, bottom;
};

struct PointerRun : ProgramRunKit::StagedRun
{
    PointerProbe probe;
};

const PointerRun& TheRun()
{
    return WorldKit::RunOnceOnStagedWorld<PointerRun>(kTiles, {}, int(kFrameLimit), WorldKit::RunClocks::Stepped);
}
} // namespace

TEST(AppGuiPointerTest, AHostTouchNearTheTopHoversTheTopItemAndOneNearTheBottomTheBottom)
{
    const PointerRun& run = TheRun();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_EQ(run.probe.levelLoaded, S_OK);
    ASSERT_NE(run.probe.startAt, 0u) << "no user was let in during the match by frame " << kGiveUpAt;
    for (const Touch& t : run.probe.touches)
    {
        SCOPED_TRACE(t.wanted);
        EXPECT_EQ(t.hovered, Gui::Hash(t.wanted).Value())
            << "the pointer at " << t.pointer.x << ", " << t.pointer.y << "; " << t.trace;
        EXPECT_EQ(t.pointer.y > 0.0f, t.viewShare < 0.5) << "Gui units count up from the bottom";
        EXPECT_NEAR(t.pointer.x, 0.0f, 2.0f);
    }
}

// The hovered item's cursor, made from the shipped record, is drawn by the start-up bundle's
// picture in the cursor pass: its instance shows in the frame, its centre at the pointer less the
// hotspot, in the cursor pass's layer.
TEST(AppGuiPointerTest, TheCursorTheItemAsksForIsDrawnWithItsHotspotOnThePointer)
{
    const PointerRun& run = TheRun();
    ASSERT_NE(run.probe.startAt, 0u);
    for (const Touch& t : run.probe.touches)
    {
        SCOPED_TRACE(t.wanted);
        EXPECT_EQ(t.cursorIndex, t.cursor);
        EXPECT_EQ(t.cursorPicture, t.picture) << "the cursor item of the shipped record";
        EXPECT_TRUE(t.instanceDrawn) << "its picture's instance is in the frame";
        const float scale = kLayer.x / kScreen.x;
        EXPECT_NEAR(t.placedX, kLayer.x / 2 + scale * (t.pointer.x - t.hotspot.x), 0.01f);
        EXPECT_NEAR(t.placedY, kLayer.y / 2 + scale * (t.pointer.y - t.hotspot.y), 0.01f);
    }
    EXPECT_NE(run.probe.touches[0].hotspot.y, 0.0f) << "the pointing hand's fingertip is above its centre";
}

TEST(AppGuiPointerTest, TheRunLogsNoGuiWarning)
{
    const PointerRun& run = TheRun();
    for (const std::string& line : ProgramRunKit::Lines(run.log))
        if (line.find("gui:") != std::string::npos)
        {
            EXPECT_EQ(line.find("***Warning"), std::string::npos) << line;
            EXPECT_EQ(line.find("***Error"), std::string::npos) << line;
        }
}
