#include "ui/Widgets/cIP2_2DMovie.h"

#include <cstdlib>
#include <cstring>

#include <json/value.h>
#include <rapidjson/document.h>

#include "XBase/Huxmo.h"
#include "XMovie/XMoviePlayer.h"
#include "XRender/primitives/XPrimitive.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XSound/XAudioManager.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Base/cIPB_Script.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Widgets/IP2_CallbackIDs.h"
#include "ui/Widgets/IP2_LinkCheck.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
// The process's reference to the engine's player while some movie uses it.
XMoviePlayer* g_player = nullptr;
// The movie items alive: the last one to go lets the player go.
uint32_t g_movieItems = 0;
// The item that started the player's video (compared only, never reached through): only its
// reset or its end stops the video, not those of an idle item of the same or another scene.
const cIP2_2DMovie* g_playingMovie = nullptr;

void StopVideoOf(const cIP2_2DMovie* item)
{
    if (g_player == nullptr || g_playingMovie != item)
        return;
    g_player->Stop();
    g_playingMovie = nullptr;
}

bool ShowSubtitles()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr && system->m_ShowSubtitles != 0;
}

// A file of the video folder by its bare name: what follows the last separator, without its
// extension when asked. A name that would leave the folder (empty once stripped, or still
// holding a separator or "..") names nothing and is logged.
bool VideoFolderFile(const char* name, bool dropExtension, cIPB_String& out)
{
    out.Clear();
    cIPB_String bare(name != nullptr ? name : "");
    bare.GetFileName();
    if (dropExtension)
        bare.RemoveExtension();
    const char* text = bare.GetString() != nullptr ? bare.GetString() : "";
    if (text[0] == '\0' || std::strchr(text, '/') != nullptr || std::strchr(text, '\\') != nullptr ||
        std::strstr(text, "..") != nullptr)
    {
        cIPB_LogWarning("cIP2_2DMovie --> Refused file name [%s]", name != nullptr ? name : "");
        return false;
    }
    cIPB_String folder;
    cIPB_PathSystem::GetInstance()->GetPath("[VIDEO]", "<VIDEO>", &folder);
    out.Set(folder.GetString() != nullptr ? folder.GetString() : "");
    out.Append(text);
    out.NormalisePath();
    return true;
}

// A side of the item in whole pixels for the player, whose picture holds at most 65535 a side:
// nothing for a side that is no positive number (the cast of one would be undefined).
uint32_t PictureSide(float side)
{
    constexpr float kLargest = 65535.0f;
    if (!(side > 0.0f))
        return 0;
    return side >= kLargest ? static_cast<uint32_t>(kLargest) : static_cast<uint32_t>(side);
}

float VideoVolume()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    XAudioManager* audio = system != nullptr ? system->GetFrontEndAudio() : nullptr;
    return audio != nullptr ? audio->GetBusVolume(cIP2_2DMovie::kVolumeBus) : 1.0f;
}

// The first two tokens of a subtitle line, split at blanks and double quotes.
bool SplitSubtitle(const char* line, cIP2_2DMovie::Subtitle& out)
{
    std::string tokens[2];
    int found = 0;
    for (const char* c = line; *c != '\0' && found < 2;)
    {
        while (*c == ' ' || *c == '\t' || *c == '"')
            ++c;
        const char* start = c;
        while (*c != '\0' && *c != ' ' && *c != '\t' && *c != '"')
            ++c;
        if (c > start)
            tokens[found++].assign(start, c);
    }
    if (found == 0)
        return false;
    out.time = static_cast<float>(std::atof(tokens[0].c_str()));
    out.text = tokens[1];
    return true;
}
} // namespace

XMoviePlayer* cIP2_2DMovie::GetSharedPlayer(bool make)
{
    if (g_player == nullptr && make)
    {
        g_player = XMoviePlayer::GetInstance();
        if (g_player != nullptr)
            g_player->AddRef();
    }
    return g_player;
}

cIP2_2DMovie::cIP2_2DMovie()
{
    ++g_movieItems;
    ResetFields();
}

cIP2_2DMovie::~cIP2_2DMovie()
{
    StopVideoOf(this);
    if (--g_movieItems == 0 && g_player != nullptr)
    {
        g_player->Stop();
        g_playingMovie = nullptr;
        XMoviePlayer* player = g_player;
        g_player = nullptr;
        player->Release();
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XMoviePlayer);
    }
}

void cIP2_2DMovie::ResetFields()
{
    m_UVRect[0] = m_UVRect[1] = 0.0f;
    m_UVRect[2] = m_UVRect[3] = 1.0f;
    m_fVideoTime = 0.0f;
    m_fLastVideoTime = -1.0f;
    m_VideoPath.Clear();
    m_bPlaying = m_bWasPlaying = m_bStarted = m_bStopRequested = false;
    m_bSubtitlesLoaded = false;
    m_nNextSubtitle = 0;
    m_SubtitleID = 0;
    m_SubtitleItem.Clear();
    m_nVideoState = kVideo_Idle;
}

