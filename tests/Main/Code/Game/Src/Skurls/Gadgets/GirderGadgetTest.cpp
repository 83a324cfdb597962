// The girder: the rotation steps through both lengths, their wrap and the held key's repeat; the
// spots the placement test allows (water line, world bounds, land point by point, bodies); the
// type names; "Angles" below 1; and a use ended by the turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../Sound/SoundRecord.h"
#include "Strikes/StrikeFixture.h"
#include "../Physics/FixtureLand.h"
#include "Melee/MeleeFixture.h"
#include "Skurls/Gadgets/GirderGadget.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "XBase/HuxStartup.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSNew.h"
#include "XS/textures/XTextureMap.h"

namespace
{
using namespace StrikeTesting;
using MeleeTesting::MeleeBody;

constexpr float kStep = 1.0f / 60.0f;

// Height and Width are half measures: 8 and 60 give a girder 16 thick and 120 long, and AltWidth
// 30 gives one 60 long. Four angles make 45 degrees a step and, over the two lengths, 8 steps. A
// held cooldown of 0 lets a held key step in every frame.
std::string Keys(const std::vector<std::pair<std::string, std::string>>& changes = {})
{
    return StrikeTesting::Keys({{"Type", "\"Normal\""},
                                {"RotateSound", "\"Rotate\""},
                                {"Height", "8"},
                                {"Width", "60"},
                                {"AltWidth", "30"},
                                {"Angles", "4"},
                                {"PlacementRadius", "400"},
                                {"CameraMoveDelayAfterPlace", "0.5"},
                                {"RotationHeldCooldown", "0"},
                                {"PlaceGirderPFX", "\"Place\""},
                                {"PlaceGirderSound", "\"Placed\""},
                                {"DeploymentLimit", "1"}},
                               changes);
}

struct GirderRig
{
    explicit GirderRig(const std::string& keys = Keys()) : rig(CLSID_GirderGadget, keys)
    {
        // The harness's action table holds only what its tests use; the game's boot adds these.
        for (const char* name : {"GirderRotateLeft", "GirderRotateRight"})
            if (FindInputAction(name) < 0)
                RegisterInputAction(name);
        rig.round.harness.physics->Initialise();
        // This first frame, at time 0, brings the gadget into targeting, the state in which the
        // tests take it over.
        rig.Frame(0.0f);
    }
    // A press is told to the gadget once and counts as held until a released event follows; the
    // frames between the two go on turning the girder.
    void Press(const char* action, int32_t kind = InputChannelBits::kEvent_PressedPositive)
    {
        rig.gadget->HandleGirderInput(kind, FindInputAction(action), 1.0f);
    }
    const GirderGadget::Block& Block() const { return rig.gadget->GetGirderBlock(); }

    // Declared before rig, so that the land is there while the gadget is made and outlasts it.
    FixtureLand::Scene scene;
    StrikeRig<GirderGadget> rig;
};

TEST(GirderGadgetTest, TheStepsTurnThroughBothLengthsAndWrapEitherWay)
{
    GirderRig girder;
    ASSERT_EQ(girder.Block().state, GirderGadget::kState_Targeting);
    girder.rig.target->target = {0.0f, 500.0f};
    struct Step
    {
        int32_t step;
        float degrees;
        float halfLength;
        int32_t type;
    };
    // Holding the left key with no repeat wait steps once a frame, 1 → 8 and round to 1.
    const Step steps[] = {{2, 90.0f, 60.0f, 0},  {3, 135.0f, 60.0f, 0}, {4, 180.0f, 60.0f, 0}, {5, 45.0f, 30.0f, 1},
                          {6, 90.0f, 30.0f, 1},  {7, 135.0f, 30.0f, 1}, {8, 180.0f, 30.0f, 1}, {1, 45.0f, 60.0f, 0}};
    girder.Press("GirderRotateLeft");
    float time = kStep;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.step);
        girder.rig.Frame(time += kStep);
        ASSERT_EQ(girder.Block().state, GirderGadget::kState_Targeting);
        EXPECT_EQ(girder.Block().step, s.step);
        EXPECT_NEAR(girder.Block().angleDegrees, s.degrees, 1e-4f);
        EXPECT_EQ(girder.Block().halfLength, s.halfLength);
        EXPECT_EQ(girder.Block().girderType, s.type);
    }
    // Released, the right key at step 1 wraps to the last step.
    girder.Press("GirderRotateLeft", InputChannelBits::kEvent_Released);
    // This frame lets the release take effect before the other key goes down, so the two are not
    // held in the same step.
    girder.rig.Frame(time += kStep);
    girder.Press("GirderRotateRight");
    girder.rig.Frame(time += kStep);
    EXPECT_EQ(girder.Block().step, 8);
    EXPECT_EQ(girder.Block().rotateSoundPending, 1);
}

