// The definition registry: ids in registration order from 1 after a reset, found both ways
// through maps that split and merge many times on the way; a repeat takes a new id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "XBase/HuxPtr.h"

namespace
{
std::vector<HuxPtr<HuxScript::Datum>> MakeDefinitions(size_t count)
{
    std::vector<HuxPtr<HuxScript::Datum>> made;
    for (size_t i = 0; i < count; ++i)
    {
        const std::string text = "D" + std::to_string(i) + " = { Key = " + std::to_string(i) + "; }";
        made.push_back(HuxScript::Datum::Load("definition", text.data(), text.data() + text.size()));
    }
    return made;
}

class Registry : public ::testing::Test
{
protected:
    void SetUp() override { DefinitionRegistry::Reset(); }
    void TearDown() override { DefinitionRegistry::Reset(); }
};

TEST_F(Registry, AHundredRegistrationsAreFoundBothWays)
{
    const std::vector<HuxPtr<HuxScript::Datum>> definitions = MakeDefinitions(100);
    for (const HuxPtr<HuxScript::Datum>& definition : definitions)
        DefinitionRegistry::Register(definition.Get());
    for (size_t i = 0; i < definitions.size(); ++i)
    {
        EXPECT_EQ(DefinitionRegistry::GetId(definitions[i].Get()), uint32_t(i + 1));
        EXPECT_EQ(DefinitionRegistry::GetDefinition(uint32_t(i + 1)), definitions[i].Get());
    }
    EXPECT_EQ(DefinitionRegistry::GetDefinition(101), nullptr);
    EXPECT_EQ(DefinitionRegistry::GetDefinition(0), nullptr);
    EXPECT_EQ(DefinitionRegistry::GetId(nullptr), 0u);

    // A repeat takes the next id, which names the datum too; the datum keeps its first id.
    DefinitionRegistry::Register(definitions[4].Get());
    EXPECT_EQ(DefinitionRegistry::GetDefinition(101), definitions[4].Get());
    EXPECT_EQ(DefinitionRegistry::GetId(definitions[4].Get()), 5u);
}

TEST_F(Registry, UnregisteringEveryOtherLeavesTheRestFound)
{
    const std::vector<HuxPtr<HuxScript::Datum>> definitions = MakeDefinitions(100);
    for (const HuxPtr<HuxScript::Datum>& definition : definitions)
        DefinitionRegistry::Register(definition.Get());
    for (size_t i = 0; i < definitions.size(); i += 2)
        DefinitionRegistry::Unregister(definitions[i].Get());
    DefinitionRegistry::Unregister(definitions[0].Get()); // not registered now: nothing
    for (size_t i = 0; i < definitions.size(); ++i)
    {
        const bool kept = i % 2 == 1;
        EXPECT_EQ(DefinitionRegistry::GetId(definitions[i].Get()), kept ? uint32_t(i + 1) : 0u) << i;
        EXPECT_EQ(DefinitionRegistry::GetDefinition(uint32_t(i + 1)), kept ? definitions[i].Get() : nullptr) << i;
    }
}

// The registry holds its own reference: a definition the caller let go of is still found.
TEST_F(Registry, ItHoldsWhatItNumbersUntilShutdown)
{
    HuxPtr<HuxScript::Datum> definition = MakeDefinitions(1)[0];
    const HuxScript::Datum* raw = definition.Get();
    DefinitionRegistry::Register(raw);
    const int32_t held = raw->GetRefCount();
    definition.Reset();
    EXPECT_EQ(raw->GetRefCount(), held - 1);
    EXPECT_EQ(DefinitionRegistry::GetDefinition(1), raw);
    DefinitionRegistry::Shutdown();
    EXPECT_EQ(DefinitionRegistry::GetDefinition(1), nullptr);
    EXPECT_EQ(DefinitionRegistry::GetDefinition(0), nullptr);
}
} // namespace
