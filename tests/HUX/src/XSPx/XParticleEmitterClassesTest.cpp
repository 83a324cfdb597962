// The emitter classes as archives meet them: every class with its own fields in stored order,
// their types and the version each arrived in, made by class id with their defaults; the
// enumerations' item orders; bodies of older class versions read by today's classes; and the
// containers through a binary archive.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HUX/src/XS/XSOlderArchive.h"
#include "HUX/src/XSPx/ParticleTestSupport.h"
#include "XBase/Huxmo.h"
#include "XBase/TypeInfo.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XFieldDescriptor.h"
#include "XSPx/XSPxClasses.h"
#include "XSPx/XSPxModule.h"
#include "XSPx/emitters/XEmitterLightData.h"
#include "XSPx/emitters/XMissileTrailEmitter.h"
#include "XSPx/emitters/XMultipleAnimSetEmitter.h"
#include "XSPx/emitters/XRainEmitter.h"
#include "XSPx/emitters/XRespawningParticleEmitter.h"
#include "XSPx/emitters/XSnowEmitter.h"

namespace
{
using namespace ParticleTest;

struct Field
{
    const char* name;
    const char* type; // as stored
    int since;        // 0: always; negative: obsolete from -since
};

struct Row
{
    const char* name;
    const char* parent;
    uint8_t version;
    std::vector<Field> fields;
};

const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        {"XParticleEmitter",
         "XGeometry",
         14,
         {{"ParticleSet", "Container XPsParticleSet", 0},
          {"Name", "String", 0},
          {"Active", "Boolean", 0},
          {"MaxParticles", "Uint32", 0},
          {"LifeSpan", "Float32", 0},
          {"EmitterStaysAliveWhenExpired", "Boolean", 2},
          {"GraphicalResource", "String", 0},
          {"ShaderResource", "String", 6},
          {"TextureResource", "String", 6},
          {"MatAdd", "Boolean", 7},
          {"MatSub", "Boolean", 7},
          {"AllowGroundZero", "Boolean", 13},
          {"BlendMode", "Enum BlendMode", 4},
          {"EmitterUsesWorldSpace", "Boolean", 0},
          {"EmitterXForm", "Matrix43f", 0},
          {"GravityMatrix", "Matrix3f", 0},
          {"CameraMatrix", "Matrix43f", 0},
          {"MinSpreadAngle", "Float32", 3},
          {"MaxSpreadAngle", "Float32", 0},
          {"Gravity", "Float32", 0},
          {"InwardSpreadVelocity", "Boolean", 9},
          {"EmitterRotation", "Float32", 8},
          {"Rate", "Float32", 0},
          {"RateDeviation", "Float32", 0},
          {"UseAltRate", "Boolean", 10},
          {"AltRate", "Float32", 10},
          {"AltRateDeviation", "Float32", 10},
          {"AltRateS0", "Float32", 10},
          {"FlatAltTimeSpan", "Float32", 10},
          {"FadeMode", "Enum FadeMode", 0},
          {"ColourChange", "Enum ColourChange", 0},
          {"SizeChange", "Enum SizeChange", 0},
          {"EmitterShape", "Enum EmitterShape", 0},
          {"MaxEmitterRadius", "Float32", 0},
          {"MinEmitterRadius", "Float32", 0},
          {"BoundsSphereRadius", "Float32", 5},
          {"CylinderEmitterMinHeight", "Float32", 3},
          {"CylinderEmitterMaxHeight", "Float32", 3},
          {"InitialSpeed", "Float32", 0},
          {"InitialSpeedDeviation", "Float32", 0},
          {"InitialEnergy", "Float32", 0},
          {"EnergyDeviation", "Float32", 0},
          {"InitialSize", "Float32", 0},
          {"InitialSizeDeviation", "Float32", 0},
          {"FinalSizeFactor", "Float32", 0},
          {"InitialAlpha", "Float32", 0},
          {"TargetAlpha", "Float32", 0},
          {"FinalAlpha", "Float32", 0},
          {"FadeInEnergy", "Float32", 0},
          {"FadeOutEnergy", "Float32", 0},
          {"RateModifier", "Float32", 14},
          {"LinearVelocity", "Vector3f", 0},
          {"RecurringLinearVelocityUpdate", "Boolean", 0},
          {"WindVector", "Vector3f", 0},
          {"SecondaryEmitterContainerName", "String", 0},
          {"ParticleDeathEmitterContainerName", "String", 0},
          {"OffsetPhyToRend", "Vector3f", 11},
          {"Edges", "Int32", 12}}},
        {"XBasicEmitter",
         "XParticleEmitter",
         6,
         {{"MinRotationRate", "Float32", 0},
          {"MaxRotationRate", "Float32", 0},
          {"RotationDirection", "Enum RotationDirection", 0},
          {"RotationLockMode", "Enum RotationLockMode", 2},
          {"FinalSpeedFactor", "Float32", 0},
          {"NumFrames", "Uint16", 0},
          {"PageFrameWidth", "Uint16", 0},
          {"RandomStartFrame", "Boolean", 0},
          {"AnimationFrameRate", "Float32", 0},
          {"TargetSizeFactor", "Float32", 0},
          {"FirstSizeChangeStart", "Float32", 0},
          {"FirstSizeChangeEnd", "Float32", 0},
          {"SecondSizeChangeStart", "Float32", 0},
          {"SecondSizeChangeEnd", "Float32", 0},
          {"InitialColour", "Color4f", 0},
          {"TargetColour", "Color4f", 0},
          {"FinalColour", "Color4f", 0},
          {"FirstColourChangeStart", "Float32", 0},
          {"FirstColourChangeEnd", "Float32", 0},
          {"SecondColourChangeStart", "Float32", 0},
          {"SecondColourChangeEnd", "Float32", 0},
          {"VelocityStretchEnabled", "Boolean", 2},
          {"VelocityStretchMultiplier", "Float32", 2},
          {"HasADeferredLight", "Boolean", 3},
          {"DeferredLight", "Container XEmitterLightData", 4},
          {"EmitterRotation", "Float32", -6}}},
        {"XMissileTrailEmitter",
         "XBasicEmitter",
         0,
         {{"MaxParticleGap", "Float32", 0}, {"RandomParticleOffset", "Float32", 0}}},
        {"XRainEmitter",
         "XParticleEmitter",
         0,
         {{"MinDistanceFromCamera", "Float32", 0}, {"HeightAboveCamera", "Float32", 0}}},
        {"XSnowEmitter",
         "XParticleEmitter",
         0,
         {{"MinDistanceFromCamera", "Float32", 0},
          {"HeightAboveCamera", "Float32", 0},
          {"MaxDisturbAmount", "Float32", 0},
          {"DisturbIntervalEnergy", "Float32", 0}}},
        {"XRespawningParticleEmitter",
         "XParticleEmitter",
         0,
         {{"NumFrames", "Uint32", 0},
          {"FirstFrame", "Int32", 0},
          {"RandomStartFrame", "Boolean", 0},
          {"AnimationFrameRate", "Float32", 0},
          {"InitialColour", "Color4f", 0},
          {"TargetColour", "Color4f", 0},
          {"FinalColour", "Color4f", 0},
          {"FirstColourChangeStart", "Float32", 0},
          {"FirstColourChangeEnd", "Float32", 0},
          {"SecondColourChangeStart", "Float32", 0},
          {"SecondColourChangeEnd", "Float32", 0},
          {"TargetSizeFactor", "Float32", 0},
          {"FirstSizeChangeStart", "Float32", 0},
          {"FirstSizeChangeEnd", "Float32", 0},
          {"SecondSizeChangeStart", "Float32", 0},
          {"SecondSizeChangeEnd", "Float32", 0}}},
        {"XMultipleAnimSetEmitter",
         "XParticleEmitter",
         0,
         {{"MinRotationRate", "Float32", 0},
          {"MaxRotationRate", "Float32", 0},
          {"RotationDirection", "Enum RotationDirection", 0},
          {"FinalSpeedFactor", "Float32", 0},
          {"NumFrames", "Uint32", 0},
          {"FirstFrame", "Int32", 0},
          {"RandomStartFrame", "Boolean", 0},
          {"AnimationFrameRate", "Float32", 0},
          {"TargetSizeFactor", "Float32", 0},
          {"FirstSizeChangeStart", "Float32", 0},
          {"FirstSizeChangeEnd", "Float32", 0},
          {"SecondSizeChangeStart", "Float32", 0},
          {"SecondSizeChangeEnd", "Float32", 0},
          {"InitialColour", "Color4f", 0},
          {"TargetColour", "Color4f", 0},
          {"FinalColour", "Color4f", 0},
          {"FirstColourChangeStart", "Float32", 0},
          {"FirstColourChangeEnd", "Float32", 0},
          {"SecondColourChangeStart", "Float32", 0},
          {"SecondColourChangeEnd", "Float32", 0}}},
        {"XEmitterLightData",
         "XContainer",
         0,
         {{"DefLightMode", "Enum DefLightMode", 0},
          {"Colour", "Color3f", 0},
          {"Radius", "Float32", 0},
          {"TurnOn", "Float32", 0},
          {"TurnOff", "Float32", 0}}},
    };
    return rows;
}

