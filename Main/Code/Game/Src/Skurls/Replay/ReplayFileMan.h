// ReplayFileMan: the service that records a local match into a replay file or plays one back,
// switched on only by game variables: "?ReplayRecord" names the file to record when a local
// match starts, "ReplayPlayback" a file to play from the start. During playback the recorded
// values reach the game through the input device and source "ReplayFile", bound to the user
// whose turn it is; during recording a target bound to that user catches every change. One
// instance, published by its constructor.
#pragma once

#include <cstdint>
#include <memory>

#include "Skurls/Replay/ReplayFile.h"
#include "Skurls/Replay/ReplayPlayback.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/GameAllocator.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XTask/Service.h"

class InputDevice;
class InputSource;
class InputTarget;

extern const CLSID CLSID_ReplayFileMan;

class ReplayFileMan : public Service, public GameAllocated
{
public:
    enum Mode : uint32_t
    {
        kMode_Idle = 0,
        kMode_Recording = 1,
        kMode_Playing = 2,
        kMode_Off = 3,
    };
    static constexpr uint32_t kMaxRecords = 1024;

    // The device and source "ReplayFile"; playing at once when "ReplayPlayback" names a file.
    ReplayFileMan();

    static ReplayFileMan* GetInstance();
    bool IsPlaying() const { return m_mode == kMode_Playing; }
    bool IsActive() const { return m_mode == kMode_Recording || m_mode == kMode_Playing; }
    uint32_t GetMode() const { return m_mode; }
    const XString& GetPath() const { return m_path; }
    const ReplayFile& GetFile() const { return m_file; }
    InputSource* GetSource() const { return m_pSource; }
    uint32_t GetRecordCount() const { return m_recordCount; }

    // Mode and "root:/" name ".qyvr": playing loads the file, recording writes its first chunks.
    // A name that would leave the folder (a separator or "..") is refused: the service goes off.
    HRESULT StartFile(uint32_t mode, const char* name);
    // The file at the path; off when it fails to load.
    HRESULT Load();
    void EnableForMatch() { m_matchStarted = true; }
    void OnRoundStart();
    void OnTurnStart(int32_t team);
    void OnTurnLeft() { m_leaveTurnRequested = true; }
    // A quit chunk, every buffered record, and the file written.
    void RecordQuit();
    // When recording: the team given up from the menu, in the current turn; playback gives it up
    // at the same frame, so that the replay ends as the match did. Like the quit, it writes
    // every buffered record and the file.
    void RecordSurrender(uint32_t team);
    // When recording: the buffered records (less the current frame's, unless those are all)
    // into an input chunk, and the whole file written.
    HRESULT FlushAndSave();
    // Every value change of the bound user.
    void RecordInput(uint32_t index, float value);
    // The source's value (stamp >> 24) becomes the record's value; an index past the source's
    // values is ignored.
    void ApplyInput(const ReplayFile::InputRecord& record);

    float Update(float time) override;
    float UpdateScheduled(float time) override { return Update(time); }
    uint32_t GetUpdateFlags() override { return kTaskUpdateFlag_Scheduled; }

    // A name for "root:/<name>.qyvr": not empty, no separators, no "..".
    static bool IsValidName(const char* name);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    ~ReplayFileMan() override;

private:
    // The match description chunk into the description, in the editing bracket.
    HRESULT LoadMatchDescription(const char* text, uint32_t size);
    // The buffered records into a chunk; all of them, or all before the current frame's.
    void FlushRecords(bool all);
    void RewindCursors();
    uint32_t CurrentFrame() const;

    uint32_t m_mode = kMode_Idle;
    XString m_path;
    ReplayFile m_file;
    std::unique_ptr<PlaybackInput> m_pInputCursor;
    bool m_matchStarted = false;
    bool m_randomStateRequested = false;
    bool m_leaveTurnRequested = false;
    uint32_t m_turnUser;
    HuxPtr<InputDevice> m_pDevice;
    HuxPtr<InputSource> m_pSource;
    HuxPtr<InputTarget> m_pTarget;
    uint32_t m_recordCount = 0;
    ReplayFile::InputRecord m_records[kMaxRecords];
    GameSnapshot m_liveSnapshot;
    std::unique_ptr<PlaybackSnapshot> m_pSnapshotCursor;
    std::unique_ptr<PlaybackRandomState> m_pRandomStateCursor;
    std::unique_ptr<PlaybackQuit> m_pQuitCursor;
    std::unique_ptr<PlaybackLeaveTurn> m_pLeaveTurnCursor;
    std::unique_ptr<PlaybackSurrender> m_pSurrenderCursor;
};
