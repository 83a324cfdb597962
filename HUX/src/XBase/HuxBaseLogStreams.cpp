/*
 * Builds the process's base log streams and hands them out by set and index. Log, warning and
 * error text goes through an event-log stream, which has the line prefix, into a level input of
 * its channel set, whose second sink is the time stream over the debug output. The creation call
 * must come first, since the getters answer null until it has filled the file's static pointers.
 */
#include "XBase/HuxBaseLogStreams.h"

#include <new>

#include "XBase/HuxLogChannelSet.h"
#include "XBase/HuxLogRouting.h"
#include "XBase/HuxPtr.h"
#include "XBase/StaticNullStream.h"
#include "XBase/XDebugOutStream.h"
#include "XBase/XEventLogStream.h"
#include "XBase/XLogContext.h"
#include "XBase/XTimeStream.h"

namespace
{
// Never destroyed: the channel sets' exit handlers still release it after this file's.
StaticNullStream& StaticNull()
{
    static StaticNullStream* stream = new StaticNullStream;
    return *stream;
}

HuxPtr<IXSequentialStream> s_pNullStream;
HuxPtr<IXSequentialStream> s_pDebugOutput;
// Never released: log streams live until the process ends.
XTimeStream* s_pTimeStream = nullptr;
XEventLogStream* s_pBaseStreams[2][XLogContext::kStreamCount] = {};

// Line prefixes of the two sets, in stream order: log, debug output, warning, error.
constexpr const char* kPrefixes[2][XLogContext::kStreamCount] = {
    {"", "", "***Warning : ", "***Error   : "},
    {"+ ", "> ", "! ", "* "},
};

HuxLogChannelSet& SetOf(int set)
{
    return set == 0 ? HuxLogChannelSet::First() : HuxLogChannelSet::Second();
}
} // namespace

HRESULT HuxCreateBaseLogStreams(IXSequentialStream* debugOutput)
{
    if (s_pTimeStream != nullptr)
        return S_OK;

    s_pNullStream = &StaticNull();
    if (debugOutput != nullptr)
        s_pDebugOutput = debugOutput;
    else
        s_pDebugOutput = XDebugOutStream::Create();
    if (!s_pDebugOutput)
        return E_OUTOFMEMORY;
    s_pTimeStream = new (std::nothrow) XTimeStream(s_pDebugOutput, kHuxTimeStampFormat);
    if (s_pTimeStream == nullptr)
        return E_OUTOFMEMORY;

    for (int set = 0; set < 2; ++set)
    {
        // Both sets share the same two sinks, so one time stream serves them both.
        SetOf(set).SetFirstSink(s_pNullStream);
        SetOf(set).SetSecondSink(s_pTimeStream);
    }
    for (int set = 0; set < 2; ++set)
        HuxLogChannelSet::CreateLevelStreams(&SetOf(set));
    for (int set = 0; set < 2; ++set)
        SetOf(set).ApplySecondSink(HuxLogChannelSet::kLevel_Message, true);

    for (int set = 0; set < 2; ++set)
    {
        // The order must match kPrefixes and the indexes of HuxGetBaseLogStream. Entry 1 goes
        // straight to the debug output, past the channel set and the time stream.
        IXSequentialStream* targets[XLogContext::kStreamCount] = {
            SetOf(set).GetLevelInput(HuxLogChannelSet::kLevel_Message),
            s_pDebugOutput,
            SetOf(set).GetLevelInput(HuxLogChannelSet::kLevel_Warning),
            SetOf(set).GetLevelInput(HuxLogChannelSet::kLevel_Error),
        };
        for (int which = 0; which < XLogContext::kStreamCount; ++which)
        {
            XEventLogStream* stream = new (std::nothrow) XEventLogStream(targets[which]);
            if (stream == nullptr)
                return E_OUTOFMEMORY;
            // For example, set 1, stream 2 gets "! " and writes to the second set's warning level.
            stream->SetPrefix(kPrefixes[set][which]);
            s_pBaseStreams[set][which] = stream;
        }
    }

    // Setting the flags to their own stored value applies them to the streams that now exist.
    HuxSetLogRoutingReady(true);
    HuxSetDebugOutputFlags(HuxGetDebugOutputFlags());
    return S_OK;
}

XEventLogStream* HuxGetBaseLogStream(uint32_t set, int which)
{
    // The set is unsigned and needs only an upper check, but a negative stream index must be
    // caught too.
    if (set > 1 || which < 0 || which >= XLogContext::kStreamCount)
        return nullptr;
    return s_pBaseStreams[set][which];
}

IXSequentialStream* HuxGetDebugOutputStream()
{
    return s_pDebugOutput;
}
