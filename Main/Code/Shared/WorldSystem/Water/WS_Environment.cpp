/*
 * Fills the environment record from reset values, a parsed document or a length-prefixed stream;
 * the stream route parses first and then takes the document route. A block that is present
 * replaces nearly the whole record rather than merging into it, with vectors as the exception.
 * When the editor reads into the water manager's own record, a backdrop reload is requested at the
 * end.
 */
#include "WorldSystem/Water/WS_Environment.h"

#include <cstdio>
#include <vector>

#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Json/WSJsonStream.h"
#include "WorldSystem/Water/WS_EnvironmentJson.h"

// The constructor relies on this for the vectors and scalars, which have no initialisers in the
// class, so a new field needs its value here too.
void WS_Environment::Reset()
{
    m_LightPos = {50000.0f, 100000.0f, -100000.0f};
    m_AmbientColor = {0.0f, 0.0f, 0.0f};
    m_DiffuseColor = {0.1f, 0.1f, 0.5f};
    m_SpecularColor = {1.0f, 1.0f, 1.0f};
    m_FogColor = {0.65f, 0.65f, 0.75f};
    m_WaveScale = {0.0f, 0.0f, 0.0f, 0.0f};
    m_WaveSpeed = {0.0f, 0.0f, 0.0f, 0.0f};
    m_NormalMapMult = 1.0f;
    m_FinalNormalMult = 1.0f;
    m_TileMultA = 1.0f;
    m_TileMultB = 1.0f;
    m_SpeedMultA = 1.0f;
    m_SpeedMultB = 1.0f;
    m_SpecularMult = 0.5f;
    m_SpecularExp = 15.0f;
    m_Reflectivity = 0.25f;
    m_FogStart = 0.0f;
    m_FogEnd = -10000.0f;
    m_WaveWidth = 0.6f;
    m_WaveHeight = 20.0f;
    m_WaveFrequency = 1.0f;
    m_MinWindModifier = 0.5f;
    m_WaterTransparency = 0.5f;
    m_FishtankName = "FishTank";
    m_SkyboxName = "Skybox";
    m_WindSpecksName = "WindSpecks";
    for (BackgroundObject& object : m_BackgroundObjects)
        object.Reset();
}

namespace
{
// A number as a float; absent gives absentValue, any other kind 0.
float ReadScalar(const rapidjson::Value& block, const char* key, float absentValue)
{
    // Both tests must precede block[key]: rapidjson's HasMember requires an object, and its
    // operator[] requires the key to exist.
    if (!block.IsObject() || !block.HasMember(key))
        return absentValue;
    return static_cast<float>(WSJson::asReal(block[key]));
}
} // namespace

