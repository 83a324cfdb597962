// ReplaySeg: one recorded turn for the instant replays: the snapshot taken when the active
// creature used a weapon or tool, then the input stream (per logic frame its records and the
// end mark 0xFF), the GUI's per-user state, the equipment requests and the turn's notable
// events. Counted; ReplayMan keeps the current turn's.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Skurls/Snapshot/GameSnapshot.h"
#include "XBase/HuxObject.h"

// The Gui users' input buffers as a replay keeps them: a 4-byte header (byte 0 marks a held
// state), then for each of the 12 users its analog index, both value buffers, its digital index,
// both digital buffers and its held marks.
namespace ReplayGuiState
{
constexpr uint32_t kBlockSize = 26548;
void Capture(uint8_t* block);
// Taken only as far as it makes sense (the Gui's own checks).
void Restore(const uint8_t* block);
} // namespace ReplayGuiState

#pragma pack(push, 4)
struct ReplayEvent
{
    uint32_t type;
    uint32_t index;
    uint32_t extra;
    uint32_t value;
    float time;
    uint64_t data; // the 2D world position of the object concerned
};
#pragma pack(pop)
static_assert(sizeof(ReplayEvent) == 28, "events are 28-byte records");

struct ReplayEquipRequest
{
    float time;
    uint32_t equipment;
};

class ReplaySeg : public HuxObject<IXUnknown, HUX::OnHeap>
{
public:
    // The stream grows by 256 bytes, the events by 64 and the requests by 2 at a time.
    static constexpr uint32_t kStreamStep = 256;
    static constexpr uint32_t kEventStep = 64;
    static constexpr uint32_t kEquipStep = 2;
    // The stream's frame end; record bytes stay below 127 | 0x80.
    static constexpr uint8_t kFrameEnd = 0xFF;

    HUX_BEGIN_INTERFACE_TABLE(ReplaySeg)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()

    // Every array and the GUI block emptied, read positions at the start.
    void Clear();
    // Read positions at the start.
    void Rewind();
    // Appends; false when the memory is exhausted.
    bool AppendByte(uint8_t byte);
    bool AppendBytes(const void* bytes, uint32_t count);
    // The next stream byte; false at the end.
    bool ReadByte(uint8_t* out);
    bool ReadBytes(void* out, uint32_t count);

    uint32_t turn = 0;
    GameSnapshot snapshot;
    std::vector<uint8_t> stream;
    size_t cursor = 0;
    // Byte 0 is 1 while the block holds a captured state.
    std::unique_ptr<uint8_t[]> guiState;
    std::vector<ReplayEquipRequest> equipRequests;
    size_t equipCursor = 0;
    std::vector<ReplayEvent> events;
    double startTime = 0.0;
};
