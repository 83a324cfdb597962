// WS_WorldInfo: the header of the loaded world: its name and description, theme, ambient image,
// seed, the world rectangle the scene graph keeps its nodes in reach of, the world contexts the
// random nodes match against, the cavern, custom-landscape and fort-mode switches and the fort
// locations the fort generator fills. The world system holds one; a world document's "World"
// member or a baked level's header section is read into it. Nothing writes it back.
#pragma once

#include <cstdint>
#include <vector>

#include <rapidjson/fwd.h>

#include "WorldSystem/Nodes/LandObjectData.h"
#include "XBase/XString.h"
#include "XMath/XRect.h"

class HMetalTexture;
class IXBaseResourceDescriptor;
class IXSequentialStream;
class XTextureMap;
class XTextureRegistry;

class WS_WorldInfo
{
public:
    static constexpr const char* kDefaultThemeName = "china";
    static constexpr const char* kDefaultAmbientImage = "AmbientMapDefault";
    // The name the ambient image's texture takes in the renderer's registry.
    static constexpr const char* kAmbientMapTexture = "AmbientMap";
    static constexpr uint32_t kFortLocationCount = 2;

    struct WorldContext
    {
        int32_t index;
        XString name;
    };

    // The defaults: theme "china", "AmbientMapDefault", the rectangle (-4096, 2048, 4096, -2048),
    // seed 0, contexts (0, "Generic") and (1, "Urban"), every switch off, no fort location set.
    WS_WorldInfo();
    ~WS_WorldInfo();
    WS_WorldInfo(const WS_WorldInfo&) = delete;
    WS_WorldInfo& operator=(const WS_WorldInfo&) = delete;

    // Reads the "WS_WorldInfo" member of the world value (missing or no object: every key is
    // missing) and clears the environment-set-up flag. True.
    bool SerialiseIn(const rapidjson::Value& world);
    // A section of a baked level: a 32-bit length and that many bytes of JSON, whose root is read
    // as by SerialiseIn (text that does not parse reads as an empty document). False, the header
    // unchanged, when the stream ends before the length or the text.
    bool SerialiseInStream(IXSequentialStream* stream);

    const XString& GetWorldName() const { return m_WorldName; }
    const XString& GetWorldUserDesc() const { return m_WorldUserDesc; }
    const XString& GetThemeName() const { return m_ThemeName; }
    const XString& GetDefaultThemeName() const { return m_DefaultThemeName; }
    // Nothing when the name is the current one. A new name is only stored, unless bundles are
    // to be swapped and the world system runs an editor mode: then the theme's bundles follow.
    void SetThemeName(const char* name, bool swapBundle);
    const XString& GetAmbientImageName() const { return m_AmbientImageName; }

    // Left, top, right, bottom; top above bottom.
    const XRect_T<float>& GetWorldRect() const { return m_WorldRect; }
    uint32_t GetWorldSeed() const { return m_uSeed; }
    void SetWorldSeed(uint32_t seed) { m_uSeed = seed; }
    uint32_t GetCurrentWorldContext() const { return m_uCurrentWorldContext; }
    const std::vector<WorldContext>& GetWorldContexts() const { return m_WorldContexts; }

    bool IsCavern() const { return m_bIsCavern; }
    bool IsCavernOverridden() const { return m_bIsCavernOverridden; }
    // The random-landscape service decides the cavern flag of the world it generates.
    void SetCavern(bool cavern, bool overridden)
    {
        m_bIsCavern = cavern;
        m_bIsCavernOverridden = overridden;
    }
    bool IsUserCustomLandscape() const { return m_bIsUserCustomLandscape; }
    bool IsFortMode() const { return m_bIsFortMode; }
    // Set once the environment (ambient map, fort lists) is set up for the header read last.
    bool IsEnvironmentSetUp() const { return m_bEnvironmentSetUp; }
    bool IsThemeBundleLoaded() const { return m_bThemeBundleLoaded; }
    // The GPU texture of the held "DamagedLand" image, or null while none is held.
    HMetalTexture* GetDamagedLandTexture() const;
    // Hands the renderer's texture registry the world rectangle and installs the header's
    // ambient image ("m_AmbientImageName", else "AmbientMapShared") as its "AmbientMap", loads
    // the theme's bundle in the editor modes and makes room in the fort lists. The flag is set
    // once the image is installed and holds until the next header is read; without a registry
    // or an ambient bitmap it stays clear and the next update tries again.
    void SetUpEnvironment();
    // The "DamagedLand" image of the theme taken and given back with the world; nothing is
    // held when the theme has none.
    void LoadDamagedLandTexture();
    void ReleaseDamagedLandTexture();
    // The rectangle the ambient map covers: (left, -top, right - left, top - bottom).
    void GetAmbientMapRect(float out[4]) const;
    // The name of the bitmap installed as "AmbientMap"; empty while none is.
    const XString& GetInstalledAmbientImage() const { return m_InstalledAmbientImage; }
    // "bootBundles:/" + the theme name with its first letter upper-cased + ".bdl"; empty for a
    // theme the theme list does not hold (or that no list is loaded for).
    static XString ThemeBundlePath(const char* themeName);
    // The bundle of the current theme loaded once; the runtime graph's engine objects made
    // again and the world started. The callers check the run mode.
    void LoadThemeBundle();
    // In the editor modes only, when loaded: the graph's engine objects and the theme's
    // resources released, the bundle unloaded.
    void UnloadThemeBundle();

