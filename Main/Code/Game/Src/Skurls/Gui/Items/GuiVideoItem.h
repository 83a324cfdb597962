// Gui::VideoItemImpl: a movie from "data:/Movies/" played on a quad filling the item, started
// the first time the item is shown and stopped when it is released. Game variables switch
// movies off ("?ShowMovies" 0, "?NoMovies") or silence them ("?NoSound").
#pragma once

#include <memory>

#include "Skurls/Gui/GuiBaseItem.h"
#include "Skurls/Gui/GuiDrawables.h"

namespace Gui
{
class VideoItemImpl : public BaseItemImpl
{
public:
    // The sound group movies play in.
    static constexpr uint32_t kMovieSoundGroup = 2;
    static constexpr uint32_t kMaxPath = 256;

    explicit VideoItemImpl(BlobReader* reader = nullptr);
    ~VideoItemImpl() override;
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    void Acquire() override;
    int32_t Render(int32_t order, const Affine2D& transform) override;
    void Release() override;

    void SetMovie(const char* name, uint32_t valueA, uint32_t valueB, uint8_t optionA, uint8_t optionB);
    bool IsPlaying() const { return m_playing != 0; }
    bool HasInstance() const { return m_instance != nullptr; }

    static BaseItemImpl* Create(BlobReader* reader);

private:
    void StartMovie(IMovies* movies);
    void Stop();

    uint8_t m_hasMovie = 0;
    uint8_t m_playing = 0;
    std::unique_ptr<IMovieQuad> m_instance;
    Text m_movieName;
    uint32_t m_playValueA = 0;
    uint32_t m_playValueB = 0;
    uint8_t m_optionA = 0;
    uint8_t m_optionB = 0;
};
} // namespace Gui
