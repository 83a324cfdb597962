// The video backend the movie player drives: decodes a movie and writes its frames into the
// player's image. The player does not count references on it; whoever attaches one through
// XMovieManager::SetBackend keeps it alive while it is attached.
#pragma once

#include <cstdint>

class XMoviePlayer;

class IXMovieBackend
{
public:
    // Ready to play for this player (after its quad is built): 0, or a failure.
    virtual int32_t Create(XMoviePlayer* player) = 0;
    virtual void SetName(const char* name) = 0;
    virtual void SetVolume(float volume) = 0;
    // Starts the movie at path: 0, or a failure.
    virtual int32_t Play(const char* path, uint8_t looped) = 0;
    // Advances by dt and writes the video time; true while the movie goes on.
    virtual bool Update(float* time, float dt) = 0;
    // Closes the movie: non-zero while it is still held, 0 once closed.
    virtual int32_t Stop() = 0;

protected:
    virtual ~IXMovieBackend() = default;
};
