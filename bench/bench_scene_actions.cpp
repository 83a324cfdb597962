// The scene actions against hand-written recursive walks over the same graph of about 100,000
// nodes: a root group holding groups placed by transform cores, each holding shapes over
// geometry sets with eight points each. The default traversal is compared with a walk that
// visits the same parts in the same order; the bound action with a walk that computes the same
// boxes and spheres and stores them in the same fields.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XCtr/XAction.h"
#include "XMath/XCoord.h"
#include "XMath/XMathFunctions.h"
#include "XMath/XMatrix43.h"
#include "XS/actions/XSActions.h"
#include "XS/actions/bound/XBoundAction.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClasses.h"
#include "XS/core/XSNew.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/transforms/XTransform.h"
#include "XS/transforms/XTransformCompose.h"
#include "XS/vertexsets/XCoord3fSet.h"

namespace
{
// Upper bound for Graph::nodes; Build stops as soon as another group with one shape would pass it.
constexpr uint32_t kNodeLimit = 100000;
constexpr uint32_t kShapesPerGroup = 32;

// nodes counts the root, every group and its transform core, and three objects a shape: the shape,
// its geometry set and its coordinate set. The points inside a set are not counted.
struct Graph
{
    XGroup* root = nullptr;
    uint32_t nodes = 0;
};

// Hands the caller's reference over to the parent: the array field keeps the child alive, so the
// creation reference is dropped here. After the call the child may only be used for as long as the
// parent holds it.
void Append(XContainer* parent, uint32_t offset, XContainer* child)
{
    XContainer::AppendToArrayField(parent, offset, static_cast<IXSerializable*>(child));
    child->Release();
}

// Builds bottom up, and each creation reference is released once the owner's field holds the
// object. The caller gets the one reference on the shape, which Append then gives up.
XShape* MakeShape(uint32_t seed)
{
    XCoord3fSet* coords = XSNew<XCoord3fSet>();
    auto* points =
        static_cast<XCoord3f*>(HuxArray::Resize(coords->m_coord.GetField(), 8, sizeof(XCoord3f), 0));
    // The remainders keep x in 0..16, y in 0..10 and z in 0..12, so shapes differ but stay small
    // and the graph is the same in every run. Seed 0 gives the points (0,0,0) to (7,7,7), a box
    // whose sphere has its centre at 3.5 on each axis and a radius of sqrt(147) / 2, about 6.06.
    for (uint32_t i = 0; i < 8; ++i)
        points[i] = {float((seed + i) % 17), float((seed * 3 + i) % 11), float((seed * 7 + i) % 13)};
    XGeoSet* set = XSNew<XGeoSet>();
    set->m_coordSet = static_cast<IXSerializable*>(coords);
    coords->Release();
    XShape* shape = XSNew<XShape>();
    shape->m_geometry = static_cast<IXSerializable*>(set);
    set->Release();
    return shape;
}

Graph Build()
{
    // Linking and the startup passes come before the first XSNew below, and before ClassIndexes,
    // which the benchmarks call only after TheGraph.
    XSLinkClasses(nullptr, 0);
    XSLinkActions(nullptr, 0);
    HuxRunStartupPasses();
    Graph graph;
    graph.root = XSNew<XGroup>();
    graph.nodes = 1;
    const uint32_t children = XFieldOffsetOf(&XInteriorNode::m_children);
    // The 5 is a group, its core and one shape's three objects, so no group is added without room
    // for a shape. A full group counts 2 + 32 * 3 = 98: after 1,020 groups the count is 99,961,
    // and the last group takes 12 shapes and ends the graph at 99,999 nodes.
    for (uint32_t g = 0; graph.nodes + 5 <= kNodeLimit; ++g)
    {
        XTransform* core = XSNew<XTransform>();
        // Lays the groups out on a grid, 50 to a row; g / 50 is an integer division, so group 73
        // is placed at (23, 1, 0).
        core->SetTranslate({float(g % 50), float(g / 50), 0.0f});
        core->SetScale({2.0f, 2.0f, 2.0f});
        XGroup* group = XSNew<XGroup>();
        group->m_core = static_cast<IXSerializable*>(core);
        core->Release();
        graph.nodes += 2;
        for (uint32_t s = 0; s < kShapesPerGroup && graph.nodes + 3 <= kNodeLimit; ++s, graph.nodes += 3)
            Append(group, children, MakeShape(g * kShapesPerGroup + s));
        Append(graph.root, children, group);
    }
    return graph;
}

const Graph& TheGraph()
{
    // Built on first use and shared by all four benchmarks, so its cost falls outside the timed
    // loops and both sides of a comparison walk the same objects in memory.
    static const Graph graph = Build();
    return graph;
}

// ---- the default traversal by hand ---------------------------------------------------------

struct Indexes
{
    uint32_t group, transform, shape, geoSet;
};

// The values fill Indexes by position, so their order has to follow its fields: group, transform,
// shape, geoSet.
Indexes ClassIndexes()
{
    return {XGroup::GetStaticClass()->GetClassIndex(), XTransform::GetStaticClass()->GetClassIndex(),
            XShape::GetStaticClass()->GetClassIndex(), XGeoSet::GetStaticClass()->GetClassIndex()};
}

// Tells nodes apart by comparing class indexes instead of by virtual dispatch. index has to stay
// the first member, since the benchmark sets it by aggregate initialisation.
struct HandWalk
{
    Indexes index;
    XGroup* current = nullptr;