void cIP2_2DMovie::Reset()
{
    ResetFields();
    cIP2_2DP::Reset();
    StopVideoOf(this);
}

cIP2_2DP* cIP2_2DMovie::Clone() const
{
    auto* copy = new cIP2_2DMovie();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    std::memcpy(copy->m_UVRect, m_UVRect, sizeof(m_UVRect));
    copy->m_fVideoTime = m_fVideoTime;
    copy->m_fLastVideoTime = m_fLastVideoTime;
    copy->m_VideoPath = m_VideoPath;
    copy->m_bPlaying = m_bPlaying;
    copy->m_bWasPlaying = m_bWasPlaying;
    copy->m_bStarted = m_bStarted;
    copy->m_bStopRequested = m_bStopRequested;
    copy->m_bSubtitlesLoaded = m_bSubtitlesLoaded;
    copy->m_Subtitles = m_Subtitles;
    copy->m_nNextSubtitle = m_nNextSubtitle;
    copy->m_SubtitlePath = m_SubtitlePath;
    copy->m_SubtitleID = m_SubtitleID;
    copy->m_SubtitleItem = m_SubtitleItem;
    copy->m_nVideoState = m_nVideoState;
    return copy;
}

// ---- the subtitle item ----

void cIP2_2DMovie::ResolveSubtitleItem()
{
    if (m_SubtitleItem.Get(GetScene()) != nullptr || !IP2_IsRealID(m_SubtitleID) ||
        (m_SubtitleID >> 16) != cIP2_2DTxt::kType)
        return;
    cIP2_2DP* found = GetScene() != nullptr ? GetScene()->GetItemByXID(m_SubtitleID) : nullptr;
    if (dynamic_cast<cIP2_2DTxt*>(found) == nullptr)
        return;
    m_SubtitleItem.Set(found);
    found->SetActive(false);
}

cIP2_2DTxt* cIP2_2DMovie::GetSubtitleItem()
{
    ResolveSubtitleItem();
    return static_cast<cIP2_2DTxt*>(m_SubtitleItem.Get(GetScene()));
}

void cIP2_2DMovie::ShowSubtitleItem(bool shown)
{
    if (cIP2_2DTxt* text = GetSubtitleItem())
        text->SetActive(shown);
}

// ---- the video ----

void cIP2_2DMovie::SetResID(uint32_t id)
{
    if (id == GetResID())
        return;
    cIP2_2DP::SetResID(id);
    cRM_System* resources = cRM_System::PeekInstance();
    cRM_Resource* resource = (id & 0xFFFFu) != 0 && (id >> 16) == cRM_System::kType_Video && resources != nullptr
                                 ? resources->GetResource(id)
                                 : nullptr;
    cIPB_String path;
    if (resource != nullptr && VideoFolderFile(resource->GetFileName().GetString(), true, path))
    {
        m_VideoPath = path;
        m_bStarted = false;
        return;
    }
    if (!m_VideoPath.IsEmpty() && !m_bStarted)
    {
        // A video stopped before any draw started it is over without playing: left named, it
        // would start at the item's first draw all the same.
        m_VideoPath.Clear();
        m_nVideoState = kVideo_Finished;
    }
    if (g_player != nullptr)
    {
        m_bStopRequested = true;
        ClearSubtitles();
    }
}

bool cIP2_2DMovie::UpdateVideo()
{
    const bool starting = !m_VideoPath.IsEmpty() && !m_bStarted;
    if (starting)
    {
        // Each play step's timeline counts from its own start: a video after another on the
        // item starts where its timeline stands, instead of first going back the whole of the
        // last one's time and waiting that long on its first frame.
        if (m_fLastVideoTime > m_fVideoTime)
            m_fLastVideoTime = m_fVideoTime;
        if (XMoviePlayer* player = GetSharedPlayer(true))
        {
            g_playingMovie = this;
            player->PlayVideo(m_VideoPath.GetString(), PictureSide(GetRect().w), PictureSide(GetRect().h), 0,
                              VideoVolume());
        }
        m_bStarted = true;
        m_nVideoState = kVideo_Playing;
    }
    const float dt = m_fVideoTime - m_fLastVideoTime;
    m_fLastVideoTime = m_fVideoTime;
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    const float baseRate = system != nullptr ? static_cast<float>(system->GetClock().m_BaseRate) : 60.0f;
    m_bPlaying = g_player != nullptr && g_player->Update(dt / baseRate);
    if (m_bPlaying)
    {
        m_bWasPlaying = true;
        ShowNextSubtitle();
        return true;
    }
    // A video that never made progress (the player could not open or start it) ends as well:
    // a timeline waiting for the end would wait for ever.
    if (!m_bWasPlaying && !starting)
        return false;
    // The player reports no progress: the video has ended.
    SetResID(0);
    m_bWasPlaying = false;
    m_VideoPath.Clear();
    m_bStarted = false;
    m_nVideoState = kVideo_Finished;
    ClearSubtitles();
    return false;
}

