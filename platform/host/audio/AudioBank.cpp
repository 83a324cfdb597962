/*
 * Carries out a bank handle's calls on the record behind it. Each method gives OnRecord the bank
 * table, the call's name, the handle's id and the arguments as text, with a handler that works on
 * the BankRec and returns the result. LoadSampleData starts a simulated load whose course is set
 * by the bank's contents, and GetLoadingState carries it forward. UnloadSampleData drops the
 * samples but keeps the bank, while Unload destroys the bank itself.
 */
#include "audio/AudioBank.h"

#include "audio/AudioEventDesc.h"
#include "audio/AudioKitState.h"

using namespace AudioKitDetail;

AudioResult AudioBank::LoadSampleData() const
{
    return OnRecord(&Kit::banks, "Bank.LoadSampleData", m_id, Id(m_id),
                    [](BankRec& bank)
                    {
                        // A load set to fail still answers kAudio_Ok below; the failure shows only
                        // in the loading state, so callers have to read that too.
                        if (bank.contents.sampleLoadFails)
                            bank.loadingState = kAudioLoading_Error;
                        else if (bank.contents.samplePolls == 0)
                        {
                            // With no polls to wait for, the load finishes inside this call and
                            // the loading state is never seen.
                            bank.loadingState = kAudioLoading_Loaded;
                            bank.sampleDataLoaded = true;
                        }
                        else
                        {
                            bank.loadingState = kAudioLoading_Loading;
                            // Calling again during a load starts the count over from the full
                            // number.
                            bank.pollsLeft = bank.contents.samplePolls;
                        }
                        return kAudio_Ok;
                    });
}

AudioResult AudioBank::GetLoadingState(int32_t* state) const
{
    return OnRecord(&Kit::banks, "Bank.GetLoadingState", m_id, Id(m_id),
                    [state](BankRec& bank)
                    {
                        // Checked before the step below, so a rejected call does not use up a
                        // poll.
                        if (state == nullptr)
                            return kAudio_ErrInvalidParam;
                        if (bank.loadingState == kAudioLoading_Loading)
                        {
                            // With samplePolls 2, the first two calls take pollsLeft to 1 and then
                            // 0 and still answer loading; the third finds 0 and answers loaded.
                            // kAudioNever is -1, which matches neither branch, so that load never
                            // ends.
                            if (bank.pollsLeft == 0)
                            {
                                bank.loadingState = kAudioLoading_Loaded;
                                bank.sampleDataLoaded = true;
                            }
                            else if (bank.pollsLeft > 0)
                                --bank.pollsLeft;
                        }
                        *state = bank.loadingState;
                        return kAudio_Ok;
                    });
}

AudioResult AudioBank::UnloadSampleData() const
{
    return OnRecord(&Kit::banks, "Bank.UnloadSampleData", m_id, Id(m_id),
                    [](BankRec& bank)
                    {
                        bank.sampleDataLoaded = false;
                        // The state speaks for the bank, which stays loaded; sampleDataLoaded
                        // alone records that the samples are gone. This also ends a load still
                        // under way.
                        bank.loadingState = kAudioLoading_Loaded;
                        return kAudio_Ok;
                    });
}

AudioResult AudioBank::Unload() const
{
    const uint64_t id = m_id;
    return OnRecord(&Kit::banks, "Bank.Unload", m_id, Id(m_id),
                    [id](BankRec&)
                    {
                        // The handler leaves its record unnamed, so nothing here reads the bank
                        // once it has been destroyed.
                        DestroyBank(id);
                        return kAudio_Ok;
                    });
}

AudioResult AudioBank::GetEventCount(int32_t* count) const
{
    return OnRecord(&Kit::banks, "Bank.GetEventCount", m_id, Id(m_id),
                    [count](BankRec& bank)
                    {
                        if (count == nullptr)
                            return kAudio_ErrInvalidParam;
                        *count = static_cast<int32_t>(bank.events.size());
                        return kAudio_Ok;
                    });
}

AudioResult AudioBank::GetEventList(AudioEventDesc* array, int32_t capacity, int32_t* count) const
{
    return OnRecord(&Kit::banks, "Bank.GetEventList", m_id, Id(m_id) + ", " + Num(capacity),
                    [array, capacity, count](BankRec& bank)
                    {
                        if (array == nullptr || capacity < 0)
                            return kAudio_ErrInvalidParam;
                        // Stops at the smaller of capacity and the number of events: room for 2
                        // with 5 events fills 2 entries and sets count to 2. Being cut short is
                        // not an error, so a caller wanting all of them asks GetEventCount first.
                        int32_t n = 0;
                        for (; n < capacity && n < static_cast<int32_t>(bank.events.size()); ++n)
                            array[n] = AudioEventDesc(bank.events[static_cast<size_t>(n)]);
                        // The count is optional here, unlike in GetEventCount.
                        if (count != nullptr)
                            *count = n;
                        return kAudio_Ok;
                    });
}

AudioResult AudioBank::SetUserData(void* data) const
{
    return OnRecord(&Kit::banks, "Bank.SetUserData", m_id, Id(m_id),
                    [data](BankRec& bank)
                    {
                        // Kept as a bare pointer with no ownership taken; the caller keeps the
                        // data alive for as long as it is read back.
                        bank.userData = data;
                        return kAudio_Ok;
                    });
}

AudioResult AudioBank::GetUserData(void** data) const
{
    return OnRecord(&Kit::banks, "Bank.GetUserData", m_id, Id(m_id),
                    [data](BankRec& bank)
                    {
                        if (data == nullptr)
                            return kAudio_ErrInvalidParam;
                        *data = bank.userData;
                        return kAudio_Ok;
                    });
}

AudioResult AudioBank::GetPath(std::string* path) const
{
    return OnRecord(&Kit::banks, "Bank.GetPath", m_id, Id(m_id),
                    [path](BankRec& bank)
                    {
                        if (path == nullptr)
                            return kAudio_ErrInvalidParam;
                        *path = bank.path;
                        return kAudio_Ok;
                    });
}