TEST(GirderGadgetTest, AHeldKeyRepeatsAfterItsCooldownAndAReleaseAllowsAStepAtOnce)
{
    GirderRig girder(Keys({{"RotationHeldCooldown", "0.05"}}));
    girder.rig.target->target = {0.0f, 500.0f};
    girder.Press("GirderRotateLeft");
    // One entry per frame, so a run of equal numbers is the frame of the step and the frames of
    // waiting after it: 1 + 3 = 4.
    std::vector<int32_t> seen;
    float time = kStep;
    for (int i = 0; i < 8; ++i)
    {
        girder.rig.Frame(time += kStep);
        seen.push_back(girder.Block().step);
    }
    // A step, then the 0.05 s wait worn down a frame at a time (three frames), then the next.
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 2, 2, 2, 3, 3, 3, 3}));
    girder.Press("GirderRotateLeft", InputChannelBits::kEvent_Released);
    girder.rig.Frame(time += kStep);
    girder.Press("GirderRotateLeft");
    girder.rig.Frame(time += kStep);
    EXPECT_EQ(girder.Block().step, 4);
}

TEST(GirderGadgetTest, ASpotIsAllowedInsideTheWorldAboveTheWaterAndClearOfLandAndBodies)
{
    const float water = -900.0f;
    struct Case
    {
        const char* name;
        XVector2f target; // world; the girder lies flat (step 4 of 4), 120 long and 16 thick
        bool body;
        bool allowed;
    };
    // The edges differ. A bottom exactly on the water line passes (-892 - 8 = -900), while an end
    // exactly on the world's bound does not (1940 + 60 = 2000), nor does a top at 992 + 8 = 1000.
    // At the floor one unit decides: a bottom at -99 is clear and one at -100 is not.
    const Case cases[] = {
        {"in the open air", {0.0f, 500.0f}, false, true},
        {"its bottom exactly on the water line", {0.0f, water + 8.0f}, false, true},
        {"its bottom below the water line", {0.0f, water + 7.0f}, false, false},
        {"its right end exactly on the world's bound", {2000.0f - 60.0f, 500.0f}, false, false},
        {"its right end inside the bound", {2000.0f - 61.0f, 500.0f}, false, true},
        {"its top exactly on the world's top", {0.0f, 1000.0f - 8.0f}, false, false},
        {"sunk into the floor", {-800.0f, -100.0f}, false, false},
        {"resting a pixel above the floor", {-800.0f, -91.0f}, false, true},
        {"its bottom row on the floor's top", {-800.0f, -92.0f}, false, false},
        {"inside the cave between floor and roof", {800.0f, -80.0f}, false, true},
        {"through the pillar", {1000.0f, -50.0f}, false, false},
        {"over a body", {0.0f, 500.0f}, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The class is registered before a body is made and taken out after the inner block, when
        // the body and the rig are gone.
        Huxmo::GetInstance()->RegisterCreatableClass(MeleeBody::GetStaticClass());
        {
            GirderRig girder;
            // The water and the body take heights downwards while the target's run upwards, so the
            // sign is turned for both.
            FixtureLand::Scene::SetWater(-water);
            HuxPtr<MeleeBody> body;
            if (c.body)
                body = MeleeTesting::MakeBody(girder.rig.round.harness, 14, {c.target.x + 20.0f, -c.target.y});
            girder.rig.target->target = c.target;
            // From step 1 the right key wraps, then counts down: 8, 7, 6, 5 and 4 in five frames.
            // Step 4 is 180 degrees at the long length, the flat girder that the cases are worked
            // out for.
            girder.Press("GirderRotateRight");
            float time = kStep;
            for (int i = 0; i < 5; ++i)
                girder.rig.Frame(time += kStep);
            ASSERT_EQ(girder.Block().step, 4);
            EXPECT_EQ(girder.rig.gadget->GetPlacementValid(), c.allowed);
        }
        Huxmo::GetInstance()->UnregisterCreatableClass(MeleeBody::GetStaticClass());
    }
}

TEST(GirderGadgetTest, TheTypeNamesAndAnglesBelowOneAreReadSafely)
{
    struct Case
    {
        const char* type;
        const char* angles;
        int32_t girderType;
        int32_t readAngles;
    };
    // Angles of 0 and -3 are both read as 1, which leaves two steps, one for each length. Normal
    // 0, Wide 2 and Huge 4 leave a number between them; for Normal that number, 1, is the short
    // length.
    for (const Case& c : {Case{"\"Normal\"", "4", 0, 4}, Case{"\"Wide\"", "4", 2, 4}, Case{"\"Huge\"", "4", 4, 4},
                          Case{"\"Normal\"", "0", 0, 1}, Case{"\"Wide\"", "-3", 2, 1}})
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.angles);
        GirderRig girder(Keys({{"Type", c.type}, {"Angles", c.angles}}));
        EXPECT_EQ(girder.Block().angles, c.readAngles);
        EXPECT_EQ(girder.Block().steps, 2 * c.readAngles);
        girder.rig.target->target = {0.0f, 500.0f};
        girder.rig.Frame(2 * kStep);
        EXPECT_EQ(girder.Block().girderType, c.girderType);
        // Four angles give 180 / 4 = 45 degrees a step; a count of 0 taken as it stands would
        // divide by zero.
        EXPECT_TRUE(std::isfinite(girder.Block().angleDegrees));
    }
}