std::string TypeText(const XFieldRecord* record)
{
    std::string text = record->typeInfo->GetName();
    const uint16_t id = record->typeInfo->GetTypeId();
    if ((id == XBase::kTypeId_Container || id == XBase::kTypeId_Enum) && record->subType != nullptr)
        text = text + " " + record->subType->name;
    return text;
}

int SinceOf(const XFieldRecord* record)
{
    if ((record->flags & kXField_Obsolete) != 0)
        return -int(XFieldFromVersion(record->FindAttribute("Obsolete")));
    return XFieldFromVersion(record->FindAttribute("Schema"));
}

std::vector<std::string> Items(const char* enumeration, const XFieldRecord* record)
{
    std::vector<std::string> items;
    if (record == nullptr || record->subType == nullptr || std::string(record->subType->name) != enumeration)
        return items;
    for (const char* const* item = record->GetItems(); item != nullptr && *item != nullptr; ++item)
        items.push_back(*item);
    return items;
}

const XFieldRecord* RecordOf(HuxClass* record, const char* name)
{
    XFieldDescriptor* field = XSTest::FindField(record, name);
    return field != nullptr ? field->GetRecord() : nullptr;
}
} // namespace

TEST(XParticleEmitterClasses, EveryClassStoresItsFieldsInOrderAndIsMadeByClassId)
{
    for (const Row& row : Rows())
    {
        SCOPED_TRACE(row.name);
        XContainerClass* record =
            XContainerClass::FromRecord(Huxmo::GetInstance()->ResolveClassByName(row.name));
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(HuxClass::Initialise(record), S_OK);
        EXPECT_EQ(record->GetDescriptor()->module, &g_XSPxModule);
        EXPECT_STREQ(record->GetParent()->GetDescriptor()->name, row.parent);
        EXPECT_EQ(record->GetDescriptor()->version, row.version);
        ASSERT_EQ(record->GetOwnFieldCount(), row.fields.size());
        for (uint32_t i = 0; i < record->GetOwnFieldCount(); ++i)
        {
            const XFieldRecord* field = record->GetOwnField(i)->GetRecord();
            EXPECT_STREQ(field->name, row.fields[i].name);
            EXPECT_EQ(TypeText(field), row.fields[i].type) << field->name;
            EXPECT_EQ(SinceOf(field), row.fields[i].since) << field->name;
        }
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(record->GetDescriptor()->classId);
        ASSERT_NE(made, nullptr);
        HuxPtr<IXUnknown> hold(made);
        EXPECT_EQ(static_cast<IXSerializable*>(made)->GetClass(), record);
    }
}