bool WS_Environment::SerialiseIn(const rapidjson::Value& document)
{
    // A document without the block counts as success, and the record keeps what it held,
    // background objects included.
    if (!document.IsObject() || !document.HasMember("WS_Environment") || document["WS_Environment"].IsNull())
        return true;
    const rapidjson::Value& block = document["WS_Environment"];

    // The address of x stands for the whole vector, so this relies on the components lying one
    // after another as floats.
    WS_EnvironmentJson::ReadVector(block, "m_LightPos", &m_LightPos.x, 3, 0.0f);
    WS_EnvironmentJson::ReadVector(block, "m_AmbientColor", &m_AmbientColor.x, 3, 0.0f);
    WS_EnvironmentJson::ReadVector(block, "m_DiffuseColor", &m_DiffuseColor.x, 3, 0.0f);
    WS_EnvironmentJson::ReadVector(block, "m_SpecularColor", &m_SpecularColor.x, 3, 0.0f);
    WS_EnvironmentJson::ReadVector(block, "m_FogColor", &m_FogColor.x, 3, 0.0f);
    WS_EnvironmentJson::ReadVector(block, "m_WaveScale", &m_WaveScale.x, 4, 0.0f);
    WS_EnvironmentJson::ReadVector(block, "m_WaveSpeed", &m_WaveSpeed.x, 4, 0.0f);

    // An absent scalar does not fall back to its reset value: a block without m_SpecularExp leaves
    // 0, not 15.
    m_NormalMapMult = ReadScalar(block, "m_NormalMapMult", 0.0f);
    m_FinalNormalMult = ReadScalar(block, "m_FinalNormalMult", 0.0f);
    m_TileMultA = ReadScalar(block, "m_TileMultA", 0.0f);
    m_TileMultB = ReadScalar(block, "m_TileMultB", 0.0f);
    m_SpeedMultA = ReadScalar(block, "m_SpeedMultA", 0.0f);
    m_SpeedMultB = ReadScalar(block, "m_SpeedMultB", 0.0f);
    m_SpecularMult = ReadScalar(block, "m_SpecularMult", 0.0f);
    m_SpecularExp = ReadScalar(block, "m_SpecularExp", 0.0f);
    m_Reflectivity = ReadScalar(block, "m_Reflectivity", 0.0f);
    m_FogStart = ReadScalar(block, "m_FogStart", 0.0f);
    m_FogEnd = ReadScalar(block, "m_FogEnd", 0.0f);
    m_WaveWidth = ReadScalar(block, "m_WaveWidth", 0.0f);
    m_WaveHeight = ReadScalar(block, "m_WaveHeight", 0.0f);
    m_WaveFrequency = ReadScalar(block, "m_WaveFrequency", 0.0f);
    // The one scalar here whose absent value is not 0; it matches the reset value.
    m_MinWindModifier = ReadScalar(block, "m_MinWindModifier", 0.5f);
    m_WaterTransparency = ReadScalar(block, "m_WaterTransparency", 0.0f);

    // An absent fish-tank name becomes empty, while the two names below fall back to the same
    // names Reset gives.
    m_FishtankName = WSJson::getCString(block, "m_FishtankName", "");
    m_SkyboxName = WSJson::getCString(block, "m_SkyboxName", "Skybox");
    m_WindSpecksName = WSJson::getCString(block, "m_WindSpecksName", "WindSpecks");

    // All four are cleared first because the list may cover fewer: with a count of 2, objects 2
    // and 3 end up hidden with default settings.
    for (BackgroundObject& object : m_BackgroundObjects)
        object.Reset();
    const rapidjson::Value none;
    const rapidjson::Value& list = WSJson::get(block, "m_BackgroundObjects", none);
    const rapidjson::Value& count = WSJson::get(list, "maxBackgroundObjects", none);
    // GetInt64 needs an integer value, so a count that is missing, a string or written as 2.0
    // reads no objects.
    if (list.IsObject() && (count.IsInt() || count.IsUint() || count.IsInt64() || count.IsUint64()))
    {
        // The environment has four objects: entries past them are ignored, and so is a
        // count below zero.
        const int64_t wanted = count.IsUint64() && !count.IsInt64() ? INT64_MAX : count.GetInt64();
        // A count of 6 becomes 4 and 3 stays 3; -1 stays -1, so the loop does not run. Unsigned
        // counts too large for int64_t were capped above, so they also give 4 instead of turning
        // negative.
        const int64_t n = wanted < static_cast<int64_t>(kBackgroundObjectCount) ? wanted : kBackgroundObjectCount;
        for (int64_t i = 0; i < n; ++i)
        {
            // The list is an object whose member names carry the index, not a JSON array. The
            // longest name, "m_BackgroundObject[3]", takes 22 bytes with its terminator.
            char name[32];
            std::snprintf(name, sizeof(name), "m_BackgroundObject[%d]", static_cast<int>(i));
            // An entry missing from the list is read as a null value, which leaves that object at
            // its defaults.
            m_BackgroundObjects[i].SerialiseIn(WSJson::get(list, name, none));
        }
    }

    WS_System* system = WS_System::GetInstance();
    // The address comparison limits the reload to the record the water manager holds; reading into
    // another WS_Environment leaves the backdrop alone. It comes last so that the request follows
    // the new mesh names and objects.
    if (system->isEditorMode() && &system->GetWaterManager().GetEnvironment() == this)
        system->GetWaterManager().RequestBackdropReload();
    return true;
}

bool WS_Environment::SerialiseInStream(IXSequentialStream* stream)
{
    WSJsonDocument document;
    if (!WSJson::ReadLengthPrefixedDocument(stream, document))
        return false;
    // SerialiseIn returns true on each of its paths, so only the stream read above can make this
    // method fail.
    return SerialiseIn(document.GetRoot());
}
