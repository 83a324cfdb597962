// Each gamer's save files as plain files on the device: file N of gamer G is "G/N.dat" under
// the user's support folder (host::GetSupportFolder). A write never leaves the stored file half
// done: the bytes go to "N.dat.tmp", are flushed, a whole "N.dat" becomes "N.prev.dat" (the last
// good copy) and the new file is renamed into place. A missing "N.dat" beside a copy is served
// from the copy; a leftover ".tmp" is never read. Names are plain file names: one with a path
// separator or a leading dot is refused, so a name cannot reach outside the gamer's folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class IOSFileSystemHelper
{
public:
    // The steps of a write, in order.
    enum class WriteStep
    {
        kWroteTemp,
        kFlushedTemp,
        kKeptPrevious,
        kPlaced,
    };
    // Told after each step; false stops the write there, as a killed process would.
    using StepObserver = std::function<bool(WriteStep)>;

    enum class ReadResult
    {
        kRead,
        kMissing,
        kTooLarge,
        kUnreadable,
    };

    // The shared instance, living for the whole process.
    static IOSFileSystemHelper& GetInstance();

    // The support folder's path; empty when there is none.
    std::string GetUserSaveLocation() const;
    // Makes the gamer's folder when missing (checked once per gamer switch); false when it cannot.
    bool EnsureValidPathForGamer(uint64_t gamerCode);
    // Writes the whole file as above; false for gamer 0, a refused name, no folder, or a failed step.
    bool SaveData(const std::vector<uint8_t>& bytes, const std::string& name, uint64_t gamerCode);
    // The file or its last good copy exists.
    bool DoesFileExist(const std::string& name, uint64_t gamerCode) const;
    // Reads the file (or its copy) whole; nothing is read above maxSize bytes.
    ReadResult ReadContentsOfFile(const std::string& name, uint64_t gamerCode, uint32_t maxSize,
                                  std::vector<uint8_t>* out) const;
    // Removes the file, its copy and a leftover temporary file; a missing file gives true.
    bool DeleteFile(const std::string& name, uint64_t gamerCode);

    // Tests only: watches (and may stop) the steps of later writes; empty for none.
    void SetStepObserver(StepObserver observer) { m_observer = std::move(observer); }

private:
    // The path of gamer's file name with the suffix, relative to the support folder; empty
    // when the arguments are refused.
    static std::string RelativePath(uint64_t gamerCode, const std::string& name, const char* suffix);
    bool Continue(WriteStep step) const { return !m_observer || m_observer(step); }

    uint64_t m_cachedValidPathGamerCode = 0;
    std::string m_cachedValidPathFolder;
    StepObserver m_observer;
};