TEST(XParticleEmitterClasses, EnumerationsNumberTheirItemsInStoredOrder)
{
    HuxClass* basic = XBasicEmitter::GetStaticClass();
    struct Case
    {
        const char* enumeration;
        HuxClass* owner;
        const char* field;
        std::vector<std::string> items;
    } cases[] = {
        {"BlendMode", basic, "BlendMode", {"kBlendModeNormal", "kBlendModeAdditive"}},
        {"FadeMode",
         basic,
         "FadeMode",
         {"kFadeModeNone", "kFadeModeFadeIn", "kFadeModeFadeOut", "kFadeModeFadeInOut"}},
        {"ColourChange",
         basic,
         "ColourChange",
         {"kColourChangeNone", "kColourChangeSingleStage", "kColourChangeTwoStage", "kColourChangeStatic"}},
        {"SizeChange",
         basic,
         "SizeChange",
         {"kSizeChangeNone", "kSizeChangeSingleStage", "kSizeChangeTwoStage"}},
        {"EmitterShape",
         basic,
         "EmitterShape",
         {"kEmitterShapePoint", "kEmitterShapeDisc", "kEmitterShapeSphere", "kEmitterShapeCylinder",
          "kEmitterShapeXLine", "kEmitterShapeXYRect", "kEmitterShapeXYRect_Edges"}},
        {"RotationDirection",
         basic,
         "RotationDirection",
         {"kRotationDirectionNone", "kRotationDirectionClockwise", "kRotationDirectionCounterClockwise",
          "kRotationDirectionAny", "kRotationDirectionStatic"}},
        {"RotationLockMode",
         basic,
         "RotationLockMode",
         {"RLM_NO_LOCK", "RLM_EMITTER", "RLM_VELOCITY", "RLM_UP"}},
        {"DefLightMode",
         XEmitterLightData::GetStaticClass(),
         "DefLightMode",
         {"kDefLightModeNoLight", "kDefLightModeLightConstantOn", "kDefLightModeLightTurnOn",
          "kDefLightModeLightTurnOff", "kDefLightModeLightToggleOnOff"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.enumeration);
        EXPECT_EQ(Items(c.enumeration, RecordOf(c.owner, c.field)), c.items);
    }
    EXPECT_EQ(kEmitterShapeXYRect_Edges, 6u);
    EXPECT_EQ(kRotationDirectionStatic, 4u);
    EXPECT_EQ(kDefLightModeLightToggleOnOff, 4u);
}

TEST(XParticleEmitterClasses, NewEmittersHoldTheirDefaults)
{
    HuxPtr<XBasicEmitter> basic = Make<XBasicEmitter>();
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->m_pageFrameWidth, 1u);
    EXPECT_EQ(basic->m_numFrames, 0u);
    EXPECT_EQ(basic->m_velocityStretchMultiplier, 1.0f);
    EXPECT_TRUE(basic->m_allowGroundZero);
    EXPECT_EQ(basic->m_boundsSphereRadius, 10000000.0f);
    EXPECT_FALSE(basic->m_active);
    EXPECT_EQ(basic->m_blendMode, kBlendModeNormal);
    EXPECT_FALSE(basic->m_particleSet);
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            const float identity = row == column ? 1.0f : 0.0f;
            EXPECT_EQ(basic->m_emitterXForm.m[row][column], identity);
            EXPECT_EQ(basic->m_cameraMatrix.m[row][column], identity);
            if (row < 3)
            {
                EXPECT_EQ(basic->m_gravityMatrix.m[row][column], identity);
            }
        }
    }
    // The descriptors hold the same defaults as the constructor.
    EXPECT_EQ(RecordOf(XBasicEmitter::GetStaticClass(), "PageFrameWidth")->defaultValue.As<uint16_t>(), 1u);
    EXPECT_EQ(RecordOf(XBasicEmitter::GetStaticClass(), "AllowGroundZero")->defaultValue.As<bool>(), true);
    EXPECT_EQ(RecordOf(XBasicEmitter::GetStaticClass(), "BoundsSphereRadius")->defaultValue.As<float>(),
              1e7f);
}