    HRESULT Visit(IXSerializable* object)
    {
        // Optional fields are passed in unchecked, such as a shape's shader or the geometry set's
        // other arrays, so null counts as visited.
        if (object == nullptr)
            return S_OK;
        XContainer* node = XContainer::FromSerializable(object);
        const uint32_t kind = node->GetClassIndex();
        if (kind == index.group)
        {
            auto* group = static_cast<XGroup*>(node);
            if (group->m_core.Get() == nullptr)
                return Children(group);
            // A group with a core doesn't walk its own children: it notes itself in current and
            // visits the core, which updates its matrix first and then walks the children of
            // current. A nested group may overwrite current meanwhile, which does no harm because
            // Children already holds its node as an argument.
            current = group;
            return Visit(group->m_core.Get());
        }
        if (kind == index.transform)
        {
            auto* transform = static_cast<XTransform*>(node);
            XUpdateTransformMatrix(transform);
            return current != nullptr ? Children(current) : S_OK;
        }
        if (kind == index.shape)
        {
            auto* shape = static_cast<XShape*>(node);
            Visit(shape->m_shader.Get());
            return Visit(shape->m_geometry.Get());
        }
        if (kind == index.geoSet)
        {
            auto* set = static_cast<XGeoSet*>(node);
            Visit(set->m_coordSet.Get());
            Visit(set->m_colorSet.Get());
            Visit(set->m_normalSet.Get());
            Visit(set->m_texCoordSet.Get());
            Visit(set->m_weightSet.Get());
        }
        // Leaves such as the coordinate set match no kind and end here.
        return S_OK;
    }

    HRESULT Children(XInteriorNode* node)
    {
        IXSerializable* const* children = node->m_children.GetElementsAs<IXSerializable*>();
        const uint32_t count = node->m_children.GetCount();
        for (uint32_t i = 0; i < count; ++i)
        {
            const HRESULT hr = Visit(children[i]);
            if (FAILED(hr))
                return hr;
        }
        return S_OK;
    }
};

void BM_DefaultTraversal(benchmark::State& state)
{
    const Graph& graph = TheGraph();
    // Created once, ahead of the loop, so that only Apply is timed.
    IXAction* action = XNewAction<XAction>();
    for (auto _ : state)
        benchmark::DoNotOptimize(action->Apply(graph.root));
    action->Release();
    state.counters["nodes"] = graph.nodes;
}
BENCHMARK(BM_DefaultTraversal)->Unit(benchmark::kMicrosecond);

void BM_DefaultTraversalByHand(benchmark::State& state)
{
    const Graph& graph = TheGraph();
    // One walk can serve all iterations: its only changing state is current, which a group sets
    // before its core reads it.
    HandWalk walk{ClassIndexes()};
    for (auto _ : state)
        benchmark::DoNotOptimize(walk.Visit(graph.root));
    state.counters["nodes"] = graph.nodes;
}
BENCHMARK(BM_DefaultTraversalByHand)->Unit(benchmark::kMicrosecond);

// ---- the bound action by hand ---------------------------------------------------------------

struct HandBound
{
    // Results travel through members, not return values: each visit leaves its bound in sphere and
    // box, and the parent reads them before the next child overwrites them. A negative radius
    // stands for an empty sphere.
    Indexes index;
    XBoundSphere sphere = XNode::kEmptySphere;
    XBoundBox box = XNode::kEmptyBox;
    XBoundBox total = XNode::kEmptyBox;
    XMatrix43f matrix = XMatrix::kIdentity;
    XGroup* current = nullptr;

