// cRM_Sound: a sound file of the UI (type 9004), played whole ([SAMPLE]) or streamed
// ([STREAM]). The manager of its type owns it; the sound player reads its file.
#pragma once

#include "ui/Resources/cRM_Resource.h"

class cRM_Sound : public cRM_Resource
{
public:
    cRM_Sound() { Reset(); }
    void Reset() override;
    void WriteListEntry(cRM_ListWriter& writer) override;

    bool IsStream() const { return m_stream; }
    void SetStream(bool stream) { m_stream = stream; }

private:
    bool m_stream = false;
};