TEST(XParticleEmitterClasses, TheContainerNameIsEmptyWhateverTheNameField)
{
    for (HuxPtr<XParticleEmitter> emitter :
         {HuxPtr<XParticleEmitter>(Make<XBasicEmitter>()), HuxPtr<XParticleEmitter>(Make<XSnowEmitter>())})
    {
        emitter->m_name = "Sparks";
        EXPECT_STREQ(emitter->GetName(), "");
    }
}

TEST(XParticleEmitterClasses, EveryLinkedClassIsFoundByName)
{
    std::vector<HuxClass*> linked(XSPxLinkClasses(nullptr, 0));
    XSPxLinkClasses(linked.data(), static_cast<uint32_t>(linked.size()));
    std::set<std::string> expected = {"ParticleService"};
    for (const Row& row : Rows())
        expected.insert(row.name);
    std::set<std::string> seen;
    for (HuxClass* record : linked)
    {
        EXPECT_TRUE(seen.insert(record->GetDescriptor()->name).second);
        EXPECT_EQ(Huxmo::GetInstance()->ResolveClassByName(record->GetDescriptor()->name), record);
    }
    EXPECT_EQ(seen, expected);
}

namespace
{
// An emitter with every versioned field away from its default.
HuxPtr<XBasicEmitter> Versioned()
{
    HuxPtr<XBasicEmitter> e = Make<XBasicEmitter>();
    e->m_name = "Sparks";
    e->m_maxParticles = 12;
    e->m_emitterStaysAliveWhenExpired = true;
    e->m_shaderResource = "Glow";
    e->m_textureResource = "Spark";
    e->m_matAdd = true;
    e->m_matSub = true;
    e->m_allowGroundZero = false;
    e->m_blendMode = kBlendModeAdditive;
    e->m_minSpreadAngle = 10.0f;
    e->m_inwardSpreadVelocity = true;
    e->m_emitterRotation = 30.0f;
    e->m_useAltRate = true;
    e->m_altRate = 4.0f;
    e->m_altRateDeviation = 1.0f;
    e->m_altRateS0 = 0.5f;
    e->m_flatAltTimeSpan = 2.0f;
    e->m_boundsSphereRadius = 50.0f;
    e->m_cylinderEmitterMaxHeight = 3.0f;
    e->m_rateModifier = 0.5f;
    e->m_offsetPhyToRend = {1.0f, 2.0f, 3.0f};
    e->m_edges = 5;
    e->m_rate = 25.0f;
    e->m_windVector = {0.5f, 0.0f, 0.0f};
    e->m_rotationLockMode = RLM_VELOCITY;
    e->m_velocityStretchMultiplier = 2.0f;
    e->m_hasADeferredLight = true;
    e->m_numFrames = 8;
    return e;
}
} // namespace

