// Action dispatch against a plain virtual visitor over the same 100,000 nodes: a root group,
// groups of 99 leaves under it, every leaf adding its value to the walker's sum. The action
// calls one handler per node through its array; the visitor makes the usual two virtual calls
// (Accept, then Visit).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "XBase/HuxComponentRegistry.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XCtr/XContainer.h"

namespace
{
// The root and the groups count towards this total as well as the leaves, so the reported rate is
// nodes per second, not leaves per second.
constexpr uint32_t kNodeCount = 100000;
constexpr uint32_t kLeavesPerGroup = 99;

class BenchGroup;
class BenchLeaf;

class Visitor
{
public:
    virtual ~Visitor() = default;
    virtual HRESULT VisitGroup(BenchGroup* group) = 0;
    virtual HRESULT VisitLeaf(BenchLeaf* leaf) = 0;
};

// The nodes carry both: a class index for the action and a virtual Accept for the visitor.
class BenchNode : public XContainer
{
public:
    // The walk calls this through BenchNode pointers, so it remains a virtual call there even
    // though both node classes are final.
    virtual HRESULT Accept(Visitor& visitor) = 0;

protected:
    void Attach(HuxClass* record) { AttachToClass(record); }
};

class BenchGroup final : public BenchNode
{
public:
    static BenchGroup* Make();
    HRESULT Accept(Visitor& visitor) override { return visitor.VisitGroup(this); }
    // Takes over the caller's reference: there is no AddRef here, and the destructor releases each
    // stored child once. A caller that wants to keep using the child after the group is gone needs
    // a reference of its own, and adding one child twice would release it twice.
    void Add(BenchNode* child) { m_children.push_back(child); }
    const std::vector<BenchNode*>& GetChildren() const { return m_children; }
    ~BenchGroup() override
    {
        for (BenchNode* child : m_children)
            child->Release();
    }

private:
    std::vector<BenchNode*> m_children;
};

class BenchLeaf final : public BenchNode
{
public:
    static BenchLeaf* Make(uint32_t value);
    HRESULT Accept(Visitor& visitor) override { return visitor.VisitLeaf(this); }
    uint32_t GetValue() const { return m_value; }

private:
    uint32_t m_value = 0;
};

HRESULT CompleteOnly(HuxClass* record)
{
    return XContainerClass::CompleteRegistration(record);
}

// The three ids differ in their last byte alone. They must stay distinct, because the method table
// below pairs handlers with node classes by id.
const CLSID CLSID_BenchGroup = {0xBE4C0001, 0x0001, 0x0001, {1, 0, 0, 0, 0, 0, 0, 1}};
const CLSID CLSID_BenchLeaf = {0xBE4C0001, 0x0001, 0x0001, {1, 0, 0, 0, 0, 0, 0, 2}};
const CLSID CLSID_BenchAction = {0xBE4C0001, 0x0001, 0x0001, {1, 0, 0, 0, 0, 0, 0, 3}};

constexpr HuxClassDescriptor kGroupDescriptor = {
    "BenchGroup", 0, sizeof(BenchGroup), &CLSID_BenchGroup, nullptr, 0, 0, 0, nullptr};
constexpr HuxClassDescriptor kLeafDescriptor = {
    "BenchLeaf", 0, sizeof(BenchLeaf), &CLSID_BenchLeaf, nullptr, 0, 0, 0, nullptr};
XContainerClass g_groupClass(&kGroupDescriptor, XContainer::GetStaticClass(), nullptr, &CompleteOnly);
XContainerClass g_leafClass(&kLeafDescriptor, XContainer::GetStaticClass(), nullptr, &CompleteOnly);

// The caller owns the reference added here, usually passing it on to a parent through Add. The
// class record is attached before the node is handed out, so no node reaches the action without
// one.
BenchGroup* BenchGroup::Make()
{
    auto* group = new BenchGroup();
    group->Attach(&g_groupClass);
    group->AddRef();
    return group;
}

BenchLeaf* BenchLeaf::Make(uint32_t value)
{
    auto* leaf = new BenchLeaf();
    leaf->m_value = value;
    leaf->Attach(&g_leafClass);
    leaf->AddRef();
    return leaf;
}

// ---- the action ------------------------------------------------------------------------------

class BenchAction : public XAction
{
public:
    static XActionClass* GetStaticClass();
    uint64_t m_sum = 0;
};

// The cast is unchecked and relies on kBenchEntries pairing this handler with the group's id.
// Dispatch on a child group would come back here, so nesting is handled by recursion.
HRESULT VisitGroupChildren(XActionBase* action, XContainer* node)
{
    for (BenchNode* child : static_cast<BenchGroup*>(node)->GetChildren())
    {
        const HRESULT hr = action->Dispatch(child);
        // The first failure skips the remaining siblings and travels up through the enclosing
        // groups. SumVisitor makes the same test, which keeps the two walks' work alike.
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT SumLeaf(XActionBase* action, XContainer* node)
{
    // Both casts depend on registration: the table belongs to BenchAction's id, and this row to
    // the leaf's.
    static_cast<BenchAction*>(action)->m_sum += static_cast<BenchLeaf*>(node)->GetValue();
    return S_OK;
}

const XActionMethodEntry kBenchEntries[] = {
    {&CLSID_BenchGroup, &VisitGroupChildren, kXActionMethod_Plain, 0},
    {&CLSID_BenchLeaf, &SumLeaf, kXActionMethod_Plain, 0},
    {nullptr, nullptr, 0, 0},
};
HuxComponentRecord g_benchMethods =
    XActionMethodsRecord(&CLSID_BenchAction, "BenchAction_Methods", kBenchEntries);
constexpr HuxClassDescriptor kActionDescriptor = {
    "BenchAction", 0, sizeof(BenchAction), &CLSID_BenchAction, nullptr, 0, 0, 0, nullptr};
XActionClass g_actionClass(&kActionDescriptor, XAction::GetStaticClass(), &XActionFactory<BenchAction>,
                           &g_benchMethods);

XActionClass* BenchAction::GetStaticClass()
{
    return &g_actionClass;
}

// ---- the visitor -----------------------------------------------------------------------------

class SumVisitor final : public Visitor
{
public:
    HRESULT VisitGroup(BenchGroup* group) override
    {
        for (BenchNode* child : group->GetChildren())
        {
            const HRESULT hr = child->Accept(*this);
            if (FAILED(hr))
                return hr;
        }
        return S_OK;
    }
    HRESULT VisitLeaf(BenchLeaf* leaf) override
    {
        m_sum += leaf->GetValue();
        return S_OK;
    }
    uint64_t m_sum = 0;
};

// ---- the graph -------------------------------------------------------------------------------

BenchGroup* BuildGraph()
{
    // The registry pass and both class records' initialisation come before the first Make, which
    // attaches those records to the nodes.
    HuxComponentRegistry::RunPass();
    HuxClass::Initialise(&g_groupClass);
    HuxClass::Initialise(&g_leafClass);
    BenchGroup* root = BenchGroup::Make();
    uint32_t made = 1;
    // The root is node 1 and a full group adds 100, so 999 groups bring the count to 99,901. The
    // last group makes it 99,902 and has room for 98 leaves, not 99, ending at exactly 100,000.
    while (made < kNodeCount)
    {
        BenchGroup* group = BenchGroup::Make();
        root->Add(group);
        ++made;
        // The count is also the source of the values: the first leaf is made at 2 and holds 2, and
        // the one made at 256 holds 0.
        for (uint32_t i = 0; i < kLeavesPerGroup && made < kNodeCount; ++i, ++made)
            group->Add(BenchLeaf::Make(made & 0xFF));
    }
    return root;
}

BenchGroup* Graph()
{
    // Built on the first call and never released, so both benchmarks walk the same nodes at the
    // same addresses.
    static BenchGroup* root = BuildGraph();
    return root;
}

void BM_ActionDispatch(benchmark::State& state)
{
    // Fetched before the action is made, so the registry pass inside BuildGraph has already run by
    // then.
    BenchGroup* root = Graph();
    BenchAction* action = XNewAction<BenchAction>();
    for (auto _ : state)
    {
        // Cleared per iteration, so the counter below shows one walk's sum, whatever the iteration
        // count. It should equal the visitor's.
        action->m_sum = 0;
        benchmark::DoNotOptimize(action->Apply(root));
        benchmark::DoNotOptimize(action->m_sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNodeCount);
    // Read before Release, which may destroy the action.
    state.counters["sum"] = static_cast<double>(action->m_sum);
    action->Release();
}
BENCHMARK(BM_ActionDispatch);

void BM_VirtualVisitor(benchmark::State& state)
{
    BenchGroup* root = Graph();
    SumVisitor visitor;
    for (auto _ : state)
    {
        // The visitor lives across iterations as the action does, so neither loop times its
        // construction.
        visitor.m_sum = 0;
        benchmark::DoNotOptimize(root->Accept(visitor));
        benchmark::DoNotOptimize(visitor.m_sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNodeCount);
    state.counters["sum"] = static_cast<double>(visitor.m_sum);
}
BENCHMARK(BM_VirtualVisitor);
} // namespace