TEST(GirderGadgetTest, ATurnEndingOrTheTargetingCancelledEndsTheUseWithoutAGirder)
{
    // Two ways out: the target helper reports a cancel, or the turn's end is signalled to the
    // gadget. Either way a single frame must reach the done state.
    for (const bool cancel : {false, true})
    {
        SCOPED_TRACE(cancel);
        GirderRig girder;
        girder.rig.target->target = {0.0f, 500.0f};
        if (cancel)
            girder.rig.target->cancelled = true;
        else
            girder.rig.gadget->OnTurnEndSignalled();
        girder.rig.Frame(2 * kStep);
        EXPECT_EQ(girder.Block().state, GirderGadget::kState_Done);
        EXPECT_FALSE(girder.rig.gadget->IsPlaced());
    }
}
// The world's destruction manager started as the first world updates start it, over a scene
// script holding only the occluder pass it asks for and theme textures found by any name: the
// girders the gadget adds and places are the manager's own records.
XTextureMap* AnyTexture(const char*)
{
    // Each call makes a new texture, whatever the name. Detach gives up the local pointer's
    // reference, so the texture is not released on return and the reference passes to the caller.
    HuxPtr<XTextureMap> map = XSMakeByRecord<XTextureMap>();
    return map.Detach();
}

struct LiveDestruction
{
    LiveDestruction()
    {
        // A renderer is made only if none exists; the member then holds it and the destructor lets
        // it go. With one already running the member stays null, and that renderer loses no more
        // than its scene script at the end.
        if (XMetalRenderManager::GetInstance() == nullptr)
        {
            HuxRegisterClasses();
            IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XMetalRenderManager);
            EXPECT_NE(made, nullptr);
            renderer = static_cast<XMetalRenderManager*>(static_cast<IXTypedObject*>(made));
        }
        script = HuxPtr<SceneScript>(new SceneScript(640, 480));
        auto* pass = new ScenePass;
        pass->GetName() = WS_DestructionManager::kOccluderPassName;
        script->AddPass(pass);
        XMetalRenderManager::GetInstance()->SetSceneScript(script.Get());
        WS_DestructionManager::SetTextureLookup(&AnyTexture);
        // An earlier test may have left the manager running, so it is shut down to let Update
        // start from nothing. The script and the texture lookup have to be set before this, as the
        // start asks for the pass and the theme textures are found through the lookup.
        Manager().Shutdown();
        EXPECT_TRUE(Manager().Update());
        Manager().CreateDamageGeometry(nullptr);
        Manager().LoadThemeTextures();
    }
    ~LiveDestruction()
    {
        // The manager goes first, while the script and the lookup it was started with are still in
        // place. The renderer is told to drop the script before the script is released, and is
        // itself released last.
        Manager().Shutdown();
        WS_DestructionManager::SetTextureLookup(nullptr);
        XMetalRenderManager::GetInstance()->SetSceneScript(nullptr);
        script.Reset();
        renderer.Reset();
    }
    // A copy's destructor would shut down the one shared manager while the first object still
    // relies on it.
    LiveDestruction(const LiveDestruction&) = delete;
    LiveDestruction& operator=(const LiveDestruction&) = delete;

    static WS_DestructionManager& Manager() { return WS_System::GetInstance()->GetDestructionManager(); }
    // Girders come in the order they were added, oldest first, and tests read them by index. The
    // pointers are to the manager's own records and hold only as long as it keeps them.
    static std::vector<const WS_GirderRecord*> Records()
    {
        std::vector<const WS_GirderRecord*> records;
        for (const WS_GirderRecord* at = Manager().GetGirderHead(); at != nullptr; at = at->next)
            records.push_back(at);
        return records;
    }
    // Previews stand in the same list, so the state has to be looked at; the length of the list
    // would count them too.
    static uint32_t Placed()
    {
        uint32_t n = 0;
        for (const WS_GirderRecord* record : Records())
            n += record->girder.state == WS_GirderData::kPlaced ? 1u : 0u;
        return n;
    }
    // A girder placed as a peer's arrives: added, then made the placed one.
    static void PlaceOne(float x, float y)
    {
        WS_GirderData data;
        data.x = x;
        data.y = y;
        data.halfLength = 20.0f;
        data.halfWidth = 4.0f;
        data.state = WS_GirderData::kPreview;
        // The data stay marked as a preview in both calls; it is UpdateGirder that turns the
        // newest record into a placed one.
        ASSERT_NE(Manager().AddGirder(data, 1.0f), nullptr);
        ASSERT_TRUE(Manager().UpdateGirder(data, 1.0f));
    }

    HuxPtr<XMetalRenderManager> renderer;
    HuxPtr<SceneScript> script;
};

