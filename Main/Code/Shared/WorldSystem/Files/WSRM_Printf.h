// The world system's diagnostic printers. Every world-system message (type registry, resource
// lists, themes, file reads) is formatted here into a bounded buffer and then dropped: nothing
// reaches a log, a file or the user. A process-wide handler, none by default, is shown each
// formatted text, so tests can read what would have been said.
#pragma once

// Receives each formatted diagnostic; error is true for WSRM_PrintError.
typedef void (*WSRM_DiagnosticFunc)(const char* text, bool error);

// Formats into 1,024 bytes (1,023 characters kept), hands the text to the handler, drops it.
void WSRM_Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for messages that report a failure.
void WSRM_PrintError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Installs the handler (null removes it); answers the one it replaces.
WSRM_DiagnosticFunc WSRM_SetDiagnosticHandler(WSRM_DiagnosticFunc handler);
