// Scene graphs for the instance and scheduler tests, made by class id as archives make them: a
// root group with bones (a matrix field to drive), a shape whose geometry has a colour set and
// whose shader's first texture stage has a texture generator, and a second branch that holds a
// node of the same name; a probe node whose one vector field records every write; and clip
// libraries built, finalised and checked to keep the order the test gave.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XCtr/XContainer.h"
#include "XMath/XVector.h"
#include "XS/nodes/XNode.h"
#include "XSAnim/IXAnimClipLibrary.h"

class XBone;
class XGroup;
class XShape;
class XGeoSet;
class XConstColorSet;
class XTexturePlacement2D;

namespace AnimTest
{
void StartOnce();

// A new container of class T made by class id, with one reference held; a node gets the name.
template <class T> HuxPtr<T> Make(const char* name = nullptr)
{
    StartOnce();
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(T::GetStaticClass()->GetDescriptor()->classId);
    HuxPtr<T> object(made != nullptr
                         ? static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)))
                         : nullptr);
    if constexpr (std::is_base_of_v<XNode, T>)
    {
        if (object && name != nullptr)
            object->m_name = name;
    }
    return object;
}

struct Scene
{
    HuxPtr<XGroup> root;          // "Root"
    XBone* arm;                   // "Root/Arm"
    XBone* armHand;               // "Root/Arm/Hand"
    XShape* body;                 // "Root/Body"
    XGeoSet* geometry;            // Body's Geometry
    XConstColorSet* colors;       // its ColorSet
    XTexturePlacement2D* texture; // TextureGen of the first stage of Body's Shader
    XGroup* other;                // "Root/Other"
    XBone* otherHand;             // "Root/Other/Hand"
};
Scene MakeScene();

// Field indexes the bindings name.
constexpr uint8_t kBoneTransform = 6;     // XBone "Transform" (16 floats)
constexpr uint8_t kBoneAffine = 7;        // XBone "Affine" (Boolean)
constexpr uint8_t kGeoPrimitiveCount = 3; // XGeoSet "PrimitiveCount" (Uint32)
constexpr uint8_t kColorColor = 2;        // XConstColorSet "Color" (4 floats)
constexpr uint8_t kTextureRotateUV = 3;   // XTexturePlacement2D "RotateUV"
constexpr uint8_t kNodeChildren = 4;      // XInteriorNode "Children" (an array)

// A node with two fields: "Probe" (index 4, four floats) records every write; "Level" (index
// 5, Float32) does not.
class AnimProbe : public XNode
{
public:
    struct Write
    {
        uint32_t mask;
        XVector4f value; // after the write
    };
    static XContainerClass* GetStaticClass();

    XVector4f m_probe = {};
    float m_level = 0.0f;
    std::vector<Write> writes;

protected:
    template <class T> friend IXUnknown* ::XContainerFactory();
    AnimProbe() = default;
    ~AnimProbe() override = default;
};
constexpr uint8_t kProbeField = 4;
constexpr uint8_t kLevelField = 5;

XAnimBindingRecord Binding(const char* path, uint8_t field, uint8_t subEntry = 0, uint16_t flags = 0);

// A curve of one binding; a constant value when keys is a single key.
struct CurveDef
{
    uint16_t binding;
    std::vector<XAnimKey> keys;
    uint16_t bits = kAnimChannel_MustContribute;
};
struct ClipDef
{
    const char* name;
    float duration;
    std::vector<CurveDef> curves;
};
// Bindings and clips in the order Finalise keeps (sorted paths, sorted names).
HuxPtr<IXAnimClipLibrary> BuildLibrary(const std::vector<XAnimBindingRecord>& bindings,
                                       const std::vector<ClipDef>& clips);
} // namespace AnimTest
