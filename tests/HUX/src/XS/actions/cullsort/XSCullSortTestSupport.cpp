/*
 * Makes the objects, scenes and text dumps that the cull-sort tests work with. Actions and cameras
 * are created through Huxmo by class id, while shapes, shaders and matrices come from Make and
 * have their values set directly. BuildLayers joins these into one root and one camera per layer,
 * with the shaders and the skeleton shared by all layers. Dump and DumpBin go the other way and
 * turn a display list or a bin into lines of text. Failures are recorded with EXPECT_EQ, so a
 * helper still returns and the test carries on.
 */
#include "HUX/src/XS/actions/cullsort/XSCullSortTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "XBase/Huxmo.h"
#include "XS/actions/camera/XCamera.h"
#include "XMath/XMatrix4.h"
#include "XS/nodes/XNode.h"
#include "XS/progeometry/XPsSkinShape.h"
#include "XS/selectors/XChildSelector.h"
#include "XS/selectors/XDetail.h"
#include "XS/selectors/XSwitch.h"
#include "XS/skinning/XBone.h"
#include "XS/skinning/XSkin.h"
#include "XS/transforms/XTransform.h"
#include "XS/transforms/XMatrixEntry.h"
#include "XS/transforms/XProjectionMatrixEntry.h"
#include "XS/transforms/XViewMatrixEntry.h"

namespace XSTest
{
namespace
{
HuxPtr<IXCullSortAction> NewByClassId(const CLSID& id)
{
    HuxPtr<IXCullSortAction> action;
    // A fatal ASSERT cannot be used in a function that returns a value, so after a failed creation
    // the caller still gets the pointer as it stands.
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&id, &IID_IXCullSortAction, action.ReceiveVoid()), S_OK);
    return action;
}

std::string Number(float value)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 1.0f gives "1" and 0.1f gives
    // "0.1", although its double value is slightly larger. Negative zero prints as "-0".
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}
} // namespace

HuxPtr<IXCullSortAction> NewCullSort()
{
    return NewByClassId(CLSID_XCullSortAction);
}

HuxPtr<IXCullSortAction> NewThreadedCullSort()
{
    return NewByClassId(CLSID_XThreadedCullSortAction);
}

HuxPtr<IXCamera> NewCamera()
{
    HuxPtr<IXCamera> camera;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, camera.ReceiveVoid()),
              S_OK);
    return camera;
}

HuxPtr<XPsShaderInstance> Shader(uint32_t renderBin)
{
    HuxPtr<XPsShaderInstance> shader = Make<XPsShaderInstance>();
    shader->SetTransparencyKind(renderBin);
    return shader;
}

HuxPtr<XPsShape> PsShape(const char* name, XContainer* shader, const XVector3f& centre)
{
    HuxPtr<XPsShape> shape = Make<XPsShape>();
    shape->m_name = name;
    // A null shader is stored as null without going through Ref.
    shape->m_shader = shader != nullptr ? Ref(shader) : nullptr;
    shape->m_bounds = {centre, 1.0f};
    return shape;
}

HuxPtr<XMatrix> Translate(float x, float y, float z)
{
    HuxPtr<XMatrix> core = Make<XMatrix>();
    // Starts from the identity because only the first three entries of row 3 are written below.
    // Dump reads its "world" numbers from that same row.
    core->m_matrix = XMatrix::kIdentity;
    core->m_matrix.m[3][0] = x;
    core->m_matrix.m[3][1] = y;
    core->m_matrix.m[3][2] = z;
    return core;
}

std::vector<std::string> Dump(const XDisplayList* list, const ScopeNames& scopes)
{
    std::vector<std::string> lines;
    const uint32_t count = list->m_children.GetCount();
    IXSerializable* const* words = list->m_children.GetElementsAs<IXSerializable*>();
    for (uint32_t i = 0; i < count; ++i)
    {
        XContainer* word = XContainer::FromSerializable(words[i]);
        // Classes are compared by address, so only the exact class matches; an entry of a derived
        // class would fall through to the last branch. That branch treats the word as an XNode, so
        // anything else in the list must be one.
        HuxClass* record = words[i]->GetClass();
        if (record == XProjectionMatrixEntry::GetStaticClass())
            lines.push_back("projection");
        else if (record == XViewMatrixEntry::GetStaticClass())
            lines.push_back("view");
        else if (record == XMatrixEntry::GetStaticClass())
        {
            const auto& m = static_cast<XMatrixEntry*>(word)->m_matrix.m;
            lines.push_back("world " + Number(m[3][0]) + " " + Number(m[3][1]) + " " + Number(m[3][2]));
        }
        else if (record == XLightScope::GetStaticClass())
        {
            // The flag is tested before the label, so a default scope prints "scope default" even
            // if the map names it. A scope that is neither default nor in the map prints "scope
            // ?".
            const bool isDefault = (word->GetFlags() & XCullSortActionBase::kDefaultScopeFlag) != 0;
            const auto named = scopes.find(word);
            lines.push_back("scope " + (isDefault               ? std::string("default")
                                        : named != scopes.end() ? named->second
                                                                : std::string("?")));
        }
        else
            lines.push_back(static_cast<const char*>(static_cast<XNode*>(word)->m_name));
    }
    return lines;
}

