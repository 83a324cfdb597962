// Which handlers listen on which input node travels in no snapshot: a save loaded into a world
// built afresh (or over one that listened elsewhere) must hear the next input exactly as the
// saved world does. Each case readies the saved world, saves it, then sends one event; the loaded
// world gets the same event, and both worlds' snapshots, before and after a frame, are equal.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../Creature/InputKit.h"
#include "../Creature/SkurlTestKit.h"
#include "../Gadgets/GadgetFixture.h"
#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Equip/LegacyWeaponData.h"
#include "Skurls/Equip/LegacyWeapons.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/Trackable.h"

using namespace SkurlTestKit;

namespace
{
constexpr const char* kGadget =
    "AimAngleHelper = { Style = \"Press\"; Speed = 2; Wedges = { W = { Min = 0; Max = 180; "
    "Anim = \"Aim\"; } } } FuseTimeHelper = { a = 1; b = 2; c = 3; } "
    "FuseType = \"%s ticks\";";

// A world as a fresh process builds one: the registries empty, the equipment's definition in
// before the gadget manager loads its aim helpers from it, one creature of team 0.
struct World
{
    World() : w((Fresh(), false), "", false)
    {
        InputKit::RegisterActions();
        LoadEquipDefinitions(); // held as the boot holds one: the gadget manager's load nests
        equip = GetEquipIndex("Grenade");
        SetEquipDefinition(equip, GadgetTesting::Definition(kGadget).Get());
        legacy = w.world.round.harness.Attach<LegacyWeaponData>(CLSID_LegacyWeaponData);
        gadgets = w.world.round.harness.Attach<GadgetMan>(CLSID_GadgetMan);
        creature = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
        w.world.round.harness.teamLogic.SetAmmo(0, equip, 3);
        AllowWeaponChange();
    }
    ~World()
    {
        SetEquipDefinition(equip, nullptr);
        UnloadEquipDefinitions();
        ClearInputActions();
    }
    static void Fresh()
    {
        Trackable::ResetRegistry();
        DefinitionRegistry::Reset();
    }
    void Select()
    {
        ControlState control = GadgetTesting::GadgetRound::Standing();
        ASSERT_TRUE(gadgets->SelectEquip(int32_t(equip), &control));
    }
    // Skip-go as its own row gives it, from the round's stock.
    void SelectSkip()
    {
        const uint32_t skip = GetEquipIndex("SkipGo");
        w.world.round.harness.teamLogic.SetAmmo(0, skip, 3);
        ControlState control = GadgetTesting::GadgetRound::Standing();
        ASSERT_TRUE(gadgets->SelectEquip(int32_t(skip), &control));
    }
    // The rope, as its own row gives it, from the round's stock.
    void SelectRope()
    {
        const uint32_t rope = GetEquipIndex("NinjaRope");
        w.world.round.harness.teamLogic.SetAmmo(0, rope, 3);
        ControlState control = GadgetTesting::GadgetRound::Standing();
        ASSERT_TRUE(gadgets->SelectEquip(int32_t(rope), &control));
    }
    // A row with its own input handler, from the round's stock, its actions known to the table.
    void SelectRow(const char* row, const char* action)
    {
        if (FindInputAction(action) < 0)
            UserMan::RegisterAction(action, true, true);
        const uint32_t index = GetEquipIndex(row);
        w.world.round.harness.teamLogic.SetAmmo(0, index, 3);
        ControlState control = GadgetTesting::GadgetRound::Standing();
        ASSERT_TRUE(gadgets->SelectEquip(int32_t(index), &control));
    }
    void PutAway()
    {
        ControlState control = GadgetTesting::GadgetRound::Standing();
        gadgets->GetCurrentGadget()->Unequip(&control);
    }
    static uint32_t Hash()
    {
        GameSnapshot snapshot;
        EXPECT_EQ(snapshot.Save(kSnapshot_ReplayFileCheck), S_OK);
        return snapshot.GetHash();
    }

