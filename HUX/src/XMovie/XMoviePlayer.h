// The movie player: builds a textured quad (shape, movie shader, texture map and an image of
// the video's size) under the target instance and drives the video backend that fills the
// image. A registry singleton; the movie manager and the UI movie widget call it directly.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxSingletonClass.h"
#include "XBase/XString.h"
#include "XMovie/IXMoviePlayer.h"

class IXMovieBackend;
class IXMovieTarget;
class XImage;
class XTextureMap;
class XMovieManager;

class XMoviePlayer final : public HuxObject<IXMoviePlayer, HUX::OnHeap>
{
public:
    using InterfaceType = IXMoviePlayer;
    static constexpr uint32_t kSequenceNameSize = 64;

    // The singleton, made on first use; adds no reference.
    static XMoviePlayer* GetInstance();
    static XMoviePlayer* PeekInstance();
    static HuxClass* GetStaticClass();
    HuxClass* GetClass() override;

    void PlayVideo(const char* path, uint32_t width, uint32_t height, uint8_t looped, float volume);
    // Starts a list of videos at its first entry.
    void PlaySequence(int32_t count, const char (*names)[kSequenceNameSize], uint32_t width, uint32_t height,
                      uint8_t looped, float volume);
    // Whether a movie is still playing after this frame.
    bool Update(float dt);
    int32_t Stop();
    float GetTime() const { return m_time; }
    void* GetBackendHandle() const { return nullptr; }
    void BuildScene(uint32_t width, uint32_t height);

    void SetTarget(IXMovieTarget* target); // takes a reference, releases the previous one
    IXMovieTarget* GetTarget() const { return m_target.Get(); }
    IXMovieBackend* GetBackend() const { return m_backend; }
    void SetBackend(IXMovieBackend* backend) { m_backend = backend; }
    // The backend a player without one takes when a movie starts: the program's own, which
    // outlives the players the movie items make and drop (and each ended movie lets go of its
    // backend). Not counted: its owner clears it before it goes; null clears it.
    static void SetDefaultBackend(IXMovieBackend* backend);
    static IXMovieBackend* GetDefaultBackend();
    void SetBackendName(const char* text) { m_backendName = text; }
    XImage* GetImage() const { return m_image.Get(); }
    XTextureMap* GetTextureMap() const { return m_textureMap.Get(); }
    int32_t GetSequenceIndex() const { return m_sequenceIndex; }
    // The description of the last creation or start failure (empty when none).
    const XString& GetLastFailure() const { return m_lastFailure; }

    HUX_BEGIN_INTERFACE_TABLE(XMoviePlayer)
    HUX_INTERFACE_ENTRY_AS(IID_IXUnknown, IXMoviePlayer)
    HUX_END_INTERFACE_TABLE()

private:
    XMoviePlayer() = default;
    ~XMoviePlayer() override;
    friend class HuxSingletonFactory<XMoviePlayer>;

    void ReportFailure(const XString& text);
    // After the backend said the movie ended: stop it, and let go of it once it is closed.
    bool FinishMovie();
    bool AdvanceSequence();
    // Takes the default backend when none is attached; whether there is one now.
    bool HasBackend();

    IXMovieBackend* m_backend = nullptr; // not counted
    HuxPtr<IXMovieTarget> m_target;
    HuxPtr<XTextureMap> m_textureMap;
    HuxPtr<XImage> m_image;
    XString m_backendName;
    XString m_lastFailure;
    float m_time = 0.0f;
    uint8_t m_sequence = 0;
    uint8_t m_loopSequence = 0;
    int32_t m_sequenceIndex = 0;
    int32_t m_sequenceCount = 0;
    const char (*m_sequenceNames)[kSequenceNameSize] = nullptr; // the caller's
};
