// The shipped vehicles against their meshes: every vehicle type's definition, read from the
// shipped scripts with the defaults merged in, names five stage meshes the In-Game bundle holds;
// every particle row that plays an effect names a locator, and every locator a row names is
// found in every stage's mesh as the game finds it; every animation key names a clip of the
// stages a vehicle animates in, and every clip drives its mesh. The meshes themselves are made
// beside the In-Game bundle's test (VehicleMeshData).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "BootDataKit.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Main/Code/Game/Src/Skurls/Schemes/SchemeTestKit.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Render/NodePath.h"
#include "Skurls/Vehicle/VehicleDefinitions.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "VehicleMeshData.h"
#include "XBase/Huxmo.h"
#include "XSAnim/IXAnimClipLibrary.h"
#include "XSAnim/XAnimInstance.h"
#include "XS/nodes/XGroup.h"
#include "XS/transforms/XTransform.h"
#include "Xrm/meshes/XMeshDescriptor.h"

namespace
{
constexpr const char* kBundle = "DataIOS/Bundles/In-Game.bdl";

// A failed read and a null text both come back as the empty string, so callers can build a
// std::string from the result or hand it to EXPECT_STREQ without a null check.
const char* Text(const HuxScript::Datum* datum, const char* key)
{
    const char* text = nullptr;
    return SUCCEEDED(HuxScript::AsText(datum, key, &text)) && text != nullptr ? text : "";
}

// Each test walks from a type's definition to its stage mesh names, and from a name through Mesh
// to the descriptor SetUp read. The definitions and the bundle are loaded afresh for every test,
// since gtest builds a new fixture each time.
class ShippedVehicleMeshes : public ::testing::Test
{
protected:
    // The order matters: the scripts are mounted before the definitions are loaded from them, and
    // the definitions are released first so that the load starts from nothing an earlier test
    // left.
    void SetUp() override
    {
        BootData::StartClasses();
        mount = std::make_unique<SchemeTestKit::ScriptsMount>(SchemeTestKit::BundleScripts());
        ReleaseVehicleDefinitions();
        LoadVehicleDefinitions();
        HuxPtr<IXGraphSet> set = BootData::ReadShippedBundle(kBundle);
        // A fatal failure here makes gtest skip the test body but still run TearDown.
        ASSERT_TRUE(set);
        // Graphs that are not mesh descriptors are passed over. Should two meshes share a name,
        // the later one replaces the earlier.
        for (uint32_t i = 0; i < set->GetGraphCount(); ++i)
            if (HuxPtr<XMeshDescriptor> mesh = BootData::GraphOf<XMeshDescriptor>(set, i))
                meshes[mesh->GetName()] = mesh;
    }
    // Undoes SetUp backwards: the definitions and their registry go before the mount they were
    // read through.
    void TearDown() override
    {
        ReleaseVehicleDefinitions();
        DefinitionRegistry::Shutdown();
        mount.reset();
    }

    // Gives a borrowed pointer that the map keeps alive, or null for an unknown name. It uses find
    // because operator[] would add an empty entry for each miss.
    XMeshDescriptor* Mesh(const std::string& name)
    {
        const auto found = meshes.find(name);
        return found != meshes.end() ? found->second.Get() : nullptr;
    }
    // Dereferences the mesh unchecked, so the tests assert Mesh's result before they call this.
    static XContainer* Root(XMeshDescriptor* mesh) { return XContainer::FromSerializable(mesh->GetGraphRootNode()); }

    // The stage meshes the definition names, in stage order.
    static std::vector<std::string> StageMeshes(const HuxScript::Datum* definition)
    {
        std::vector<std::string> names;
        const HuxScript::Datum* stages = definition->Find("VehicleMeshes");
        // A stage without a mesh name still adds an empty string, so an index in the list stays
        // the stage's number. A definition without the block gives an empty list.
        for (uint32_t i = 0; stages != nullptr && i < stages->GetChildCount(); ++i)
            names.push_back(Text(stages->GetChild(i), "Mesh"));
        return names;
    }

