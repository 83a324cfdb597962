// The module list of the program as linked: every module is one of the system's, in the
// system's order, with its log set, priority 0 and its start records.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "XBase/HuxModule.h"
#include "XBase/HuxModuleStartRecord.h"

namespace
{
// One row of the expected table. A row with linked false still takes a place in the order, so its
// name passes the lookup below and only the closing list comparison rejects it.
struct SystemModule
{
    const char* name;
    uint8_t logSet;
    bool linked; // this program carries it
    std::vector<std::string> startRecords;
};

// In list order.
const std::vector<SystemModule>& SystemModules()
{
    static const std::vector<SystemModule> modules = {
        {"XWad", 1, true, {}},
        {"Game", 0, true, {}},
        {"XSPx", 0, true, {}},
        {"XCrypt", 1, false, {}},
        {"XAnalytics", 1, false, {}},
        {"HuxHelp", 1, false, {}},
        {"XMovie", 1, true, {}},
        {"XRender", 1, true, {}},
        {"XSound", 1, true, {}},
        {"XZip", 1, true, {}},
        {"XApp", 1, true, {"XEntityClass(0)", "XLogicEntityClass(0)", "XServiceClass(0)"}},
        {"Xrm", 1, true, {}},
        {"HuxInput", 1, true, {}},
        {"XNet", 1, true, {}},
        {"XSAux", 1, true, {}},
        {"XXml", 0, true, {"XXml_tagging(0)"}},
        {"XSAnim", 1, true, {"XSAnimVoodoo(0)"}},
        {"XS", 1, true, {"StateManager(0)"}},
        {"XCtr", 1, true, {"MFImpl(90)", "XAction(10)", "XContainer(0)"}},
        {"XMath", 1, true, {"InvSqrt(32)"}},
        {"XBase",
         1,
         true,
         {"XStringAlloc(120)", "ComponentRegistry(10)", "Storage(10)", "ValueType(0)",
          "BaseTypeConverters(0)", "HuxClass(0)", "Huxmo(-100)"}},
        {"XSMetal", 1, false, {}},
    };
    return modules;
}

// Walks the module's chain from its head and writes each record as name and priority, such as
// "MFImpl(90)". A null head gives an empty list, which is what rows with {} expect.
std::vector<std::string> StartRecords(const HuxModule& module)
{
    std::vector<std::string> names;
    for (HuxModuleStartRecord* record = module.startRecords; record != nullptr; record = record->next)
        names.push_back(std::string(record->name) + "(" + std::to_string(record->priority) + ")");
    return names;
}
} // namespace

TEST(ModuleTable, EveryLinkedModuleIsTheSystemsWithItsLogSetPriorityAndStartRecords)
{
    // Name to position in the table: XWad is 0, XSPx 2 and XMovie 6, the unlinked rows between
    // them counted.
    std::map<std::string, size_t> rankOf;
    for (size_t rank = 0; rank < SystemModules().size(); ++rank)
        rankOf[SystemModules()[rank].name] = rank;

    std::vector<std::string> seen;
    size_t lastRank = 0;
    for (const HuxModule* module = HuxGetFirstModule(); module != nullptr; module = module->next)
    {
        const auto found = rankOf.find(module->name);
        // An ASSERT, not an EXPECT: it leaves the test here, because the next line dereferences
        // the iterator.
        ASSERT_NE(found, rankOf.end()) << module->name << " is not a module of the system";
        const SystemModule& expected = SystemModules()[found->second];
        EXPECT_EQ(module->logSet, expected.logSet) << module->name;
        EXPECT_EQ(module->priority, 0) << module->name;
        EXPECT_NE(module->unitContext, nullptr) << module->name;
        // Vectors compare in order, so the same records in another order fail too: XCtr must give
        // 90, 10, 0.
        EXPECT_EQ(StartRecords(*module), expected.startRecords) << module->name;
        // The first module has no predecessor. Compared with the starting lastRank of 0, XWad at
        // rank 0 would fail; from then on the strict comparison also catches a module listed
        // twice.
        if (!seen.empty())
        {
            EXPECT_GT(found->second, lastRank) << module->name << " is out of the system's order";
        }
        lastRank = found->second;
        seen.push_back(module->name);
    }

    std::vector<std::string> linked;
    for (const SystemModule& module : SystemModules())
    {
        if (module.linked)
            linked.push_back(module.name);
    }
    // The loop above passes when a module is absent, since gaps in rank are allowed. Comparing the
    // whole lists catches that, and an unlinked module that turned up.
    EXPECT_EQ(seen, linked);
}
