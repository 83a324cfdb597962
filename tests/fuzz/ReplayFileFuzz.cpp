// Replay files as the replay file service loads them: the bytes read as a whole file, every
// playback cursor walked to its end, and a file that loaded written again and read back to
// the same chunks.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "Skurls/Replay/ReplayFile.h"
#include "Skurls/Replay/ReplayPlayback.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"

namespace
{
// Walks a cursor to its end, applying nothing (the game's neighbours are not running).
class Walk : public PlaybackInput
{
public:
    using PlaybackInput::PlaybackInput;
    void Apply() override {}
};

template <class Cursor> void WalkAll(Cursor& cursor)
{
    for (uint32_t steps = 0; cursor.HasRecord() && steps < 100000; ++steps)
    {
        (void)cursor.GetFrame();
        cursor.Next();
    }
    cursor.Rewind();
    cursor.Prev();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 24))
        return 0;
    HuxPtr<XMemoryStream> stream = XMemoryStream::CreateCopy(data, static_cast<uint32_t>(size));
    ReplayFile file;
    if (FAILED(file.Read(stream, static_cast<uint32_t>(size))))
        return 0;

    Walk input(&file);
    WalkAll(input);
    PlaybackRandomState random(&file);
    WalkAll(random);
    PlaybackSnapshot snapshots(&file, nullptr);
    WalkAll(snapshots);
    PlaybackQuit quit(&file);
    WalkAll(quit);
    PlaybackLeaveTurn leave(&file);
    WalkAll(leave);

    HuxPtr<XMemoryStream> again = XMemoryStream::Create();
    if (FAILED(file.Write(again)))
        __builtin_trap();
    XStreamStat stat;
    again->Stat(&stat);
    again->Seek(0, 0, nullptr);
    ReplayFile back;
    if (FAILED(back.Read(again, stat.size)) || back.GetChunkCount() != file.GetChunkCount())
        __builtin_trap();
    for (uint32_t i = 0; i < file.GetChunkCount(); ++i)
    {
        if (back.GetChunk(i).type != file.GetChunk(i).type || back.GetChunk(i).data != file.GetChunk(i).data)
            __builtin_trap();
    }
    return 0;
}