    // Location 0 or 1 (others are ignored): its built flag and the side built there.
    void SetFortLocation(uint32_t location, uint8_t built, int32_t side);
    // -1 while unset and for locations other than 0 and 1.
    int32_t GetFortLocationSide(uint32_t location) const;
    bool IsFortLocationBuilt(uint32_t location) const;
    uint32_t GetBuiltFortLocationCount() const;
    void SetFortModeDataReady(bool ready) { m_bFortModeDataReady = ready; }
    bool IsFortModeDataReady() const { return m_bFortModeDataReady; }

    // One spawn rectangle of a fort side: left, top, right, bottom.
    struct FortSpawnRect
    {
        int32_t left, top, right, bottom;
    };
    // Data-ready false, both sides' spawn rectangles and land objects emptied; the locations are
    // left as they are.
    void ClearFortData();
    // Side 0 or 1 (any other, -1 included, adds nothing): the rectangle with each value
    // truncated toward zero.
    void AddFortSpawnRect(uint32_t side, float left, float top, float right, float bottom);
    // False for a side other than 0 and 1; else whether the point lies in the side's rectangle,
    // its edges included.
    bool IsInFortSide(uint32_t side, float x, float y) const;
    // The side's rectangle truncated toward zero; any side other than 0 and 1 answers side 0's.
    FortSpawnRect GetFortSideRect(uint32_t side) const;
    // Null for a side other than 0 and 1.
    const std::vector<FortSpawnRect>* GetFortSpawnRects(uint32_t side) const;
    // Where crates may drop on fort side 0 or 1: the side's spawn areas.
    const std::vector<FortSpawnRect>* GetCrateDropArea(uint32_t side) const { return GetFortSpawnRects(side); }
    // Side 0 or 1: a copy of the record appended.
    void AddFortLandObject(uint32_t side, const LandObjectData& record);
    const std::vector<LandObjectData>* GetFortLandObjects(uint32_t side) const;

private:
    struct FortLocation
    {
        int32_t side = -1;
        uint8_t built = 0;
    };


    XString m_WorldName;
    XString m_WorldUserDesc;
    XString m_ThemeName;
    XString m_AmbientImageName;
    XRect_T<float> m_WorldRect = {-4096.0f, 2048.0f, 4096.0f, -2048.0f};
    uint32_t m_uSeed = 0;
    XString m_DefaultThemeName;
    bool m_bEnvironmentSetUp = false;
    bool m_bIsCavern = false;
    bool m_bIsCavernOverridden = false;
    bool m_bIsUserCustomLandscape = false;
    bool m_bIsFortMode = false;
    bool m_bThemeBundleLoaded = false;
    std::vector<WorldContext> m_WorldContexts;
    uint32_t m_uCurrentWorldContext = 0;
    FortLocation m_FortLocations[kFortLocationCount];
    std::vector<FortSpawnRect> m_FortSpawnRects[kFortLocationCount];
    std::vector<LandObjectData> m_FortLandObjects[kFortLocationCount];
    bool m_bFortModeDataReady = false;
    // The world rectangle split at x = 0; nothing moves them.
    XRect_T<float> m_FortSideRects[kFortLocationCount] = {{-4096.0f, 2048.0f, 0.0f, -2048.0f},
                                                           {0.0f, 2048.0f, 4096.0f, -2048.0f}};
    // The texture map of the held "DamagedLand" bitmap, or null.
    XTextureMap* DamagedLandMap() const;
    // The ambient bitmap's image renamed and put in the registry as "AmbientMap"; sets the flag.
    void InstallAmbientImage(XTextureRegistry& registry);

    XString m_InstalledAmbientImage;
    // The "DamagedLand" bitmap held, one reference.
    IXBaseResourceDescriptor* m_pDamagedLand = nullptr;
};
