// The scene registry: one entry per (root, node), replacing its path when recorded again;
// removal by node and by root; the world matrix composed from the path's cores, brought up to
// date first; clearing; and the references entries hold.
#include <gtest/gtest.h>

#include <cstring>

#include "XBase/Huxmo.h"
#include "XS/actions/scene/XScene.h"
#include "XS/effects/XSceneCamera.h"
#include "XS/transforms/XTransform.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace
{
using namespace XSTest;

constexpr float kHalfPi = 1.57079632679f;

HuxPtr<IXScene> NewScene()
{
    HuxPtr<IXScene> scene;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot be
    // used in a function that returns one.
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XScene, &IID_IXScene, scene.ReceiveVoid()), S_OK);
    return scene;
}

XVector3f Map(const XMatrix43f& m, const XVector3f& p)
{
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// Compares exactly, with no tolerance, though 0 and -0 count as equal. A quarter turn must
// therefore give a cosine of exactly 0; a residue of about 4e-8 in x would fail.
void ExpectPoint(const XVector3f& actual, const XVector3f& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

TEST(XSScene, OneEntryPerRootAndNodeWithTheLatestPath)
{
    HuxPtr<IXScene> scene = NewScene();
    HuxPtr<XSceneCamera> camera = Make<XSceneCamera>();
    HuxPtr<XGroup> rootA = Make<XGroup>();
    HuxPtr<XGroup> rootB = Make<XGroup>();
    HuxPtr<XTransform> first = Make<XTransform>();
    HuxPtr<XTransform> second = Make<XTransform>();
    second->SetTranslate({0, 3, 0});
    // The paths are local arrays of plain pointers. The registry has to take its own references to
    // the cores, which the count check on first and the lookups below depend on.
    XMatrix* one[] = {first};
    XMatrix* other[] = {second};

    EXPECT_EQ(scene->AddCamera(camera, rootA, one, 1), S_OK);
    // Same root and same node as the call before, so the entry count stays at 1 and the path is
    // swapped. The origin then maps to (0, 3, 0) through second; through first it would stay at
    // zero.
    EXPECT_EQ(scene->AddCamera(camera, rootA, other, 1), S_OK);
    EXPECT_EQ(scene->GetCameraCount(), 1u);
    const XMatrix43f* world = nullptr;
    ASSERT_EQ(scene->GetCameraWorldMatrix(camera, rootA, &world), S_OK);
    ExpectPoint(Map(*world, {0, 0, 0}), {0, 3, 0});
    // AddRef returns the count held before the call, so 1 means that the test's own pointer is the
    // last holder.
    EXPECT_EQ(first->AddRef(), 1u) << "the replaced path let its core go";
    first->Release();

    EXPECT_EQ(scene->AddCamera(camera, rootB, nullptr, 0), S_OK);
    EXPECT_EQ(scene->GetCameraCount(), 2u);
    ASSERT_EQ(scene->GetCameraWorldMatrix(camera, rootB, &world), S_OK);
    // A byte comparison, stricter than comparing floats: even a -0 in the matrix would fail.
    EXPECT_EQ(std::memcmp(world, &XMatrix::kIdentity, sizeof(XMatrix43f)), 0) << "an empty path: identity";

    // Both entries are reachable by index, in one order or the other.
    XContainer* node = nullptr;
    XContainer* root = nullptr;
    ASSERT_EQ(scene->GetCamera(0, &node, &root), S_OK);
    EXPECT_EQ(node, camera.Get());
    XContainer* otherRoot = nullptr;
    // The second root goes into its own variable so that the one from index 0 survives for the
    // comparison. Both entries name the same camera, so the roots are what tells them apart.
    ASSERT_EQ(scene->GetCamera(1, &node, &otherRoot), S_OK);
    EXPECT_NE(root, otherRoot);
    // With two entries, 2 is the first index out of range.
    EXPECT_EQ(scene->GetCamera(2, &node, &root), E_INVALIDARG);
    EXPECT_EQ(scene->GetLightCount(), 0u);
    EXPECT_EQ(scene->GetProxyCount(), 0u);
}

TEST(XSScene, EntriesAreRemovedByNodeOrByRoot)
{
    HuxPtr<IXScene> scene = NewScene();
    HuxPtr<XGroup> rootA = Make<XGroup>();
    HuxPtr<XGroup> rootB = Make<XGroup>();
    // Cameras stand in for lights here: the registry accepts these containers in any family
    // without checking their class.
    HuxPtr<XSceneCamera> light = Make<XSceneCamera>();
    HuxPtr<XSceneCamera> other = Make<XSceneCamera>();
    scene->AddLight(light, rootA, nullptr, 0);
    scene->AddLight(other, rootA, nullptr, 0);
    scene->AddLight(light, rootB, nullptr, 0);

    // A null node means every entry under the given root. Finding none is a success in this form,
    // while naming a node that has no entry under the root, as with other and rootB below, fails.
    EXPECT_EQ(scene->RemoveLight(nullptr, Make<XGroup>()), S_OK) << "no entries under that root";
    EXPECT_EQ(scene->GetLightCount(), 3u);
    EXPECT_EQ(scene->RemoveLight(other, rootB), E_FAIL);
    EXPECT_EQ(scene->RemoveLight(light, rootB), S_OK);
    EXPECT_EQ(scene->GetLightCount(), 2u);
    // Of the three entries, the pair of light and rootB is already gone; this call takes the two
    // left under rootA, so the count goes from 2 to 0.
    EXPECT_EQ(scene->RemoveLight(nullptr, rootA), S_OK);
    EXPECT_EQ(scene->GetLightCount(), 0u);
    EXPECT_EQ(light->AddRef(), 1u) << "every entry let its node go";
    light->Release();
    // Starts out non-null, so the null found afterwards proves that the failed lookup cleared the
    // out-pointer and did not merely leave it alone.
    const XMatrix43f* world = &XMatrix::kIdentity;
    EXPECT_EQ(scene->GetLightWorldMatrix(light, rootA, &world), E_FAIL);
    EXPECT_EQ(world, nullptr);
}

TEST(XSScene, TheWorldMatrixComposesThePathInnermostFirst)
{
    HuxPtr<IXScene> scene = NewScene();
    HuxPtr<XSceneCamera> proxy = Make<XSceneCamera>();
    HuxPtr<XGroup> root = Make<XGroup>();
    HuxPtr<XTransform> outer = Make<XTransform>();
    outer->SetTranslate({0, 0, 5});
    HuxPtr<XTransform> inner = Make<XTransform>();
    inner->SetRotate({0, kHalfPi, 0});
    // The path is listed outermost first but applied from its end. For (1, 0, 0) the turn gives
    // (0, 0, -1) and the move (0, 0, 4); applied the other way round, the point would land at (5,
    // 0, -1).
    XMatrix* path[] = {outer, inner};
    ASSERT_EQ(scene->AddProxy(proxy, root, path, 2), S_OK);

    const XMatrix43f* world = nullptr;
    ASSERT_EQ(scene->GetProxyWorldMatrix(proxy, root, &world), S_OK);
    // Turned about y (x to -z), then moved by (0, 0, 5).
    ExpectPoint(Map(*world, {1, 0, 0}), {0, 0, 4});
    ExpectPoint(Map(*world, {0, 0, 0}), {0, 0, 5});

    // A change after recording is picked up: the cores are brought up to date first.
    outer->SetTranslate({0, 0, 7});
    ASSERT_EQ(scene->GetProxyWorldMatrix(proxy, root, &world), S_OK);
    // The turned point (0, 0, -1) moved by 7 gives 6. The path itself was not recorded again, so
    // the registry must refer to the live cores and not to matrices saved by AddProxy.
    ExpectPoint(Map(*world, {1, 0, 0}), {0, 0, 6});
}

TEST(XSScene, NullOutPointersAreRefusedInEveryFamily)
{
    HuxPtr<IXScene> scene = NewScene();
    HuxPtr<XSceneCamera> node = Make<XSceneCamera>();
    HuxPtr<XGroup> root = Group(nullptr, {});
    // Pointers to members let one loop body check all three families. The table compiles only
    // while the matching methods of each family keep the same signature.
    typedef HRESULT (IXScene::*AddFn)(XContainer*, XContainer*, XMatrix* const*, uint32_t);
    typedef HRESULT (IXScene::*GetFn)(uint32_t, XContainer**, XContainer**);
    typedef HRESULT (IXScene::*WorldFn)(XContainer*, XContainer*, const XMatrix43f**);
    const struct
    {
        const char* family;
        AddFn add;
        GetFn get;
        WorldFn world;
    } families[] = {
        {"camera", &IXScene::AddCamera, &IXScene::GetCamera, &IXScene::GetCameraWorldMatrix},
        {"light", &IXScene::AddLight, &IXScene::GetLight, &IXScene::GetLightWorldMatrix},
        {"proxy", &IXScene::AddProxy, &IXScene::GetProxy, &IXScene::GetProxyWorldMatrix},
    };
    for (const auto& f : families)
    {
        // Each round adds to its own family, so index 0 below is that family's sole entry,
        // whatever the earlier rounds added. A fatal assertion stops here because the lookups need
        // the entry.
        ASSERT_EQ(((*scene).*f.add)(node, root, nullptr, 0), S_OK);
        XContainer* got = nullptr;
        // Each out-pointer is tested as null on its own, with a valid index and the other one
        // valid, so E_POINTER can come from nothing else.
        EXPECT_EQ(((*scene).*f.get)(0, nullptr, &got), E_POINTER) << f.family;
        EXPECT_EQ(((*scene).*f.get)(0, &got, nullptr), E_POINTER) << f.family;
        // The entry exists here, so the refusal is due to the missing out-pointer and not to a
        // failed lookup.
        EXPECT_EQ(((*scene).*f.world)(node, root, nullptr), E_POINTER) << f.family;
        // A missing entry with no out-pointer is refused the same way.
        EXPECT_EQ(((*scene).*f.world)(root, node, nullptr), E_POINTER) << f.family;
        XContainer* gotRoot = nullptr;
        EXPECT_EQ(((*scene).*f.get)(0, &got, &gotRoot), S_OK) << f.family;
        EXPECT_EQ(got, node.Get());
        const XMatrix43f* world = nullptr;
        // The successful call after the refusals shows that they left the entry usable.
        EXPECT_EQ(((*scene).*f.world)(node, root, &world), S_OK) << f.family;
        EXPECT_NE(world, nullptr);
    }
}

TEST(XSScene, ClearEmptiesEveryFamily)
{
    HuxPtr<IXScene> scene = NewScene();
    HuxPtr<XGroup> root = Make<XGroup>();
    HuxPtr<XSceneCamera> node = Make<XSceneCamera>();
    // The same node and root go into all three families, so a Clear that forgets one shows up both
    // in the sum of the counts and in the node's reference count.
    scene->AddCamera(node, root, nullptr, 0);
    scene->AddLight(node, root, nullptr, 0);
    scene->AddProxy(node, root, nullptr, 0);
    EXPECT_EQ(scene->Clear(), S_OK);
    // The counts are unsigned and small, so the sum is zero only when each of them is.
    EXPECT_EQ(scene->GetCameraCount() + scene->GetLightCount() + scene->GetProxyCount(), 0u);
    // Back to the test's own reference: every family has let the node go, and the Release that
    // follows undoes this probe.
    EXPECT_EQ(node->AddRef(), 1u);
    node->Release();
    EXPECT_EQ(scene->GetClass(), XScene::GetStaticClass());
}
} // namespace
