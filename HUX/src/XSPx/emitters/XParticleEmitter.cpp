/*
 * Describes the particle emitter's serialised fields to the container system and owns the runtime
 * state hung on a live emitter. The registration function builds one table that ties each name to
 * a member, an index, a schema version and a default, and the class macro takes that function
 * together with the class version. Emitter classes derived from this one number their own fields
 * from its kFieldCount, so table and header must change together. The bodies at the end need the
 * complete types of the state and the particle set, which the header only forward declares.
 */
#include "XSPx/emitters/XParticleEmitter.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XSPx/XSPxClassRecord.h"
#include "XSPx/state/BaseEmitterState.h"

// A namespace-scope const has internal linkage by default; the extern declaration in the included
// header is what lets other sources link to this one.
const CLSID CLSID_XParticleEmitter = {
    0x840BA792, 0x0A48, 0x4878, {0x81, 0x57, 0x97, 0x09, 0x75, 0x1D, 0x7B, 0x92}};

namespace
{
using C = XParticleEmitter;

// Each constant pairs the "Schema" attribute with the version a field arrived in. Several fields
// may share one, as the five alternate-rate fields share kSince10, and a field without one carries
// no version. The table below is static and keeps what Get() returns, so these live at namespace
// scope rather than as temporaries. A field of a newer version needs a new constant here and a
// higher number in the class macro.
const XSFieldAttributes kSince2("Schema", "2");
const XSFieldAttributes kSince3("Schema", "3");
const XSFieldAttributes kSince4("Schema", "4");
const XSFieldAttributes kSince5("Schema", "5");
const XSFieldAttributes kSince6("Schema", "6");
const XSFieldAttributes kSince7("Schema", "7");
const XSFieldAttributes kSince8("Schema", "8");
const XSFieldAttributes kSince9("Schema", "9");
const XSFieldAttributes kSince10("Schema", "10");
const XSFieldAttributes kSince11("Schema", "11");
const XSFieldAttributes kSince12("Schema", "12");
const XSFieldAttributes kSince13("Schema", "13");
const XSFieldAttributes kSince14("Schema", "14");

// Shared default of the three vector fields, equal to their member initialisers in the header.
constexpr XVector3f kZero3 = {0.0f, 0.0f, 0.0f};

// Builds the options of an enumeration field, whose member is a plain uint32_t, so the items
// record is what ties it to its named values. BlendMode passes kSince4 and gets a version;
// FadeMode passes nothing and its attributes stay null.
XFieldOptions Enum(const XSubTypeRecord& items, const XSFieldAttributes* since = nullptr)
{
    return {.subType = &items, .attributes = since != nullptr ? since->Get() : nullptr};
}

HRESULT RegisterParticleEmitterFields(HuxClass* record)
{
    using B = XSFBoolDescriptor;
    using F = XSFFloat32Descriptor;
    using S = XSFStringDescriptor;
    using E = XSFEnumDescriptor;
    // The first index after those of the base class. If XGeometry had 10 fields, ParticleSet would
    // be 10, Edges 67, and a derived emitter would start at 68.
    constexpr uint8_t k = XGeometry::kFieldCount;
    // Built once, on the first call. Indices follow stored order, not age: RateModifier of version
    // 14 sits at k + 50, before Edges of version 12 at k + 57. A field put in the middle therefore
    // shifts the index of every later entry. Defaults that are not zero, such as true for
    // AllowGroundZero, 10000000 for BoundsSphereRadius and the identity matrices, repeat the
    // header's initialisers, and the two have to agree.
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("ParticleSet", &C::m_particleSet, k + 0,
                                {.subType = &g_SubType_XPsParticleSet}),
        S::Field("Name", &C::m_name, k + 1),
        B::Field("Active", &C::m_active, k + 2),
        XSFUint32Descriptor::Field("MaxParticles", &C::m_maxParticles, k + 3),
        F::Field("LifeSpan", &C::m_lifeSpan, k + 4),
        B::Field("EmitterStaysAliveWhenExpired", &C::m_emitterStaysAliveWhenExpired, k + 5,
                 {.attributes = kSince2.Get()}),
        S::Field("GraphicalResource", &C::m_graphicalResource, k + 6),
        S::Field("ShaderResource", &C::m_shaderResource, k + 7, {.attributes = kSince6.Get()}),
        S::Field("TextureResource", &C::m_textureResource, k + 8, {.attributes = kSince6.Get()}),
        B::Field("MatAdd", &C::m_matAdd, k + 9, {.attributes = kSince7.Get()}),
        B::Field("MatSub", &C::m_matSub, k + 10, {.attributes = kSince7.Get()}),
        B::Field("AllowGroundZero", &C::m_allowGroundZero, k + 11,
                 {.attributes = kSince13.Get(), .defaultValue = XFieldDefault(true)}),
        E::Field("BlendMode", &C::m_blendMode, k + 12, Enum(g_SubType_BlendMode, &kSince4)),
        B::Field("EmitterUsesWorldSpace", &C::m_emitterUsesWorldSpace, k + 13),
        XSFMatrix43fDescriptor::Field("EmitterXForm", &C::m_emitterXForm, k + 14).Default(C::kIdentity43),
        XSFMatrix3fDescriptor::Field("GravityMatrix", &C::m_gravityMatrix, k + 15).Default(C::kIdentity3),
        XSFMatrix43fDescriptor::Field("CameraMatrix", &C::m_cameraMatrix, k + 16).Default(C::kIdentity43),
        F::Field("MinSpreadAngle", &C::m_minSpreadAngle, k + 17, {.attributes = kSince3.Get()}),
        F::Field("MaxSpreadAngle", &C::m_maxSpreadAngle, k + 18),
        F::Field("Gravity", &C::m_gravity, k + 19),
        B::Field("InwardSpreadVelocity", &C::m_inwardSpreadVelocity, k + 20, {.attributes = kSince9.Get()}),
        F::Field("EmitterRotation", &C::m_emitterRotation, k + 21, {.attributes = kSince8.Get()}),
        F::Field("Rate", &C::m_rate, k + 22),
        F::Field("RateDeviation", &C::m_rateDeviation, k + 23),
        B::Field("UseAltRate", &C::m_useAltRate, k + 24, {.attributes = kSince10.Get()}),
        F::Field("AltRate", &C::m_altRate, k + 25, {.attributes = kSince10.Get()}),
        F::Field("AltRateDeviation", &C::m_altRateDeviation, k + 26, {.attributes = kSince10.Get()}),
        F::Field("AltRateS0", &C::m_altRateS0, k + 27, {.attributes = kSince10.Get()}),
        F::Field("FlatAltTimeSpan", &C::m_flatAltTimeSpan, k + 28, {.attributes = kSince10.Get()}),
        E::Field("FadeMode", &C::m_fadeMode, k + 29, Enum(g_SubType_FadeMode)),
        E::Field("ColourChange", &C::m_colourChange, k + 30, Enum(g_SubType_ColourChange)),
        E::Field("SizeChange", &C::m_sizeChange, k + 31, Enum(g_SubType_SizeChange)),
        E::Field("EmitterShape", &C::m_emitterShape, k + 32, Enum(g_SubType_EmitterShape)),
        F::Field("MaxEmitterRadius", &C::m_maxEmitterRadius, k + 33),
        F::Field("MinEmitterRadius", &C::m_minEmitterRadius, k + 34),
        F::Field("BoundsSphereRadius", &C::m_boundsSphereRadius, k + 35,
                 {.attributes = kSince5.Get(), .defaultValue = XFieldDefault(10000000.0f)}),
        F::Field("CylinderEmitterMinHeight", &C::m_cylinderEmitterMinHeight, k + 36,
                 {.attributes = kSince3.Get()}),
        F::Field("CylinderEmitterMaxHeight", &C::m_cylinderEmitterMaxHeight, k + 37,
                 {.attributes = kSince3.Get()}),
        F::Field("InitialSpeed", &C::m_initialSpeed, k + 38),
        F::Field("InitialSpeedDeviation", &C::m_initialSpeedDeviation, k + 39),
        F::Field("InitialEnergy", &C::m_initialEnergy, k + 40),
        F::Field("EnergyDeviation", &C::m_energyDeviation, k + 41),
        F::Field("InitialSize", &C::m_initialSize, k + 42),
        F::Field("InitialSizeDeviation", &C::m_initialSizeDeviation, k + 43),
        F::Field("FinalSizeFactor", &C::m_finalSizeFactor, k + 44),
        F::Field("InitialAlpha", &C::m_initialAlpha, k + 45),
        F::Field("TargetAlpha", &C::m_targetAlpha, k + 46),
        F::Field("FinalAlpha", &C::m_finalAlpha, k + 47),
        F::Field("FadeInEnergy", &C::m_fadeInEnergy, k + 48),
        F::Field("FadeOutEnergy", &C::m_fadeOutEnergy, k + 49),
        F::Field("RateModifier", &C::m_rateModifier, k + 50, {.attributes = kSince14.Get()}),
        XSFVector3fDescriptor::Field("LinearVelocity", &C::m_linearVelocity, k + 51).Default(kZero3),
        B::Field("RecurringLinearVelocityUpdate", &C::m_recurringLinearVelocityUpdate, k + 52),
        XSFVector3fDescriptor::Field("WindVector", &C::m_windVector, k + 53).Default(kZero3),
        S::Field("SecondaryEmitterContainerName", &C::m_secondaryEmitterContainerName, k + 54),
        S::Field("ParticleDeathEmitterContainerName", &C::m_particleDeathEmitterContainerName, k + 55),
        XSFVector3fDescriptor::Field("OffsetPhyToRend", &C::m_offsetPhyToRend, k + 56,
                                     {.attributes = kSince11.Get()})
            .Default(kZero3),
        XSFInt32Descriptor::Field("Edges", &C::m_edges, k + 57, {.attributes = kSince12.Get()}),
    };
    // Ties the 58 entries to the 58 the header adds to kFieldCount. A mismatch would make derived
    // classes start their indices too early or too late. Only the number of entries is compared,
    // so a repeated or skipped index still compiles.
    static_assert(sizeof(kFields) / sizeof(kFields[0]) == C::kFieldCount - XGeometry::kFieldCount);
    // The result is handed back unchanged, so a failed registration reaches the caller.
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

// Version 14: the highest version any field arrived in (RateModifier).
XSPX_DEFINE_CONTAINER_CLASS(XParticleEmitter, XGeometry, 14, RegisterParticleEmitterFields)

XParticleEmitter::XParticleEmitter() = default;

// The state before the references its children hold are needed no more; the fields after.
XParticleEmitter::~XParticleEmitter()
{
    // Left to the compiler, members would go in reverse order of declaration, and both template
    // references would be dropped before the state. The explicit reset puts the state first; on an
    // emitter that never had one it does nothing.
    m_state.reset();
}

XPsParticleSet* XParticleEmitter::GetParticleSet() const
{
    // The field is typed as IXSerializable and may hold another kind of object, so the cast is
    // made on every call and callers must be ready for null.
    return XSCast<XPsParticleSet>(m_particleSet.Get());
}

void XParticleEmitter::SetParticleSet(XPsParticleSet* set)
{
    // The conversion to the base needs the complete type, which is why this is not inline in the
    // header. A null set stays null through the cast and empties the field.
    m_particleSet = static_cast<IXSerializable*>(set);
}

void XParticleEmitter::SetState(std::unique_ptr<BaseEmitterState> state)
{
    // The new pointer is stored before the old state is deleted, so GetState() already answers
    // with the new one while the old destructor runs. Passing null just drops the state.
    m_state = std::move(state);
}
