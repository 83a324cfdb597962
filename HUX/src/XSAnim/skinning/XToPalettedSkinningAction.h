// XToPalettedSkinningAction: rewrites the skinned geometry of a graph in place. Weight sets
// holding one weight per bone for every vertex become palette weight sets keeping each
// vertex's strongest influences (bone indices and normalised weights); in PS2 mode skinned
// triangle and strip sets are replaced by their packed form, whose vertices carry two bone
// palette registers in the position's fourth component and two fixed-point weights beside the
// texture coordinates, and which lists the bones of its palette. The steps hand their results
// to the enclosing step (weight set to geometry, geometry to skin shape). Skins of more than
// 256 bones are refused, and every write into the packed buffers stays within them. Made by
// class id; one Apply at a time.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxActionImpl.h"
#include "XCtr/XActionClass.h"
#include "XMath/XCoord.h"
#include "XSAnim/skinning/IXToPalettedSkinningAction.h"

class XGeoSet;
class XPaletteWeightSet;
class XWeightSet;

extern const CLSID CLSID_XToPalettedSkinningAction;

class XToPalettedSkinningAction final : public HuxActionImpl<IXToPalettedSkinningAction>
{
public:
    // The bone table: bones 0 to 255.
    static constexpr uint32_t kMaxBones = 256;
    static constexpr int16_t kNotInPalette = -1;
    // Packed registers: palette index i is register 29 + 4 i; weights are fixed point x 4096.
    static constexpr uint32_t kFirstRegister = 29;
    static constexpr uint32_t kRegisterStride = 4;
    static constexpr float kWeightScale = 4096.0f;

    HUX_BEGIN_INTERFACE_TABLE(XToPalettedSkinningAction)
    HUX_INTERFACE_ENTRY(IXToPalettedSkinningAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXToPalettedSkinningAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXToPalettedSkinningAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XToPalettedSkinningAction* Of(XActionBase* action)
    {
        return static_cast<XToPalettedSkinningAction*>(action);
    }

    HRESULT SetTargetObject(IXUnknown* object) override;
    IXUnknown* GetTargetObject() override { return m_target; }
    HRESULT SetMaxInfluences(uint32_t count) override;
    uint32_t GetMaxInfluences() override { return m_maxInfluences; }
    HRESULT SetForceMaxInfluences(bool on) override;
    HRESULT SetPS2Mode(bool on) override;

    uint32_t GetPaletteSize() const { return m_paletteSize; }
    bool InPS2Mode() const { return m_ps2Mode; }

    // ---- the steps, one per handled class ----
    HRESULT WeightSetStep(XWeightSet* source);
    HRESULT GeometryStep(XGeoSet* geometry);
    HRESULT SlGeometryStep(XContainer* geometry);
    HRESULT SkinShapeStep(XContainer* shape);
    // The position, texture-coordinate and weight writes of the packed form.
    HRESULT CopyPositions(const float* coords, uint32_t count, uint32_t stride);
    HRESULT CopyShortTexCoords(const int16_t* uvs, uint32_t count);
    HRESULT CopyFloatTexCoords(const float* uvs, uint32_t count);

private:
    XToPalettedSkinningAction() = default;
    ~XToPalettedSkinningAction() override;
    template <class T> friend IXUnknown* XActionFactory();

    // The kept influences of every vertex of the source into the converted weight set; marks
    // the bones used.
    void KeepStrongest(const XWeightSet* source, uint32_t influences, uint32_t vertices);
    // Numbers the used bones in ascending order; the palette size.
    void BuildPalette();
    // The registers and weights of the packed vertices from the converted weight set.
    void PackInfluences(uint32_t influences, uint32_t vertices);
    // The packed set replacing a skinned triangle or strip set, or null for another kind.
    HRESULT BuildPacked(XGeoSet* source);

    HuxPtr<IXUnknown> m_target;
    HuxPtr<XPaletteWeightSet> m_convertedWeights;
    HuxPtr<XGeoSet> m_convertedGeometry;
    uint32_t m_maxInfluences = 4;
    // The packed geometry's entries being filled, and their number.
    XCoord4s* m_texCoordBuffer = nullptr;
    XCoord4f* m_positionBuffer = nullptr;
    uint32_t m_bufferVertices = 0;
    int16_t m_boneTable[kMaxBones] = {};
    uint32_t m_paletteSize = 0;
    bool m_ps2Mode = false;
    bool m_forceMaxInfluences = false;
};
