// TicketFileManager: a designer's "ticket", a small JSON file that tells the front end which
// mission to load ("LoadMission"). The front end makes one for a single use: the constructor
// reads the ticket, the caller asks for keys (and may delete the ticket once used), and the
// destructor writes the ticket back. Outside designer mode ("?DesignerMode") it reads, writes
// and deletes nothing. The ticket is "GameTicket.txt" in the process's working folder, where
// the designer's tools put it.
#pragma once

#include <json/value.h>

#include "XBase/XString.h"

class TicketFileManager
{
public:
    static constexpr const char* kTicketPath = "GameTicket.txt";
    // A parse slower than this is reported.
    static constexpr float kSlowParseSeconds = 0.1f;

    // In designer mode: the ticket, parsed (comments allowed) when it exists.
    TicketFileManager();
    // In designer mode: a ticket that was read and parsed is written back, unless it was
    // deleted meanwhile.
    ~TicketFileManager();
    TicketFileManager(const TicketFileManager&) = delete;
    TicketFileManager& operator=(const TicketFileManager&) = delete;

    // The ticket's member as text; empty when absent, not a value, or outside designer mode.
    XString GetString(const char* key) const;
    // In designer mode, whether the ticket can be opened.
    bool Exists() const;
    // In designer mode, deletes an existing ticket; whether it was deleted.
    bool Delete();

    bool IsDesignerMode() const { return m_designerMode; }
    // A ticket was read and parsed.
    bool IsLoaded() const { return m_loaded; }

private:
    void Load();
    void Save();

    bool m_designerMode = false;
    bool m_loaded = false;
    bool m_deleted = false;
    Json::Value m_ticket;
};
