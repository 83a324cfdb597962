/*
 * Moves a landscape theme between JSON and memory. SerialiseIn reads a rapidjson object, while
 * SerialiseOut builds a jsoncpp tree, with EnvironmentAsValue carrying the environment from one
 * library to the other. The theme owns its environment document, and SetEnvironmentInfo is where a
 * new one replaces the old. Clone and Assign both go through CopyTexts, so neither carries over
 * file names, colour or environment.
 */
#include "WorldSystem/Resources/WSRM_Theme.h"

#include <new>
#include <string>

#include <json/json.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "XBase/XString.h"

namespace
{
// The environment's text back as a jsoncpp tree; null when it does not read.
Json::Value EnvironmentAsValue(const rapidjson::Document& environment)
{
    // The two JSON libraries share no value type, so the tree is written out as text and parsed
    // again.
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    if (!environment.Accept(writer))
        return Json::Value();
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    // jsoncpp answers false for bad text but throws when the nesting passes its stack limit. Both
    // end as a null value, so the rest of the theme can still be written.
    try
    {
        if (!reader->parse(text.GetString(), text.GetString() + text.GetSize(), &value, &errors))
            return Json::Value();
    }
    catch (const std::exception&)
    {
        return Json::Value();
    }
    return value;
}
} // namespace

WSRM_Theme::WSRM_Theme()
{
    ClearEnvironment();
}

WSRM_Theme::~WSRM_Theme() = default;

XIDBase* WSRM_Theme::Clone() const
{
    // Null when memory runs out; otherwise the caller owns the copy.
    WSRM_Theme* copy = new (std::nothrow) WSRM_Theme();
    if (copy != nullptr)
        CopyTexts(*this, *copy);
    return copy;
}

bool WSRM_Theme::IsSelected() const
{
    return false;
}

// The argument is dropped, so IsSelected stays false whatever is set.
void WSRM_Theme::SetSelected(bool) {}

bool WSRM_Theme::IsDescendantOf(const XIDBase*) const
{
    return false;
}

void WSRM_Theme::Assign(const WSRM_Theme& other)
{
    if (&other != this)
        CopyTexts(other, *this);
}

void WSRM_Theme::CopyTexts(const WSRM_Theme& source, WSRM_Theme& target)
{
    if (&source == &target)
        return;
    target.m_name.Assign(source.m_name);
    target.m_description.Assign(source.m_description);
}

void WSRM_Theme::ClearEnvironment()
{
    m_environment.reset();
}

void WSRM_Theme::SetRimColor(const float* rgba)
{
    // Null keeps the present colour; otherwise four floats must be readable.
    if (rgba == nullptr)
        return;
    for (int i = 0; i < 4; ++i)
        m_rimColor[i] = rgba[i];
}

void WSRM_Theme::SetBundleName(const XString& name)
{
    m_bundleName.Set(name);
}

void WSRM_Theme::SetEnvironmentInfo(rapidjson::Document* document)
{
    // Resetting the pointer to the document it already holds would delete that document and keep
    // its address. Null frees the held one and leaves none.
    if (document != m_environment.get())
        m_environment.reset(document);
}

bool WSRM_Theme::SerialiseIn(const rapidjson::Value& object)
{
    // The id is read first and the result is not looked at, so a false return can still leave the
    // theme with the file's id.
    XIDBase::SerialiseIn(object);
    if (!object.IsObject())
        return false;
    const rapidjson::Value::ConstMemberIterator found = object.FindMember("WSRM_Theme");
    if (found == object.MemberEnd() || found->value.IsNull())
        return false;
    // A block that is no object reads as one without members.
    const rapidjson::Value& block = found->value;

    // The fallbacks are literal words, so a missing file name reads as the text NULL, not as a
    // null pointer.
    SetName(WSJson::getCString(block, "m_Name", "NoName"));
    SetDescription(WSJson::getCString(block, "m_Description", "NoName"));
    SetSoilTextureFileName(WSJson::getCString(block, "m_SoilTextureFileName", "NULL"));
    SetSongFileName(WSJson::getCString(block, "m_SongFileName", "NULL"));
    SetSkyboxFileName(WSJson::getCString(block, "m_SkyboxFileName", "NULL"));
    SetWaterFileName(WSJson::getCString(block, "m_WaterFileName", "NULL"));

    const rapidjson::Value missing;
    const rapidjson::Value& rim = WSJson::get(block, "m_RimColor", missing);
    // A missing colour keeps the present one, but a missing channel becomes 0: r 0.5 and g 0.25
    // alone give 0.5, 0.25, 0, 0.
    if (!rim.IsNull())
    {
        const char* const keys[4] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i)
            m_rimColor[i] = static_cast<float>(WSJson::getReal(rim, keys[i], 0.0));
    }
    m_bundleName.Set(WSJson::getCString(block, "m_BundleName", "NULL"));

    // The copy lives in a document with its own allocator, so it outlasts the parsed file. A
    // failure here returns false with the texts and colour already replaced.
    std::unique_ptr<rapidjson::Document> environment = WSJsonDocument::NewDocument();
    if (!environment)
        return false;
    const rapidjson::Value& source = WSJson::get(block, "m_EnvironmentInfoSerialised", missing);
    // The source was parsed with the depth limit, so the copy's recursion is bounded.
    environment->CopyFrom(source, environment->GetAllocator());
    // release gives up the local pointer, which leaves the theme as the one owner.
    SetEnvironmentInfo(environment.release());
    return true;
}

bool WSRM_Theme::SerialiseOut(Json::Value& object) const
{
    XIDBase::SerialiseOut(object);
    if (!object.isObject())
        return false;
    Json::Value& block = object["WSRM_Theme"];
    block["m_Name"] = m_name.GetText();
    block["m_Description"] = m_description.GetText();
    block["m_SoilTextureFileName"] = m_soilTextureFileName.GetText();
    block["m_SongFileName"] = m_songFileName.GetText();
    block["m_SkyboxFileName"] = m_skyboxFileName.GetText();
    block["m_WaterFileName"] = m_waterFileName.GetText();
    Json::Value& rim = block["m_RimColor"];
    rim["r"] = static_cast<double>(m_rimColor[0]);
    rim["g"] = static_cast<double>(m_rimColor[1]);
    rim["b"] = static_cast<double>(m_rimColor[2]);
    rim["a"] = static_cast<double>(m_rimColor[3]);
    block["m_BundleName"] = m_bundleName.GetText();
    // Without an environment the key is left out altogether rather than written as null.
    if (m_environment)
        block["m_EnvironmentInfoSerialised"] = EnvironmentAsValue(*m_environment);
    return true;
}
