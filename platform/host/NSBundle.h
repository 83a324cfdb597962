// The host's application bundle: on the phone the folder that holds the program and the data
// it ships; on the host the folder of the running program, beside which the build stages the
// data tree (Main/Bundle). The game mounts its data folders under this path.
#pragma once

#include <string>

namespace host
{
class NSBundle
{
public:
    static NSBundle& mainBundle();

    // Absolute, without a trailing '/'; "." when the program's own path cannot be read.
    std::string bundlePath() const;

    // Host only: the path the next bundlePath answers; empty goes back to the program's folder.
    void SetBundlePath(const std::string& path) { m_override = path; }

private:
    std::string m_override;
};
} // namespace host