    void SetSphere(const XBoundSphere& s)
    {
        sphere = s;
        box = s.radius < 0.0f
                  ? XNode::kEmptyBox
                  : XBoundBox{{s.center.x - s.radius, s.center.y - s.radius, s.center.z - s.radius},
                              {s.center.x + s.radius, s.center.y + s.radius, s.center.z + s.radius}};
    }
    // An inverted x range marks an empty box, and then only the radius is set. Otherwise the
    // sphere goes around the box through its corners, with half the diagonal as radius, not the
    // tightest sphere around the points.
    void SetBox(const XBoundBox& b)
    {
        box = b;
        if (b.min.x > b.max.x)
        {
            sphere.radius = -1.0f;
            return;
        }
        const XVector3f d = {b.max.x - b.min.x, b.max.y - b.min.y, b.max.z - b.min.z};
        sphere.center = {(b.min.x + b.max.x) / 2.0f, (b.min.y + b.max.y) / 2.0f, (b.min.z + b.max.z) / 2.0f};
        sphere.radius = XMath::Sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / 2.0f;
    }
    static void Grow(XBoundBox& into, const XVector3f& lo, const XVector3f& hi)
    {
        into.min = {lo.x < into.min.x ? lo.x : into.min.x, lo.y < into.min.y ? lo.y : into.min.y,
                    lo.z < into.min.z ? lo.z : into.min.z};
        into.max = {hi.x > into.max.x ? hi.x : into.max.x, hi.y > into.max.y ? hi.y : into.max.y,
                    hi.z > into.max.z ? hi.z : into.max.z};
    }
    static void Merge(XBoundSphere& into, const XBoundSphere& s)
    {
        if (into.radius < 0.0f)
        {
            into = s;
            return;
        }
        if (s.radius < 0.0f)
            return;
        const XVector3f d = {s.center.x - into.center.x, s.center.y - into.center.y,
                             s.center.z - into.center.z};
        const float k = s.radius - into.radius;
        const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
        // The radii differ by at least the distance between the centres, so one sphere contains
        // the other and the larger is kept. Equal spheres end here too.
        if (k * k >= d2)
        {
            if (k >= 0.0f)
                into = s;
            return;
        }
        const float dist = XMath::Sqrt(d2);
        // The guard avoids dividing by a vanishing distance. Example: radius 1 at x = 0 merged
        // with radius 3 at x = 4 gives k = 2 and dist = 4, so the centre moves by 4 * 6 / 8 to x =
        // 3 and the radius becomes (4 + 1 + 3) / 2 = 4, which spans -1 to 7.
        if (dist > 1e-6f)
        {
            into.center.x += d.x * (k + dist) / (2.0f * dist);
            into.center.y += d.y * (k + dist) / (2.0f * dist);
            into.center.z += d.z * (k + dist) / (2.0f * dist);
        }
        into.radius = (dist + into.radius + s.radius) / 2.0f;
    }
    void Transform(const XMatrix43f& m)
    {
        const XVector3f c = sphere.center;
        sphere.center = {c.x * m.m[0][0] + c.y * m.m[1][0] + c.z * m.m[2][0] + m.m[3][0],
                         c.x * m.m[0][1] + c.y * m.m[1][1] + c.z * m.m[2][1] + m.m[3][1],
                         c.x * m.m[0][2] + c.y * m.m[1][2] + c.z * m.m[2][2] + m.m[3][2]};
        // s ends as the largest squared row length, so under uneven scaling the radius follows the
        // strongest axis. A uniform scale of 2 gives s = 4 and doubles the radius; an s within
        // 0.01 of 1 leaves it unchanged and saves the square root.
        float s = 0.0f;
        for (int r = 0; r < 3; ++r)
        {
            const float l = m.m[r][0] * m.m[r][0] + m.m[r][1] * m.m[r][1] + m.m[r][2] * m.m[r][2];
            s = l > s ? l : s;
        }
        if (!(s - 1.0f < 0.01f && s - 1.0f > -0.01f))
            sphere.radius *= XMath::Sqrt(s);
    }