std::vector<std::string> DumpBin(const XCullSortAction* action, uint32_t bin)
{
    std::vector<std::string> lines;
    // Lines keep the bin's own order, so a comparison with expected lines also checks the sorting.
    for (uint32_t i = 0; i < action->GetBinShapeCount(bin); ++i)
    {
        const XCullSortRecord* record = action->GetBinShape(bin, i);
        std::string line = static_cast<const char*>(record->node->m_name);
        line += " m=" + std::to_string(record->GetMatrixIndex()) +
                " s=" + std::to_string(record->GetScopeIndex());
        if (record->IsRanged())
            line += " ranged";
        lines.push_back(line);
    }
    return lines;
}

LayeredScene BuildLayers(uint32_t layers, uint32_t groupsPerLayer, bool withSkins)
{
    LayeredScene scene;
    // The kinds run 0, 1, 2, 3, 0, 1, so kinds 0 and 1 each have two distinct shader instances.
    for (uint32_t i = 0; i < 6; ++i)
        scene.shaders.push_back(Shader(i % 4));
    scene.skeleton = Group(nullptr, {});
    HuxPtr<XBone> bone = Make<XBone>();
    // The pose moves the bone one unit along y, so it is not the identity.
    XMatrix4::MakeTranslation(bone->m_poseMatrix, 0, 1, 0);
    AddChildren(scene.skeleton, {bone});
    const XCameraProjection projection = {-0.64f, 0.64f, -0.48f, 0.48f, 1.0f, 1000.0f, 0, 0};
    for (uint32_t layer = 0; layer < layers; ++layer)
    {
        HuxPtr<XGroup> root = Group(nullptr, {});
        for (uint32_t g = 0; g < groupsPerLayer; ++g)
        {
            HuxPtr<XTransform> place = Make<XTransform>();
            // Group 9 of layer 2 stands at (2, 2, -4). The x and z pair repeats only after 35
            // groups.
            place->SetTranslate(
                {static_cast<float>(g % 7), static_cast<float>(layer), -static_cast<float>(g % 5)});
            place->SetRotate({0.1f * static_cast<float>(g), 0.2f, 0.05f * static_cast<float>(layer)});
            place->SetScale({1.0f, 1.0f + 0.1f * static_cast<float>(g % 3), 1.0f});
            HuxPtr<XGroup> group = Group(place, {});
            // Each group uses all six shaders once, starting at a different one: group 4 takes 4,
            // 5, 0, 1, 2, 3. Local z runs from -2 to 1.5, which spreads the depths within a group.
            for (uint32_t i = 0; i < 6; ++i)
                AddChildren(group, {PsShape("s", scene.shaders[(g + i) % scene.shaders.size()],
                                            {0.3f * static_cast<float>(i), 0.0f,
                                             0.7f * static_cast<float>(i) - 2.0f})});
            HuxPtr<XContainer> core;
            // The inner group's core cycles with g: a switch left as made, a child selector set to
            // 1, then a detail of 1.5. Twenty groups give seven, seven and six of them.
            if (g % 3 == 0)
                core = HuxPtr<XContainer>(Make<XSwitch>().Get());
            else if (g % 3 == 1)
            {
                HuxPtr<XChildSelector> selector = Make<XChildSelector>();
                selector->m_selectedChild = 1;
                core = HuxPtr<XContainer>(selector.Get());
            }
            else
            {
                HuxPtr<XDetail> detail = Make<XDetail>();
                detail->m_detail = 1.5f;
                core = HuxPtr<XContainer>(detail.Get());
            }
            // Shape "a" alternates between shaders 0 and 1, while "b" and "c" keep 2 and 3.
            AddChildren(group,
                        {Group(core, {PsShape("a", scene.shaders[g % 2]), PsShape("b", scene.shaders[2]),
                                      PsShape("c", scene.shaders[3])})});
            AddChildren(root, {group});
        }
        if (withSkins)
        {
            HuxPtr<XPsSkinShape> skinned = Make<XPsSkinShape>();
            skinned->m_name = "skinned";
            skinned->m_shader = Ref(scene.shaders[0]);
            // The skinned shape refers to the same bone object that hangs under the shared
            // skeleton.
            EXPECT_EQ(
                XContainer::AppendToArrayField(skinned, XFieldOffsetOf(&XPsSkinShape::m_bones), Ref(bone)),
                S_OK);
            HuxPtr<XSkin> skin = Make<XSkin>();
            skin->m_skeleton = Ref(scene.skeleton);
            AddChildren(skin, {skinned});
            AddChildren(root, {skin});
        }
        HuxPtr<IXCamera> camera = NewCamera();
        // Each camera stands one unit further back than the last, so layer 3 looks from (0, 2,
        // 13).
        camera->SetPosition({0.0f, 2.0f, 10.0f + static_cast<float>(layer)});
        camera->SetTarget({0.0f, 0.0f, 0.0f});
        camera->SetProjection(projection);
        // Roots and cameras are pushed together, so one layer index fits both vectors.
        scene.roots.push_back(root);
        scene.cameras.push_back(camera);
    }
    return scene;
}

void EnablePair(IXCullSortAction* action, uint32_t a, uint32_t b, IXCamera* camera)
{
    // The camera is set before the pair is enabled, and both bins share it.
    EXPECT_EQ(action->SetBinPairCamera(a, b, camera), S_OK);
    EXPECT_EQ(action->EnableBinPair(a, b, 1), S_OK);
}
} // namespace XSTest
