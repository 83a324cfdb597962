// The names the audio manager hands the kit: the ten bus paths, event and snapshot paths, the
// master bank's file names, and the check that a bank name read from the game's data lists
// stays inside the bank directory it is joined to.
#pragma once

#include <cstdint>

#include "XBase/XString.h"
#include "XSound/IXAudioManager.h"

constexpr uint32_t kXAudioBusCount = 10;

// "bus:/Master" (0) to "bus:/Fanfares" (9); null past the table.
const char* XAudioBusPath(uint32_t index);
// The callback's path when one is set, else "event:/<name>".
XString XAudioEventPath(const char* name, XEventPathCallback callback);
// "snapshot:/<name>".
XString XAudioSnapshotPath(const char* name);
// The master pair "<directory><base>.bank" and "<directory><base>.strings.bank", where base is
// the name without its last four characters ("Skurls.fev" gives "Skurls"); a name of four
// characters or fewer has no extension to drop and is the base whole. The base is also the bank
// name an event file is known by once loaded.
XString XAudioMasterBankBase(const char* name);
XString XAudioMasterBankFile(const char* directory, const char* base);
XString XAudioMasterStringsFile(const char* directory, const char* base);
// A bank name is a relative path below the directory: not empty, no leading '/', no '\\' or
// ':' and no control characters, and no empty, "." or ".." part between slashes.
bool XAudioIsSafeBankName(const char* name);