    CreatureWorld w;
    uint32_t equip = 0;
    HuxPtr<LegacyWeaponData> legacy;
    HuxPtr<GadgetMan> gadgets;
    HuxPtr<Skurl> creature;
};

struct Case
{
    const char* what;
    std::function<void(World&)> saved;  // readies the world that saves
    std::function<void(World&)> loaded; // readies the world loaded into, before the load
    uint32_t node;
    const char* action;
    bool heard; // whether the saved world's state changes by the event
};

void Nothing(World&) {}

// The round's weapon keys, with their group actions known to the input table.
void Keys(World&)
{
    UserMan::RegisterAction("Weapon2", true, true);
    ASSERT_NE(LegacyWeapons::Get(), nullptr);
}

// The target cursor's actions known to the input table, and a choice begun.
void TargetKeys(World&)
{
    for (const char* name : TargetHelper::kActionNames)
        if (FindInputAction(name) < 0)
            UserMan::RegisterAction(name, true, true);
}
void Choosing(World& w)
{
    TargetKeys(w);
    w.gadgets->GetTargetHelper()->TargetHelper::StartTargeting(nullptr, false, false, -1);
}

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"aiming, into a fresh world", [](World& w) { w.Select(); }, Nothing, kNode_Gadget, "SkurlUp", true},
        {"the weapon keys, over a world where they did not listen", Keys,
         [](World& w)
         {
             Keys(w);
             LogicalGuiInput::RemoveHandlerFromNode(LegacyWeapons::kInputNode, "LegacyWeapons", 0);
         },
         LegacyWeapons::kInputNode, "Weapon2", true},
        {"a fuse choice, into a fresh world", [](World& w) { w.Select(); }, Nothing, kNode_Gadget, "FuseNext",
         true},
        {"the current creature, into a fresh world", [](World& w) { w.creature->SetIsCurrent(true); },
         Nothing, kNode_Skurl, "SkurlRight", true},
        {"no current creature, over a world where it listened", Nothing,
         [](World& w) { w.creature->SetIsCurrent(true); }, kNode_Skurl, "SkurlRight", false},
        {"a selection, into a fresh world", [](World& w) { w.gadgets->GetSelectHelper()->Begin(0, 0); },
         Nothing, kNode_Gadget, "SkurlFireWeapon", true},
        {"no selection, over a world choosing", Nothing,
         [](World& w) { w.gadgets->GetSelectHelper()->Begin(0, 0); }, kNode_Gadget, "SkurlFireWeapon", false},
        {"skip-go equipped, into a fresh world", [](World& w) { w.SelectSkip(); }, Nothing, kNode_Gadget,
         "SkurlFireWeapon", true},
        {"the girder equipped, into a fresh world", [](World& w) { w.SelectRow("Girder", "GirderRotateLeft"); },
         [](World&)
         {
             if (FindInputAction("GirderRotateLeft") < 0)
                 UserMan::RegisterAction("GirderRotateLeft", true, true);
         },
         kNode_Gadget, "GirderRotateLeft", true},
        {"the meteor rain equipped, into a fresh world", [](World& w) { w.SelectRow("Devezoruva", "SkurlFireWeapon"); },
         Nothing, kNode_Gadget, "SkurlFireWeapon", true},
        {"put away, over a world aiming",
         [](World& w)
         {
             w.Select();
             w.PutAway();
         },
         [](World& w) { w.Select(); }, kNode_Gadget, "SkurlUp", false},
        {"the rope equipped, into a fresh world", [](World& w) { w.SelectRope(); }, Nothing, kNode_Gadget,
         "SkurlDown", true},
        {"the rope put away, over a world on the rope",
         [](World& w)
         {
             w.SelectRope();
             w.PutAway();
         },
         [](World& w) { w.SelectRope(); }, kNode_Gadget, "SkurlDown", false},
        {"a target choice, into a fresh world", Choosing, TargetKeys, kNode_Gadget, "TargetRight", true},
        {"a choice ended, over a world choosing",
         [](World& w)
         {
             Choosing(w);
             w.gadgets->GetTargetHelper()->TargetHelper::EndTargeting();
         },
         Choosing, kNode_Gadget, "TargetRight", false},
    };
    return cases;
}

struct Trace
{
    uint32_t heard = 0;
    uint32_t afterFrame = 0;
};

Trace Hear(World& world, const Case& c)
{
    Trace trace;
    InputKit::Send(c.node, 14, c.action, 1.0f);
    trace.heard = World::Hash();
    world.w.Frame();
    trace.afterFrame = World::Hash();
    return trace;
}
} // namespace

TEST(LoadedListenersTest, ALoadedWorldHearsTheNextInputAsTheSavedWorldDoes)
{
    for (const Case& c : Cases())
    {
        GameSnapshot save;
        Trace first;
        {
            World world;
            c.saved(world);
            ASSERT_EQ(save.Save(kSnapshot_ReplayFileCheck), S_OK) << c.what;
            first = Hear(world, c);
            EXPECT_EQ(first.heard != save.GetHash(), c.heard)
                << c.what << ": the event reaches the saved world";
        }
        World world;
        c.loaded(world);
        ASSERT_EQ(save.Restore(), S_OK) << c.what;
        EXPECT_EQ(World::Hash(), save.GetHash()) << c.what;
        // The fuse choice's message format is the one of the gadget in use, or what the world held.
        const BaseGadget* gadget = world.gadgets->GetCurrentGadget();
        if (gadget != nullptr && gadget->IsInUse() && gadget->GetEquipIndex() == world.equip)
        {
            EXPECT_STREQ(static_cast<const char*>(world.gadgets->GetFuseHelper()->GetDisplayFormat()),
                         "%s ticks")
                << c.what;
        }
        const Trace second = Hear(world, c);
        EXPECT_EQ(second.heard, first.heard) << c.what << ": the event";
        EXPECT_EQ(second.afterFrame, first.afterFrame) << c.what << ": the next frame";
    }
}
