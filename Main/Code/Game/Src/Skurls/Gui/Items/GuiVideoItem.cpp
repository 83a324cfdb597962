#include "Skurls/Gui/Items/GuiVideoItem.h"

#include <cstdio>
#include <cstring>

#include "Skurls/App/GameVars.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Gui/GuiBlob.h"

namespace Gui
{
namespace
{
bool IsSet(const char* variable)
{
    bool on = false;
    return SUCCEEDED(GameVars::ToBool(variable, &on)) && on;
}

// The name comes from a record and is joined under the movies' folder: one that could leave
// the folder names no movie.
bool IsPlainFileName(const char* name)
{
    return std::strchr(name, '/') == nullptr && std::strchr(name, '\\') == nullptr &&
           std::strstr(name, "..") == nullptr;
}
} // namespace

VideoItemImpl::VideoItemImpl(BlobReader* reader) : BaseItemImpl(reader)
{
    if (reader == nullptr)
        return;
    reader->ReadString(&m_movieName);
    m_playValueA = reader->Read<uint32_t>();
    m_playValueB = reader->Read<uint32_t>();
    reader->ReadBytes(&m_optionA, 1);
    reader->ReadBytes(&m_optionB, 1);
    m_hasMovie = m_movieName.IsEmpty() ? 0 : 1;
}

VideoItemImpl::~VideoItemImpl()
{
    Stop();
}

bool VideoItemImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_VideoItemImpl) || BaseItemImpl::IsKindOf(type);
}

Hash VideoItemImpl::GetTypeHash() const
{
    return TypeHash(kType_VideoItemImpl);
}

void VideoItemImpl::SetMovie(const char* name, uint32_t valueA, uint32_t valueB, uint8_t optionA, uint8_t optionB)
{
    m_movieName = name;
    m_hasMovie = m_movieName.IsEmpty() ? 0 : 1;
    m_playValueA = valueA;
    m_playValueB = valueB;
    m_optionA = optionA;
    m_optionB = optionB;
}

void VideoItemImpl::Acquire()
{
    uint32_t shown = 1;
    if (SUCCEEDED(GameVars::ToUint("?ShowMovies", &shown)) && shown == 0)
        return;
    if (!HasAnyFlag(kFlag_Visible))
        return;
    IDrawableProvider* provider = GetDrawableProvider();
    if (std::unique_ptr<IMovieQuad> quad = provider->CreateMovieQuad("MovieInstance", CurrentPass()))
        m_instance = std::move(quad);
    IMovies* movies = provider->GetMovies();
    if (movies == nullptr || !m_instance || !movies->Attach(m_instance.get()))
        return;
    StartMovie(movies);
    m_playing = 1;
}

void VideoItemImpl::StartMovie(IMovies* movies)
{
    if (m_hasMovie == 0 || IsSet("?NoMovies"))
        return;
    const char* name = m_movieName.CStr();
    char path[kMaxPath];
    const int length = std::snprintf(path, sizeof(path), "data:/Movies/%s", name);
    if (!IsPlainFileName(name) || length < 0 || size_t(length) >= sizeof(path))
    {
        GameLogWarning("gui: video item 0x%08X names the movie \"%s\", which is not a file of the movies' "
                       "folder; nothing is played",
                       GetName().Value(), name);
        return;
    }
    const float volume = IsSet("?NoSound") ? 0.0f : GetDrawableProvider()->GetSoundGroupVolume(kMovieSoundGroup);
    movies->SetSwitches(m_optionB != 0, m_optionA != 0);
    movies->Play(path, m_playValueA, m_playValueB, volume);
}

int32_t VideoItemImpl::Render(int32_t order, const Affine2D& transform)
{
    // A list draws each child and leaves hiding to it: a movie hidden while it plays is
    // stopped, as when its parent is hidden, rather than shown on.
    if (!HasAnyFlag(kFlag_Visible))
    {
        Release();
        return order;
    }
    if (m_playing == 0)
        Acquire();
    if (!m_instance)
        return order;
    m_instance->Draw(CurrentPass(), order, PlaceInLayer(transform, GetWidth(), GetHeight()));
    return order + 1;
}

void VideoItemImpl::Stop()
{
    if (m_playing != 0 && m_instance)
    {
        if (IMovies* movies = GetDrawableProvider()->GetMovies())
            movies->Stop();
    }
    // A quad that found no player is let go too: the next attempt makes a new one anyway.
    m_instance.reset();
    m_playing = 0;
}

void VideoItemImpl::Release()
{
    Stop();
    BaseItemImpl::Release();
}

BaseItemImpl* VideoItemImpl::Create(BlobReader* reader)
{
    return new VideoItemImpl(reader);
}
} // namespace Gui