void cIP2_2DMovie::Render()
{
    if (!IsShown() || m_VideoPath.IsEmpty())
        return;
    if (m_bStopRequested)
    {
        m_bStopRequested = false;
        if (XMoviePlayer* player = GetSharedPlayer(true))
            player->Stop();
    }
    if (!UpdateVideo())
        return;
    DrawFrame();
}

void cIP2_2DMovie::DrawFrame()
{
    // The engine's player shows its frame in its own image and gives no device texture of it:
    // the record goes out without one, and the renderer fills the rectangle in the corner colours.
    if (g_player == nullptr || g_player->GetImage() == nullptr)
        return;
    XPrimitiveSystem* primitives = GetPrimitiveSystem();
    XPrimitive* p = primitives != nullptr ? primitives->NewPrimitive(GetDrawLayer(), 0) : nullptr;
    if (p == nullptr)
        return;
    FillQuad(p, GetRect(), GetWorldMatrix(), GetLayer());
    p->type = kPrimitive_Movie;
    p->texture0 = nullptr;
    // The video's rows run the other way up.
    p->uLeft = m_UVRect[0];
    p->vTop = m_UVRect[3];
    p->uRight = m_UVRect[2];
    p->vBottom = m_UVRect[1];
    FillToning(p);
    ClearRedraw();
}

bool cIP2_2DMovie::SetDataBitmap(uint32_t id, const float rect[4], const cNDS_CallbackData& record)
{
    SetFlag(kDirty_Redraw);
    if (rect != nullptr)
        std::memcpy(m_UVRect, rect, sizeof(m_UVRect));
    // The setter's first further value says whether the rectangle is the video's own part.
    if (record.m_ResourceArgs[0] <= 0 && IP2_IsRealID(id))
    {
        m_UVRect[0] = m_UVRect[1] = 0.0f;
        m_UVRect[2] = m_UVRect[3] = 1.0f;
    }
    return true;
}

// ---- subtitles ----

void cIP2_2DMovie::SetSubtitleFile(const char* name)
{
    cIPB_String path;
    if (name == nullptr || name[0] == '\0' || !ShowSubtitles() || !VideoFolderFile(name, false, path))
    {
        ShowSubtitleItem(false);
        return;
    }
    ShowSubtitleItem(true);
    const bool same = m_SubtitlePath == path;
    m_SubtitlePath = path;
    if (!same || !m_bSubtitlesLoaded)
    {
        ClearSubtitles();
        LoadSubtitles();
    }
}

void cIP2_2DMovie::LoadSubtitles()
{
    cIPB_Script script;
    if (!m_SubtitlePath.IsEmpty() && script.Load(m_SubtitlePath.GetString()))
        for (uint32_t i = 0; i < script.GetLineCount(); ++i)
        {
            Subtitle entry;
            if (SplitSubtitle(script.GetLine(i)->m_Text.GetString(), entry))
                m_Subtitles.push_back(std::move(entry));
        }
    m_bSubtitlesLoaded = true;
}

void cIP2_2DMovie::ClearSubtitles()
{
    m_bSubtitlesLoaded = false;
    m_Subtitles.clear();
    m_nNextSubtitle = 0;
    ShowSubtitleItem(false);
}

void cIP2_2DMovie::ShowNextSubtitle()
{
    if (!ShowSubtitles() || !m_bSubtitlesLoaded || m_nNextSubtitle >= m_Subtitles.size())
        return;
    const Subtitle& next = m_Subtitles[m_nNextSubtitle];
    if (g_player == nullptr || g_player->GetTime() < next.time)
        return;
    if (cIP2_2DTxt* text = GetSubtitleItem())
    {
        text->SetActive(true);
        text->SetText(next.text.c_str(), 0);
        // The entry is a text id: the text item translates it at its next draw.
        text->SetLocaliseToken(next.text.c_str());
        text->SetTextDirtyFlag(false);
    }
    ++m_nNextSubtitle;
}

// ---- the scene file and the editor check ----

bool cIP2_2DMovie::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DP::SerialiseOut(record))
        return false;
    record["Movie"]["m_SubtitleID"] = static_cast<Json::UInt>(m_SubtitleID);
    return true;
}

bool cIP2_2DMovie::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DP::SerialiseIn(record))
        return false;
    m_SubtitleID = IP2_JsonU32(cIPB_JsonMember(&record, "Movie"), "m_SubtitleID");
    ResolveSubtitleItem();
    return true;
}

bool cIP2_2DMovie::AnalyseIDs()
{
    if (GetScene() == nullptr)
        return true;
    const bool problem = cIP2_2DP::AnalyseIDs();
    return IP2_ReportBadLink(*this, "SubtitleID", m_SubtitleID, cIP2_2DTxt::kType) || problem;
}