// Targeting at the point for a few control steps with no render frame, then fire held.
void AimAndFire(GirderRig& girder, float x, float y)
{
    girder.rig.Choose(x, y);
    float time = kStep;
    for (int i = 0; i < 3; ++i)
        girder.rig.Frame(time += kStep);
    // The bit goes up for the fourth step alone; the three before it are for the aim and the test
    // of the spot. Callers check IsPlaced straight after.
    girder.rig.control.SetStatus(0, true);
    girder.rig.Frame(time += kStep);
}

TEST(GirderGadgetPlacingTest, WithNoRenderFrameThePreviewIsMadeAndPlacedFromTheLogicState)
{
    LiveDestruction destruction;
    GirderRig girder;
    girder.rig.target->target = {100.0f, 500.0f};
    girder.Press("GirderRotateLeft");
    girder.rig.Frame(2 * kStep);
    // With no cooldown a key still held would turn the girder again in each step of AimAndFire,
    // away from the 90 degrees of step 2.
    girder.Press("GirderRotateLeft", InputChannelBits::kEvent_Released);
    ASSERT_EQ(girder.Block().step, 2);
    ASSERT_EQ(LiveDestruction::Records().size(), 1u) << "the control step makes the preview";
    EXPECT_EQ(LiveDestruction::Records()[0]->girder.state, WS_GirderData::kPreview);

    AimAndFire(girder, 100.0f, 500.0f);
    ASSERT_TRUE(girder.rig.gadget->IsPlaced());
    const std::vector<const WS_GirderRecord*> records = LiveDestruction::Records();
    // Still one record: the preview itself becomes the placed girder, and no second one is added.
    ASSERT_EQ(records.size(), 1u);
    const WS_GirderData& placed = records[0]->girder;
    EXPECT_EQ(placed.state, WS_GirderData::kPlaced);
    EXPECT_EQ(placed.x, 100.0f);
    EXPECT_EQ(placed.y, 500.0f);
    EXPECT_NEAR(placed.angleDegrees, 90.0f, 1e-4f);
    EXPECT_EQ(placed.halfLength, 60.0f);
    EXPECT_EQ(placed.halfWidth, 8.0f);
    EXPECT_EQ(placed.type, 0);
    EXPECT_EQ(std::vector<float>(placed.tint, placed.tint + 4), (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST(GirderGadgetPlacingTest, FiftyPlacedGirdersRefuseTheNextAndFortyNineAllowIt)
{
    for (const uint32_t before : {49u, 50u})
    {
        SCOPED_TRACE(before);
        LiveDestruction destruction;
        // The match's start clears the world's girders: these are placed after it.
        GirderRig girder;
        // The girders stand 70 apart with a half length of 20, so 30 stays free between
        // neighbours, and the fiftieth is at -1900 + 49 x 70 = 1530. At height 900 they are far
        // from the target at 500, which leaves their number as the reason for a refusal.
        for (uint32_t i = 0; i < before; ++i)
            LiveDestruction::PlaceOne(-1900.0f + 70.0f * float(i % 50), 900.0f);
        AimAndFire(girder, 0.0f, 500.0f);
        const bool allowed = before < GirderGadget::kMaxGirders;
        EXPECT_EQ(girder.rig.gadget->GetPlacementValid(), allowed);
        EXPECT_EQ(girder.rig.gadget->IsPlaced(), allowed);
        EXPECT_EQ(LiveDestruction::Placed(), allowed ? before + 1 : before);
    }
}

TEST(GirderGadgetPlacingTest, ARecordAddedAfterThePreviewIsNotPlacedInItsStead)
{
    LiveDestruction destruction;
    GirderRig girder;
    girder.rig.target->target = {100.0f, 500.0f};
    girder.rig.Frame(2 * kStep);
    ASSERT_EQ(LiveDestruction::Records().size(), 1u);
    // A newer record, as another preview would be: the manager places its newest.
    WS_GirderData other;
    other.x = -500.0f;
    other.y = 700.0f;
    other.halfLength = 20.0f;
    other.halfWidth = 4.0f;
    other.state = WS_GirderData::kPreview;
    // The gadget's own preview is now the older of two, so placing by the manager's rule alone
    // would take the wrong record.
    ASSERT_NE(LiveDestruction::Manager().AddGirder(other, 1.0f), nullptr);

    AimAndFire(girder, 100.0f, 500.0f);
    ASSERT_TRUE(girder.rig.gadget->IsPlaced());
    uint32_t placed = 0;
    // Exactly one record may be placed, and it must lie at the target. One that is not placed must
    // be the foreign one at -500, so a stale preview of the gadget's own would fail here too.
    for (const WS_GirderRecord* record : LiveDestruction::Records())
        if (record->girder.state == WS_GirderData::kPlaced)
        {
            ++placed;
            EXPECT_EQ(record->girder.x, 100.0f);
            EXPECT_EQ(record->girder.y, 500.0f);
        }
        else
            EXPECT_EQ(record->girder.x, -500.0f) << "the other record stays as it was";
    EXPECT_EQ(placed, 1u);
}
TEST(GirderGadgetPlacingTest, ASaveWhileTargetingLoadedIntoAFreshWorldAndPlacedAddsOneGirder)
{
    const XVector2f earlier[2] = {{-1000.0f, 800.0f}, {1200.0f, 700.0f}};
    // Declared outside the block, as the bytes are what is carried from the first world into the
    // second.
    std::vector<uint8_t> bytes;
    {
        LiveDestruction destruction;
        GirderRig girder;
        for (const XVector2f& at : earlier)
            LiveDestruction::PlaceOne(at.x, at.y);
        girder.rig.target->target = {100.0f, 500.0f};
        girder.Press("GirderRotateLeft");
        girder.rig.Frame(2 * kStep);
        girder.Press("GirderRotateLeft", InputChannelBits::kEvent_Released);
        girder.rig.Frame(3 * kStep);
        ASSERT_EQ(girder.Block().state, GirderGadget::kState_Targeting);
        ASSERT_EQ(LiveDestruction::Records().size(), 3u);
        bytes.resize(girder.rig.gadget->GetSnapshotSize(0));
        ASSERT_EQ(girder.rig.gadget->SaveSnapshot(bytes.data()), bytes.size());
    }
    LiveDestruction destruction;
    GirderRig girder;
    // The world loaded afresh: its manager holds the saved placed girders and no preview.
    LiveDestruction::Manager().Shutdown();
    ASSERT_TRUE(LiveDestruction::Manager().Update());
    LiveDestruction::Manager().CreateDamageGeometry(nullptr);
    LiveDestruction::Manager().LoadThemeTextures();
    for (const XVector2f& at : earlier)
        LiveDestruction::PlaceOne(at.x, at.y);
    // Copies of the data rather than pointers, since the records themselves are what a wrong
    // placing would change.
    std::vector<WS_GirderData> before;
    for (const WS_GirderRecord* record : LiveDestruction::Records())
        before.push_back(record->girder);
    ASSERT_EQ(girder.rig.gadget->LoadSnapshot(bytes.data()), bytes.size());
    girder.rig.gadget->PostSnapshotLoad();
    // No key was pressed in this world, where a new girder starts at step 1, so the 2 comes from
    // the bytes.
    ASSERT_EQ(girder.Block().step, 2);

    AimAndFire(girder, 100.0f, 500.0f);
    ASSERT_TRUE(girder.rig.gadget->IsPlaced());
    const std::vector<const WS_GirderRecord*> records = LiveDestruction::Records();
    // After the load the newest record was an earlier placed girder. Had the gadget relied on the
    // preview it had when saved, placing could have altered that girder and left two records;
    // three show that it added its own.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(LiveDestruction::Placed(), 3u);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(std::memcmp(&records[i]->girder, &before[i], sizeof(WS_GirderData)), 0) << "placed girder " << i;
    EXPECT_EQ(records[2]->girder.x, 100.0f);
    EXPECT_EQ(records[2]->girder.y, 500.0f);
    EXPECT_NEAR(records[2]->girder.angleDegrees, 90.0f, 1e-4f);
}
// The girder with the game's own target helper, its input through the gadget node: a confirm the
// placement refuses is the helper's refusal, which the girder answers with the reject sound.
struct HelperGirderRig
{
    // Static, because it runs in the constructor's initialiser list, before the members exist.
    static MatchHarness::HarnessOptions RealHelper()
    {
        MatchHarness::HarnessOptions options = CreatureTesting::Plain();
        options.realTargetHelper = true;
        options.hud = true;
        return options;
    }
    HelperGirderRig() : round(RealHelper())
    {
        // The action table outlives the rig, so names that an earlier test has registered are
        // passed over.
        for (const char* name : TargetHelper::kActionNames)
            if (FindInputAction(name) < 0)
                UserMan::RegisterAction(name, true, true);
        for (const char* name : {"GirderRotateLeft", "GirderRotateRight"})
            if (FindInputAction(name) < 0)
                UserMan::RegisterAction(name, true, true);
        // Left, top, right, bottom, with heights upwards; the camera gets the same rectangle as
        // its lowest and highest corners.
        WS_System::GetInstance()->SetWorldBounds({-2000.0f, 1000.0f, 2000.0f, -1000.0f}, 0.0f);
        BaseTurnStats::SetWaterLevel(false, -900.0f);
        camera = round.harness.Attach<CameraMan>(CLSID_CameraMan);
        camera->SetBounds({-2000.0f, -1000.0f}, {2000.0f, 1000.0f});
        activities = round.harness.Attach<ActivityMan>(CLSID_ActivityMan);
        helper = round.harness.Attach<TargetHelper>(CLSID_TargetHelper);
        tuning = Definition("");
        helper->SetUp(tuning.Get(), {0.0f, 0.0f});
        gadget = round.harness.Attach<GirderGadget>(CLSID_GirderGadget);
        gadget->Pause();
        // The gadget gets its helper before SetUp and Equip, so that the targeting goes to this
        // one from the start.
        gadget->SetTargetHelper(helper.Get());
        definition = Numbered(Definition(Keys()));
        gadget->SetUp(GetEquipIndex("Girder"), definition.Get());
        control = GadgetRound::Standing();
        control.SetStatus(0, true);
        gadget->Equip(&control);
    }
    void Send(int32_t kind, const char* action, float value)
    {
        LogicalGuiInput::DeliverToNode(kNode_Gadget, kind, action != nullptr ? FindInputAction(action) : -1, value);
    }
    void Frame()
    {
        control.requests = 0;
        control.time = float(++frame) / 60.0f;
        gadget->UpdateControl(control);
        gadget->Update(control.time);
        // The clear comes after both updates, so that input sent before the frame is still there
        // for them.
        Send(InputChannelBits::kEvent_Clear, nullptr, 0.0f);
    }
    void PointAt(float x, float y)
    {
        Send(InputChannelBits::kEvent_Value, "MouseMoved", 1.0f);
        Send(InputChannelBits::kEvent_Value, "TargetWorldX", x);
        Send(InputChannelBits::kEvent_Value, "TargetWorldY", y);
        Frame();
    }
    // The press and the release get a frame each, so a second Confirm is a new press and not the
    // first one still held.
    void Confirm()
    {
        Send(InputChannelBits::kEvent_PressedPositive, "TargetSelect", 1.0f);
        Frame();
        Send(InputChannelBits::kEvent_Released, "TargetSelect", 0.0f);
        Frame();
    }

    // Declared before round, so that the record is in place from the making of the round until it
    // is gone.
    SoundKit::SoundRecord sounds;
    GadgetRound round;
    HuxPtr<CameraMan> camera;
    HuxPtr<ActivityMan> activities;
    HuxPtr<TargetHelper> helper;
    HuxPtr<HuxScript::Datum> tuning;
    HuxPtr<GirderGadget> gadget;
    HuxPtr<HuxScript::Datum> definition;
    ControlState control;
    int frame = 0;
};

TEST(GirderGadgetPlacingTest, AConfirmTheFiftiethRefusesPlaysTheRejectSoundAndTheTargetingGoesOn)
{
    LiveDestruction destruction;
    HelperGirderRig girder;
    for (uint32_t i = 0; i < GirderGadget::kMaxGirders; ++i)
        LiveDestruction::PlaceOne(-1900.0f + 70.0f * float(i), 900.0f);
    girder.Frame();
    girder.Frame();
    girder.PointAt(0.0f, 500.0f);
    ASSERT_EQ(girder.gadget->GetGirderBlock().state, GirderGadget::kState_Targeting);
    // The spot test allows this same point in the open air, so here it is the number of girders
    // that refuses it.
    ASSERT_FALSE(girder.gadget->GetPlacementValid());
    girder.Confirm();
    EXPECT_EQ(girder.sounds.Named(GirderGadget::kRejectSound).size(), 1u);
    EXPECT_FALSE(girder.gadget->IsPlaced());
    // A refused confirm does not use up the gadget: it stays in targeting, the count stays at the
    // limit, and the player can try again.
    EXPECT_EQ(girder.gadget->GetGirderBlock().state, GirderGadget::kState_Targeting);
    EXPECT_EQ(LiveDestruction::Placed(), GirderGadget::kMaxGirders);
    girder.Confirm();
    EXPECT_EQ(girder.sounds.Named(GirderGadget::kRejectSound).size(), 2u) << "once for each press";
}
} // namespace