    // Every particle row: the sixteen events and each stage's list.
    static std::vector<const HuxScript::Datum*> ParticleRows(const HuxScript::Datum* definition)
    {
        // The rows are borrowed from the definition, so they must not be used once the definitions
        // are released. Either block may be missing and then adds nothing.
        std::vector<const HuxScript::Datum*> rows;
        if (const HuxScript::Datum* events = definition->Find("Particles"))
            for (uint32_t i = 0; i < events->GetChildCount(); ++i)
                rows.push_back(events->GetChild(i));
        if (const HuxScript::Datum* stages = definition->Find("VehicleMeshes"))
            for (uint32_t s = 0; s < stages->GetChildCount(); ++s)
                if (const HuxScript::Datum* list = stages->GetChild(s)->Find("ParticleList"))
                    for (uint32_t i = 0; i < list->GetChildCount(); ++i)
                        rows.push_back(list->GetChild(i));
        return rows;
    }

    std::unique_ptr<SchemeTestKit::ScriptsMount> mount;
    // Keyed by mesh name. The references keep the meshes alive after SetUp's graph set has gone
    // out of scope.
    std::map<std::string, HuxPtr<XMeshDescriptor>> meshes;
};
} // namespace

TEST_F(ShippedVehicleMeshes, EveryTypeNamesFiveStageMeshesTheBundleHolds)
{
    // Type 0 is left out. A failing ASSERT inside the loop ends the whole test, so later types go
    // unchecked, while an EXPECT lets the loop go on.
    for (uint32_t type = 1; type < kVehicleTypeCount; ++type)
    {
        SCOPED_TRACE(GetVehicleTypeName(type));
        const HuxScript::Datum* definition = GetVehicleDefinition(type);
        ASSERT_NE(definition, nullptr);
        const std::vector<std::string> names = StageMeshes(definition);
        ASSERT_EQ(names.size(), size_t(VehicleMeshData::kStages));
        // The set drops repeats: five names of which two are equal leave four, and the sizes
        // differ.
        std::set<std::string> distinct(names.begin(), names.end());
        EXPECT_EQ(distinct.size(), names.size()) << "each stage has a look of its own";
        for (const std::string& name : names)
        {
            ASSERT_NE(Mesh(name), nullptr) << name;
            ASSERT_NE(Root(Mesh(name)), nullptr) << name;
        }
    }
}

TEST_F(ShippedVehicleMeshes, EveryLocatorARowNamesIsInEveryStageMesh)
{
    for (uint32_t type = 1; type < kVehicleTypeCount; ++type)
    {
        SCOPED_TRACE(GetVehicleTypeName(type));
        const HuxScript::Datum* definition = GetVehicleDefinition(type);
        ASSERT_NE(definition, nullptr);
        // Locators are pooled over all rows, even those of a single stage's list, and each is then
        // sought in every stage mesh. Two distinct locators and five stages make ten lookups.
        std::set<std::string> locators;
        for (const HuxScript::Datum* row : ParticleRows(definition))
        {
            const std::string effect = Text(row, "Particle"), locator = Text(row, "Locator");
            // An effect without a locator is made and never started.
            if (!effect.empty())
            {
                EXPECT_FALSE(locator.empty()) << row->GetNameText() << " plays " << effect << " nowhere";
            }
            // A row that names a locator but no effect still counts here.
            if (!locator.empty())
                locators.insert(locator);
        }
        // Without this, a type with no locators would pass the loops below with nothing looked up.
        EXPECT_FALSE(locators.empty());
        for (const std::string& name : StageMeshes(definition))
        {
            XMeshDescriptor* mesh = Mesh(name);
            ASSERT_NE(mesh, nullptr) << name;
            for (const std::string& locator : locators)
            {
                // A fresh record for each lookup, so a chain found for the previous locator can't
                // satisfy the check below.
                NodePathRecord record;
                EXPECT_EQ(NodePath::Find(record, Root(mesh), locator.c_str()), S_OK) << name << " has no " << locator;
                EXPECT_FALSE(record.chain.empty()) << name << " " << locator;
            }
        }
    }
}

