// The record one run of the computer match leaves for the comparisons, each run being a process
// of its own: the task tree's checksum every frame of the match, the snapshot hash at each turn's
// start, the computer players' traces, each with its display frame, and the match's end. A
// comparison lines two records up from a frame of each (a run loaded from a save starts where it
// loaded) and reports the first difference within the frames both runs reached.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace MatchRecord
{
struct Entry
{
    uint32_t frame;
    std::string text;
};

struct Record
{
    // Checksums, turn hashes and traces: their values as text.
    std::vector<Entry> checksums, turns, traces;
    // The frame the flow left the match in (0: not within the cap) and the match's result then.
    uint32_t endFrame = 0;
    std::string result;
    // The last frame recorded, and the frames a save or a restore was made in (0: none).
    uint32_t lastFrame = 0;
    uint32_t savedTurn = 0, savedMove = 0, restored = 0;
    bool read = false;
};

// The folder the ctest entries share, named by the environment.
inline std::filesystem::path Folder()
{
    const char* folder = std::getenv("HUX_MATCH_RECORDS");
    return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path();
}

inline std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\\n") : c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out;
}

inline void Write(const std::filesystem::path& path, const Record& record)
{
    std::ofstream out(path, std::ios::binary);
    out << "end " << record.endFrame << " " << record.result << "\n";
    out << "last " << record.lastFrame << "\n";
    out << "saved " << record.savedTurn << " " << record.savedMove << "\n";
    out << "restored " << record.restored << "\n";
    for (const Entry& e : record.checksums)
        out << "check " << e.frame << " " << e.text << "\n";
    for (const Entry& e : record.turns)
        out << "turn " << e.frame << " " << e.text << "\n";
    for (const Entry& e : record.traces)
        out << "trace " << e.frame << " " << Escape(e.text) << "\n";
}

inline Record Read(const std::filesystem::path& path)
{
    Record record;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "end")
        {
            fields >> record.endFrame;
            std::getline(fields, record.result);
        }
        else if (kind == "last")
            fields >> record.lastFrame;
        else if (kind == "saved")
            fields >> record.savedTurn >> record.savedMove;
        else if (kind == "restored")
            fields >> record.restored;
        else
        {
            Entry entry{0, {}};
            fields >> entry.frame;
            fields.get();
            std::getline(fields, entry.text);
            (kind == "check" ? record.checksums : kind == "turn" ? record.turns : record.traces).push_back(entry);
        }
        record.read = true;
    }
    return record;
}

// The named record in the folder the entries share.
inline Record Load(const std::string& name)
{
    return Read(Folder() / (name + ".rec"));
}

// Where a run writes the named record, any record of that name an earlier run left gone first,
// so that a run stopped before its write leaves none to compare (empty: no folder named).
inline std::filesystem::path FreshPath(const std::string& name)
{
    const std::filesystem::path folder = Folder();
    if (folder.empty())
        return {};
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / (name + ".rec");
    std::filesystem::remove(path);
    return path;
}

// What keeps a record from being compared (empty: nothing): not written by its entry, or its
// match run for a few frames only, or no turn begun.
inline std::string Unplayed(const Record& record)
{
    if (!record.read)
        return "no record (its entry did not run?)";
    if (record.checksums.size() <= 100)
        return "the match ran for " + std::to_string(record.checksums.size()) + " frames only";
    if (record.turns.empty())
        return "no turn began";
    return {};
}

// What a probe of the match watched (its checksums, turn hashes and traces, each "frame: text")
// and where the run ended, taken into the record.
template <class Watch> void TakePlay(const Watch& probe, Record* record)
{
    for (const auto& at : probe.checksums)
        record->checksums.push_back({at.frame, std::to_string(at.value)});
    for (const auto& at : probe.turnHashes)
        record->turns.push_back({at.frame, std::to_string(at.value)});
    for (const std::string& line : probe.traces.lines)
    {
        const size_t colon = line.find(": ");
        record->traces.push_back({uint32_t(std::stoul(line.substr(0, colon))), line.substr(colon + 2)});
    }
    record->endFrame = probe.endFrame;
    record->lastFrame = probe.endFrame != 0 ? probe.endFrame : probe.checksums.back().frame;
}

// The first difference of two runs from frame fromA of a and fromB of b on, within the frames
// both reached; empty when there is none. Checksums and turn hashes are taken before a frame's
// logic, so they are compared after the starting frames, traces from them on.
inline std::string FirstDifference(const Record& a, uint32_t fromA, const Record& b, uint32_t fromB)
{
    const auto shifted = [&](uint32_t frame) { return int64_t(frame) - int64_t(fromB) + int64_t(fromA); };
    const int64_t limit = std::min<int64_t>(a.lastFrame, shifted(b.lastFrame));
    const auto window = [&](const std::vector<Entry>& entries, bool ownFrame, bool second)
    {
        std::vector<Entry> kept;
        for (const Entry& e : entries)
        {
            const int64_t frame = second ? shifted(e.frame) : int64_t(e.frame);
            if ((ownFrame ? frame >= fromA : frame > fromA) && frame <= limit)
                kept.push_back({uint32_t(frame), e.text});
        }
        return kept;
    };
    const struct
    {
        const char* what;
        const std::vector<Entry>& inA;
        const std::vector<Entry>& inB;
        bool ownFrame;
    } lists[] = {{"checksum", a.checksums, b.checksums, false},
                 {"turn hash", a.turns, b.turns, false},
                 {"trace", a.traces, b.traces, true}};
    for (const auto& list : lists)
    {
        const std::vector<Entry> first = window(list.inA, list.ownFrame, false);
        const std::vector<Entry> second = window(list.inB, list.ownFrame, true);
        for (size_t i = 0; i < std::max(first.size(), second.size()); ++i)
        {
            const std::string one = i < first.size() ? std::to_string(first[i].frame) + ": " + first[i].text : "none";
            const std::string two =
                i < second.size() ? std::to_string(second[i].frame) + ": " + second[i].text : "none";
            if (one != two)
                return std::string(list.what) + " " + std::to_string(i) + " of " +
                       std::to_string(first.size()) + " within frame " + std::to_string(limit) + ": " + one +
                       " against " + two;
        }
    }
    // A run that ended within the frames the other reached: the other ended there too, alike.
    const bool endA = a.endFrame != 0 && a.endFrame <= limit;
    const bool endB = b.endFrame != 0 && shifted(b.endFrame) <= limit;
    if (endA || endB)
    {
        const std::string one = a.endFrame != 0 ? std::to_string(a.endFrame) + a.result : "none";
        const std::string two = b.endFrame != 0 ? std::to_string(shifted(b.endFrame)) + b.result : "none";
        if (one != two)
            return "end: " + one + " against " + two;
    }
    return {};
}
} // namespace MatchRecord