TEST(XParticleEmitterClasses, AnEmitterOfVersionFiveKeepsTheDefaultsOfLaterFields)
{
    HuxPtr<XBasicEmitter> read = XSTest::OlderArchive(Versioned())
                                     .At(XParticleEmitter::GetStaticClass(), 5)
                                     .At(XBasicEmitter::GetStaticClass(), 5)
                                     .Dropped<float>("EmitterRotation", {45.0f})
                                     .Read<XBasicEmitter>();
    ASSERT_TRUE(read);
    // Not stored by version 5.
    EXPECT_STREQ(read->m_shaderResource, "");
    EXPECT_STREQ(read->m_textureResource, "");
    EXPECT_FALSE(read->m_matAdd);
    EXPECT_FALSE(read->m_matSub);
    EXPECT_FALSE(read->m_inwardSpreadVelocity);
    EXPECT_EQ(read->m_emitterRotation, 0.0f) << "the obsolete launch spin is read and dropped";
    EXPECT_FALSE(read->m_useAltRate);
    EXPECT_EQ(read->m_altRate, 0.0f);
    EXPECT_EQ(read->m_flatAltTimeSpan, 0.0f);
    EXPECT_EQ(read->m_offsetPhyToRend.x, 0.0f);
    EXPECT_EQ(read->m_edges, 0);
    EXPECT_TRUE(read->m_allowGroundZero);
    EXPECT_EQ(read->m_rateModifier, 0.0f);
    // Stored by version 5, after the dropped field: they line up.
    EXPECT_STREQ(read->m_name, "Sparks");
    EXPECT_EQ(read->m_maxParticles, 12u);
    EXPECT_TRUE(read->m_emitterStaysAliveWhenExpired);
    EXPECT_EQ(read->m_blendMode, kBlendModeAdditive);
    EXPECT_EQ(read->m_minSpreadAngle, 10.0f);
    EXPECT_EQ(read->m_boundsSphereRadius, 50.0f);
    EXPECT_EQ(read->m_cylinderEmitterMaxHeight, 3.0f);
    EXPECT_EQ(read->m_rate, 25.0f);
    EXPECT_EQ(read->m_windVector.x, 0.5f);
    EXPECT_EQ(read->m_rotationLockMode, uint32_t(RLM_VELOCITY));
    EXPECT_EQ(read->m_velocityStretchMultiplier, 2.0f);
    EXPECT_TRUE(read->m_hasADeferredLight);
    EXPECT_EQ(read->m_numFrames, 8u);
}