    HRESULT Interior(XInteriorNode* node)
    {
        XBoundSphere merged = XNode::kEmptySphere;
        IXSerializable* const* children = node->m_children.GetElementsAs<IXSerializable*>();
        for (uint32_t i = 0; i < node->m_children.GetCount(); ++i)
        {
            if (children[i] == nullptr)
                continue;
            const HRESULT hr = Visit(XContainer::FromSerializable(children[i]));
            if (FAILED(hr))
                return hr;
            Merge(merged, sphere);
        }
        node->m_bounds = merged;
        // total is not reset between nodes: it takes in every geometry set met since the walk
        // began.
        node->m_boundBox = total;
        SetSphere(merged);
        return S_OK;
    }

    HRESULT Visit(XContainer* node)
    {
        const uint32_t kind = node->GetClassIndex();
        if (kind == index.group)
        {
            auto* group = static_cast<XGroup*>(node);
            if (group->m_core.Get() == nullptr)
                return Interior(group);
            current = group;
            Visit(XContainer::FromSerializable(group->m_core.Get()));
            // Interior has already stored the children's sphere here, before the core's matrix was
            // applied. This replaces it with the transformed one, which the parent also merges.
            group->m_bounds = sphere;
            return S_OK;
        }
        if (kind == index.transform)
        {
            auto* core = static_cast<XTransform*>(node);
            XUpdateTransformMatrix(core);
            const XMatrix43f saved = matrix;
            XMatrix43::Multiply(matrix, core->m_matrix, saved);
            const HRESULT hr = Interior(current);
            // Restored before the result is checked, so neither siblings nor a failed visit
            // inherit this core's matrix.
            matrix = saved;
            if (FAILED(hr))
                return hr;
            Transform(core->m_matrix);
            return S_OK;
        }
        if (kind == index.shape)
        {
            auto* shape = static_cast<XShape*>(node);
            // Clears the previous sibling's result, so a shape without geometry reports an empty
            // bound.
            SetSphere(XNode::kEmptySphere);
            if (shape->m_geometry.Get() != nullptr)
                Visit(XContainer::FromSerializable(shape->m_geometry.Get()));
            shape->m_bounds = sphere;
            return S_OK;
        }
        if (kind == index.geoSet)
        {
            auto* set = static_cast<XGeoSet*>(node);
            if (set->m_coordSet.Get() != nullptr)
            {
                const auto& coords =
                    static_cast<XCoord3fSet*>(XContainer::FromSerializable(set->m_coordSet.Get()))->m_coord;
                const XCoord3f* points = coords.GetElementsAs<XCoord3f>();
                XBoundBox b = XNode::kEmptyBox;
                for (uint32_t i = 0; i < coords.GetCount(); ++i)
                {
                    const XVector3f p = {points[i].x, points[i].y, points[i].z};
                    Grow(b, p, p);
                }
                SetBox(b);
                Grow(total, b.min, b.max);
            }
            Grow(total, box.min, box.max);
            set->m_boundBox = box;
        }
        return S_OK;
    }
};

void BM_BoundAction(benchmark::State& state)
{
    const Graph& graph = TheGraph();
    IXBoundAction* action = XNewAction<XBoundAction>();
    for (auto _ : state)
        benchmark::DoNotOptimize(action->Apply(graph.root));
    action->Release();
    state.counters["nodes"] = graph.nodes;
}
BENCHMARK(BM_BoundAction)->Unit(benchmark::kMicrosecond);

void BM_BoundActionByHand(benchmark::State& state)
{
    const Graph& graph = TheGraph();
    for (auto _ : state)
    {
        // A fresh walk each iteration, because total only grows and would otherwise carry the last
        // iteration's extent into the first boxes stored.
        HandBound walk{ClassIndexes()};
        benchmark::DoNotOptimize(walk.Visit(graph.root));
    }
    state.counters["nodes"] = graph.nodes;
    // Both walks must agree to the bit, or the comparison means nothing.
    const XBoundSphere byHand = graph.root->m_bounds;
    // byHand is a copy taken beforehand, since this Apply writes its result to the same field of
    // the root. It runs after the timed loop and costs the measurement nothing.
    IXBoundAction* action = XNewAction<XBoundAction>();
    action->Apply(graph.root);
    action->Release();
    if (std::memcmp(&byHand, &graph.root->m_bounds, sizeof byHand) != 0)
        state.SkipWithError("the hand-written walk computed other bounds");
}
BENCHMARK(BM_BoundActionByHand)->Unit(benchmark::kMicrosecond);
} // namespace
