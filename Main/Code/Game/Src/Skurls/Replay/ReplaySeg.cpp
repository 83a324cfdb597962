/*
 * Stores and reads back the data of one recorded turn. Capture and Restore flatten the GUI input
 * state of all users into a fixed-size block and must keep the same field order. The segment's
 * stream is appended to at its end and read through a separate cursor, which Rewind returns to the
 * start for another playback.
 */
#include "Skurls/Replay/ReplaySeg.h"

#include <cstring>
#include <new>

#include "Skurls/Gui/Gui.h"

namespace ReplayGuiState
{
namespace
{
constexpr uint32_t kHeader = 4;
// With the 12 users, 26548 - 4 leaves 2212 bytes each, that is 2 index bytes plus 17 bytes for
// each of 130 inputs. Changing either Gui count breaks the assertion below until kBlockSize
// follows.
constexpr uint32_t kUserBlock = 1 + sizeof(float) * 2 * Gui::kInputCount + 1 +
                                sizeof(int32_t) * 2 * Gui::kInputCount + Gui::kInputCount;
static_assert(kHeader + Gui::kUserCount * kUserBlock == kBlockSize);
} // namespace

void Capture(uint8_t* block)
{
    if (block == nullptr)
        return;
    const uint32_t users = Gui::kUserCount;
    std::memcpy(block, &users, kHeader);
    uint8_t* at = block + kHeader;
    Gui::UserInputState state;
    for (uint32_t user = 0; user < Gui::kUserCount; ++user)
    {
        Gui::GetUserInputState(user, &state);
        *at++ = state.analogIndex;
        // The values start at odd offsets (the first at 5), hence memcpy rather than a float
        // pointer.
        std::memcpy(at, state.analog, sizeof(state.analog));
        at += sizeof(state.analog);
        *at++ = state.digitalIndex;
        std::memcpy(at, state.digital, sizeof(state.digital));
        at += sizeof(state.digital);
        std::memcpy(at, state.held, sizeof(state.held));
        at += sizeof(state.held);
    }
}

void Restore(const uint8_t* block)
{
    if (block == nullptr)
        return;
    // The header is stepped over unread; the block must span kBlockSize bytes, as no length is
    // passed.
    const uint8_t* at = block + kHeader;
    Gui::UserInputState state;
    for (uint32_t user = 0; user < Gui::kUserCount; ++user)
    {
        state.analogIndex = *at++;
        std::memcpy(state.analog, at, sizeof(state.analog));
        at += sizeof(state.analog);
        state.digitalIndex = *at++;
        std::memcpy(state.digital, at, sizeof(state.digital));
        at += sizeof(state.digital);
        std::memcpy(state.held, at, sizeof(state.held));
        at += sizeof(state.held);
        Gui::SetUserInputState(user, state);
    }
}
} // namespace ReplayGuiState

namespace
{
// Room for count more, growing by step at a time; false when the memory is exhausted.
template <class T> bool Grow(std::vector<T>& items, size_t count, size_t step)
{
    if (items.size() + count <= items.capacity())
        return true;
    try
    {
        const size_t wanted = items.size() + count;
        // Rounds up to whole steps: 300 bytes wanted at a step of 256 reserve 512. A failed
        // reserve leaves the items as they were.
        items.reserve((wanted + step - 1) / step * step);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}
} // namespace

void ReplaySeg::Clear()
{
    stream.clear();
    guiState.reset();
    equipRequests.clear();
    events.clear();
    // The cursors must go back together with the emptied arrays, or the subtraction in ReadBytes
    // would wrap. Turn, snapshot and start time are not touched.
    Rewind();
}

void ReplaySeg::Rewind()
{
    cursor = 0;
    equipCursor = 0;
}

bool ReplaySeg::AppendByte(uint8_t byte)
{
    return AppendBytes(&byte, 1);
}

bool ReplaySeg::AppendBytes(const void* bytes, uint32_t count)
{
    if (!Grow(stream, count, kStreamStep))
        return false;
    const uint8_t* first = static_cast<const uint8_t*>(bytes);
    stream.insert(stream.end(), first, first + count);
    return true;
}

bool ReplaySeg::ReadByte(uint8_t* out)
{
    return ReadBytes(out, 1);
}

bool ReplaySeg::ReadBytes(void* out, uint32_t count)
{
    // All or nothing: with 10 bytes stored and the cursor at 8, a read of 3 fails and moves
    // nothing, while a read of 2 succeeds.
    if (stream.size() - cursor < count)
        return false;
    std::memcpy(out, stream.data() + cursor, count);
    cursor += count;
    return true;
}