TEST_F(ShippedVehicleMeshes, EveryAnimationKeyNamesAClipOfTheStagesThatAnimate)
{
    for (uint32_t type = 1; type < kVehicleTypeCount; ++type)
    {
        SCOPED_TRACE(GetVehicleTypeName(type));
        const HuxScript::Datum* definition = GetVehicleDefinition(type);
        ASSERT_NE(definition, nullptr);
        std::set<std::string> clips;
        for (uint32_t i = 0; i < definition->GetChildCount(); ++i)
        {
            const HuxScript::Datum* key = definition->GetChild(i);
            const std::string name = key->GetNameText();
            // The length test keeps size() - 4 from wrapping below zero and leaves out a key
            // called just "Anim". For "MoveLeftAnim", 12 characters long, the comparison starts at
            // 8. Keys with no value name no clip and are skipped.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, "Anim") == 0 && key->GetValueText() != nullptr &&
                key->GetValueText()[0] != '\0')
                clips.insert(key->GetValueText());
        }
        const std::vector<std::string> stages = StageMeshes(definition);
        ASSERT_EQ(stages.size(), size_t(VehicleMeshData::kStages));
        for (uint32_t stage = 0; stage < VehicleMeshData::kStages; ++stage)
        {
            XMeshDescriptor* mesh = Mesh(stages[stage]);
            ASSERT_NE(mesh, nullptr);
            HuxPtr<IXAnimClipLibrary> library;
            library.Attach(mesh->GetAnimClipLibrary());
            // The wreck, stage 4, must have no library at all, so the clip checks below cover
            // stages 0 to 3.
            if (stage == VehicleMeshData::kWreckStage)
            {
                EXPECT_FALSE(library) << "a wreck plays nothing";
                continue;
            }
            ASSERT_TRUE(library) << stages[stage];
            std::set<std::string> held;
            for (uint32_t c = 0; c < library->GetHeader()->ClipCount; ++c)
                held.insert(static_cast<const char*>(library->GetClip(c)->Name));
            // Checked one way only: a clip in the library that no key names is not an error.
            for (const std::string& clip : clips)
                EXPECT_EQ(held.count(clip), 1u) << stages[stage] << " has no clip " << clip;
            // The clips drive the mesh: every binding finds its node.
            HuxPtr<IXAnimInstance> instance;
            // A new instance for each stage, given its library before it binds. Comparing with
            // S_OK is stricter than SUCCEEDED, as other success codes such as S_FALSE also fail.
            Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimInstance, &IID_IXAnimInstance, instance.ReceiveVoid());
            ASSERT_TRUE(instance);
            ASSERT_EQ(instance->SetClipLibrary(library), S_OK);
            EXPECT_EQ(instance->BindByName(Root(mesh)), S_OK) << stages[stage];
        }
    }
}

// The driven types carry the move clips the busy test of a driven vehicle reads.
TEST_F(ShippedVehicleMeshes, TheDrivenTypesNameTheirMoveClips)
{
    for (const uint32_t type : {uint32_t(kVehicle_Tank), uint32_t(kVehicle_DrillBoat), uint32_t(kVehicle_Mech)})
    {
        SCOPED_TRACE(GetVehicleTypeName(type));
        const HuxScript::Datum* definition = GetVehicleDefinition(type);
        ASSERT_NE(definition, nullptr);
        // A missing key reads as "" and fails the comparison. Both keys end in "Anim", so the test
        // above also looks for their clips in the stages before the wreck.
        EXPECT_STREQ(Text(definition, "MoveLeftAnim"), "MoveLeft");
        EXPECT_STREQ(Text(definition, "MoveRightAnim"), "MoveRight");
    }
}