TEST(XParticleEmitterClasses, AnEmitterOfVersionSixReadsItsMaterialNames)
{
    HuxPtr<XBasicEmitter> read = XSTest::OlderArchive(Versioned())
                                     .At(XParticleEmitter::GetStaticClass(), 6)
                                     .At(XBasicEmitter::GetStaticClass(), 6)
                                     .Read<XBasicEmitter>();
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->m_shaderResource, "Glow");
    EXPECT_STREQ(read->m_textureResource, "Spark");
    EXPECT_FALSE(read->m_matAdd) << "from version 7";
    EXPECT_EQ(read->m_emitterRotation, 0.0f) << "the base class's launch spin is from version 8";
    EXPECT_TRUE(read->m_allowGroundZero) << "from version 13";
    EXPECT_EQ(read->m_rateModifier, 0.0f) << "from version 14";
    EXPECT_EQ(read->m_maxParticles, 12u);
    EXPECT_EQ(read->m_boundsSphereRadius, 50.0f);
}

TEST(XParticleEmitterClasses, EmittersTravelThroughABinaryArchive)
{
    HuxPtr<XMissileTrailEmitter> trail = Make<XMissileTrailEmitter>();
    HuxPtr<XEmitterLightData> light = Make<XEmitterLightData>();
    light->m_defLightMode = kDefLightModeLightTurnOff;
    light->m_colour = {1.0f, 0.5f, 0.25f};
    light->m_turnOff = 0.75f;
    trail->m_deferredLight = static_cast<IXSerializable*>(light.Get());
    trail->m_maxParticleGap = 2.5f;
    trail->m_randomParticleOffset = 0.125f;
    trail->m_rotationDirection = kRotationDirectionAny;
    trail->m_initialColour = {0.1f, 0.2f, 0.3f, 0.4f};
    trail->m_emitterXForm.m[3][1] = 7.0f;
    trail->m_allowGroundZero = false;
    trail->m_rateModifier = 0.25f;
    trail->m_edges = 9;
    HuxPtr<XMissileTrailEmitter> read = XSTest::RoundTrip<XMissileTrailEmitter>(trail);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->m_maxParticleGap, 2.5f);
    EXPECT_EQ(read->m_randomParticleOffset, 0.125f);
    EXPECT_EQ(read->m_rotationDirection, uint32_t(kRotationDirectionAny));
    EXPECT_EQ(read->m_initialColour.a, 0.4f);
    EXPECT_EQ(read->m_emitterXForm.m[3][1], 7.0f);
    EXPECT_FALSE(read->m_allowGroundZero);
    EXPECT_EQ(read->m_rateModifier, 0.25f);
    EXPECT_EQ(read->m_edges, 9);
    const XEmitterLightData* readLight = read->GetDeferredLight();
    ASSERT_NE(readLight, nullptr);
    EXPECT_EQ(readLight->m_defLightMode, uint32_t(kDefLightModeLightTurnOff));
    EXPECT_EQ(readLight->m_colour.g, 0.5f);
    EXPECT_EQ(readLight->m_turnOff, 0.75f);

    for (HuxPtr<XParticleEmitter> other :
         {HuxPtr<XParticleEmitter>(Make<XRainEmitter>()), HuxPtr<XParticleEmitter>(Make<XSnowEmitter>()),
          HuxPtr<XParticleEmitter>(Make<XRespawningParticleEmitter>()),
          HuxPtr<XParticleEmitter>(Make<XMultipleAnimSetEmitter>())})
    {
        other->m_maxParticles = 33;
        HuxPtr<IXSerializable> root;
        ASSERT_EQ(XSTest::ReadArchive(XSTest::WriteArchive(other), root), S_OK);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->GetClass(), other->GetClass());
        EXPECT_EQ(static_cast<XParticleEmitter*>(XContainer::FromSerializable(root))->m_maxParticles, 33u);
    }
}
