// WSRM_Theme: the look of a landscape: its name (also the folder of its prefab files), soil
// texture, song, sky box, water, rim colour, bundle and environment settings, read from the
// theme list file at start-up and only read afterwards. The environment is a JSON document of
// the theme's own, a deep copy of what the file held.
#pragma once

#include <memory>

#include <rapidjson/document.h>

#include "WorldSystem/Files/WSRM_String.h"
#include "WorldSystem/Ids/XIDBase.h"

class XString;

class WSRM_Theme : public XIDBase
{
public:
    WSRM_Theme();
    ~WSRM_Theme() override;
    WSRM_Theme(const WSRM_Theme&) = delete;
    WSRM_Theme& operator=(const WSRM_Theme&) = delete;

    // A new theme with this one's name and description only (id 0).
    XIDBase* Clone() const override;
    const char* GetName() const override { return m_name.GetText(); }
    void SetName(const char* name) override { m_name.Set(name); }
    bool IsSelected() const override;
    void SetSelected(bool selected) override;
    bool IsDescendantOf(const XIDBase* other) const override;
    // The own id, then the "WSRM_Theme" block; false when that block is missing or null.
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;

    // Name and description of other, unless other is this theme.
    virtual void Assign(const WSRM_Theme& other);
    static void CopyTexts(const WSRM_Theme& source, WSRM_Theme& target);
    void ClearEnvironment();

    const char* GetDescription() const { return m_description.GetText(); }
    void SetDescription(const char* text) { m_description.Set(text); }
    const char* GetSongFileName() const { return m_songFileName.GetText(); }
    void SetSongFileName(const char* text) { m_songFileName.Set(text); }
    const char* GetSoilTextureFileName() const { return m_soilTextureFileName.GetText(); }
    void SetSoilTextureFileName(const char* text) { m_soilTextureFileName.Set(text); }
    const char* GetSkyboxFileName() const { return m_skyboxFileName.GetText(); }
    void SetSkyboxFileName(const char* text) { m_skyboxFileName.Set(text); }
    const char* GetWaterFileName() const { return m_waterFileName.GetText(); }
    void SetWaterFileName(const char* text) { m_waterFileName.Set(text); }
    const float* GetRimColor() const { return m_rimColor; }
    void SetRimColor(const float* rgba);
    const char* GetBundleName() const { return m_bundleName.GetText(); }
    void SetBundleName(const XString& name);
    // Null when the theme has none.
    const rapidjson::Document* GetEnvironmentInfo() const { return m_environment.get(); }
    // Takes ownership, freeing the document held before.
    void SetEnvironmentInfo(rapidjson::Document* document);

private:
    WSRM_String m_name;
    WSRM_String m_description;
    WSRM_String m_soilTextureFileName;
    WSRM_String m_songFileName;
    WSRM_String m_skyboxFileName;
    WSRM_String m_waterFileName;
    WSRM_String m_bundleName;
    float m_rimColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<rapidjson::Document> m_environment;
};
