// The movie manager's interface: how the game starts, loops and stops movies. Its one
// implementation, XMovieManager, is a singleton reached by CLSID_XMovieManager.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class HuxClass;
class IXMovieBackend;
class IXMovieTarget;

extern const CLSID CLSID_XMovieManager;

class IXMovieManager : public IXUnknown
{
public:
    // Where the quad goes; the previous target is released.
    virtual HRESULT SetTarget(IXMovieTarget* target) = 0;
    // One frame; clears the playing flag once the movie is over.
    virtual HRESULT Update(float dt) = 0;
    virtual HRESULT PlayVideo(const char* path, uint32_t width, uint32_t height, float volume) = 0;
    // names: count entries of 64 characters each, kept by the caller while the sequence plays.
    virtual HRESULT PlaySequence(int32_t count, const char (*names)[64], uint32_t width, uint32_t height,
                                 float volume) = 0;
    virtual HRESULT SetOptions(uint8_t optionA, uint8_t looped) = 0;
    virtual HRESULT Stop() = 0;
    virtual uint8_t IsPlaying() = 0;
    virtual uint8_t GetOptionA() = 0;
    virtual HRESULT SetBackend(IXMovieBackend* backend) = 0;
    virtual void SetBackendName(const char* text) = 0;
    virtual HuxClass* GetClass() = 0;
};
