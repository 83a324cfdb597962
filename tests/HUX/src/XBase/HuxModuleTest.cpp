/*
 * Checks the order in which modules and their start records run at start-up, and what a failure
 * leaves behind. A start record joins its module's list when constructed and leaves it when
 * destroyed, while modules are registered in and removed from a process-wide list by hand. The
 * start pass walks that list; for each module not yet started it starts the context, then the
 * records by priority, and it ends at the first failure. Tests that register modules from their
 * stack unregister them before returning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/HuxClass.h"
#include "XBase/HuxModule.h"
#include "XBase/HuxModuleStartRecord.h"
#include "XBase/HuxStartup.h"
#include "XBase/XBaseModule.h"
#include "XBase/XUnitContext.h"

namespace
{
std::vector<std::string> g_calls;

HRESULT Succeed()
{
    return S_OK;
}

std::vector<std::string> Names(const HuxModule& module)
{
    std::vector<std::string> names;
    for (HuxModuleStartRecord* record = module.startRecords; record != nullptr; record = record->next)
        names.push_back(std::string(record->name) + "(" + std::to_string(record->priority) + ")");
    return names;
}

HuxModule MakeModule(const char* name, int8_t priority = 0, XUnitContext* context = nullptr)
{
    return HuxModule{name, nullptr, nullptr, nullptr, priority, context, 0, 1};
}

// The position of each module in the process list, in the order given.
std::vector<int> Positions(const std::vector<HuxModule*>& modules)
{
    // A module that is not in the list gets -1, which is how a test sees that unregistering
    // worked.
    std::vector<int> positions;
    for (HuxModule* wanted : modules)
    {
        int at = 0;
        HuxModule* module = HuxGetFirstModule();
        for (; module != nullptr && module != wanted; module = module->next)
            ++at;
        positions.push_back(module != nullptr ? at : -1);
    }
    return positions;
}

// Context that records its start instead of opening streams.
class RecordingContext : public XUnitContext
{
public:
    explicit RecordingContext(const char* name) : m_name(name) {}
    HRESULT Start(HuxModule*) override
    {
        g_calls.push_back(std::string("context ") + m_name);
        return S_OK;
    }

private:
    const char* m_name;
};

// #name records the function's own name, so the expected lists can spell out the calls. These
// names have two characters, which the filter in the start test depends on.
#define RECORDING_OP(name, result)                                                                                    \
    HRESULT name()                                                                                                     \
    {                                                                                                                  \
        g_calls.push_back(#name);                                                                                      \
        return result;                                                                                                 \
    }
// S_FALSE is a success code, so b1 does not end the pass; E_FAIL from b2 does.
RECORDING_OP(a1, S_OK)
RECORDING_OP(b1, S_FALSE)
RECORDING_OP(b2, E_FAIL)
RECORDING_OP(b3, S_OK)
RECORDING_OP(c1, S_OK)
} // namespace

TEST(HuxModuleStartRecord, RecordsRunByPriorityThenInTheOrderTheyWereMade)
{
    // The module is declared outside the block so that it outlives its records, which unlink
    // themselves from its list when destroyed.
    HuxModule module = MakeModule("Ordered");
    {
        HuxModuleStartRecord low(&module, "Low", &Succeed, nullptr, 10);
        HuxModuleStartRecord high(&module, "High", &Succeed, nullptr, 120);
        HuxModuleStartRecord zero(&module, "Zero", nullptr, nullptr, 0);
        HuxModuleStartRecord low2(&module, "Low2", &Succeed, nullptr, 10);
        HuxModuleStartRecord last(&module, "Last", nullptr, &Succeed, -100);
        HuxModuleStartRecord high2(&module, "High2", &Succeed, nullptr, 120);
        EXPECT_EQ(Names(module), (std::vector<std::string>{"High(120)", "High2(120)", "Low(10)", "Low2(10)", "Zero(0)",
                                                           "Last(-100)"}));
        {
            // With priority 10 this record lands behind Low2 and ahead of Zero, so its removal
            // unlinks from the middle of the list.
            HuxModuleStartRecord gone(&module, "Gone", &Succeed, nullptr, 10);
        }
        EXPECT_EQ(Names(module).size(), 6u) << "a destroyed record leaves its module's list";
    }
    EXPECT_EQ(module.startRecords, nullptr);
}

TEST(HuxModule, TheEngineModulesKeepTheSystemOrderWhateverTheRegistrationOrder)
{
    HuxModule base = MakeModule("XBase");
    HuxModule wad = MakeModule("XWad");
    HuxModule game = MakeModule("Game");
    HuxModule ctr = MakeModule("XCtr");
    HuxModule own = MakeModule("OwnModule");
    HuxModule own2 = MakeModule("OwnModule2");
    HuxModule urgent = MakeModule("Urgent", 5);
    HuxModule late = MakeModule("Late", -3);
    for (HuxModule* module : {&own, &base, &late, &ctr, &wad, &own2, &game, &urgent})
        HuxRegisterModule(module);
    // Priority comes first: Urgent with 5 leads and Late with -3 ends. Among the modules at 0, the
    // engine's names follow a fixed order, then the others follow in the order they were
    // registered, OwnModule before OwnModule2.
    const std::vector<int> at = Positions({&urgent, &wad, &game, &ctr, &base, &own, &own2, &late});
    // Only neighbours are compared, not absolute positions, because the process list also holds
    // modules these tests did not register.
    for (size_t i = 0; i + 1 < at.size(); ++i)
        EXPECT_LT(at[i], at[i + 1]) << "module " << i;
    for (HuxModule* module : {&own, &base, &late, &ctr, &wad, &own2, &game, &urgent})
        HuxUnregisterModule(module);
    EXPECT_EQ(Positions({&base}), std::vector<int>{-1});
}

TEST(HuxModule, TheXBaseModuleRunsItsStartRecordsInItsOrder)
{
    EXPECT_STREQ(g_XBaseModule.name, "XBase");
    EXPECT_EQ(g_XBaseModule.logSet, 1);
    EXPECT_EQ(g_XBaseModule.unitContext, &g_XBaseUnitContext);
    // XStringAlloc at 120 runs ahead of the rest and Huxmo at -100 after them; records of equal
    // priority keep the order in which they were made.
    EXPECT_EQ(Names(g_XBaseModule),
              (std::vector<std::string>{"XStringAlloc(120)", "ComponentRegistry(10)", "Storage(10)", "ValueType(0)",
                                        "BaseTypeConverters(0)", "HuxClass(0)", "Huxmo(-100)"}));
    EXPECT_GE(Positions({&g_XBaseModule})[0], 0);
}

TEST(HuxStartModules, AFailingStartEndsThePassAndRegistrationIsStillMarkedDone)
{
    RecordingContext contextA("A"), contextB("B"), contextC("C");
    // The three modules share priority -10 and so run in registration order, A, B, C. The empty
    // one has -9 and comes before them.
    HuxModule a = MakeModule("TestModuleA", -10, &contextA);
    HuxModule b = MakeModule("TestModuleB", -10, &contextB);
    HuxModule c = MakeModule("TestModuleC", -10, &contextC);
    HuxModule empty = MakeModule("TestModuleEmpty", -9);
    HuxModuleStartRecord ra1(&a, "a1", &a1, nullptr, 0);
    // B's records are made out of order on purpose. Priority sorts them to b1 (120), none (50), b2
    // (10), b3 (0). The record none has a null start function and does not stop the pass; b2
    // fails, so b3 is not reached.
    HuxModuleStartRecord rb3(&b, "b3", &b3, nullptr, 0);
    HuxModuleStartRecord rb2(&b, "b2", &b2, nullptr, 10);
    HuxModuleStartRecord rbNone(&b, "none", nullptr, &Succeed, 50);
    HuxModuleStartRecord rb1(&b, "b1", &b1, nullptr, 120);
    HuxModuleStartRecord rc1(&c, "c1", &c1, nullptr, 0);
    for (HuxModule* module : {&a, &b, &c, &empty})
        HuxRegisterModule(module);

    // The flag is lowered first, so finding it raised afterwards shows that the passes set it even
    // though a module failed.
    HuxClass::SetRegistrationDone(false);
    g_calls.clear();
    EXPECT_EQ(HuxRunStartupPasses(), E_FAIL);
    EXPECT_TRUE(HuxClass::IsRegistrationDone());

    // Only this test's calls: the engine's modules run before them.
    std::vector<std::string> ours;
    for (const std::string& call : g_calls)
        if (call.find("context") == 0 || call.size() == 2)
            ours.push_back(call);
    EXPECT_EQ(ours, (std::vector<std::string>{"context A", "a1", "context B", "b1", "b2"}));
    // A module with neither context nor records still counts as started.
    EXPECT_EQ(empty.started, 1);
    EXPECT_EQ(a.started, 1);
    // b1 succeeded, yet B is not marked: a module counts as started only once its whole start has
    // gone through.
    EXPECT_EQ(b.started, 0);
    EXPECT_EQ(c.started, 0);

    // A second pass skips what started and fails again where it failed.
    g_calls.clear();
    EXPECT_EQ(HuxStartModules(), E_FAIL);
    // B begins again from its context, so b1 runs a second time. A start function has to bear
    // being repeated when a later record of its module fails. C is still not reached.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"context B", "b1", "b2"}));
    // The modules are locals, so they must leave the process list before this test returns.
    for (HuxModule* module : {&a, &b, &c, &empty})
        HuxUnregisterModule(module);
}
