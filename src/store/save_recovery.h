#pragma once

#include "platform/configuration_folders.h"
#include "platform/log.h"

namespace corvane {

// Makes whole, at start and before the profiles are loaded, a save that was cut short
// (see SaveRecord), in the Devices folder that saving writes to:
// - a save record there is carried out to its end: each temporary still there is renamed
//   over its profile file, each file still there that the record sets aside is set
//   aside; the folders are synced and the record is removed. Doing this again after
//   another interruption gives the same result.
// - then every save temporary left in a profiles folder (IsSaveTemporaryName) is
//   removed: with the record carried out, none of them belongs to a save.
// A record that cannot be read is no record: it is removed, and so are the temporaries,
// which leaves the old configuration. Each thing done or failed is one message to `log`.
// Profiles folders that are symbolic links are left alone, as saving leaves them.
void FinishInterruptedSave(const ConfigurationFolders& folders, Log& log);

}  // namespace corvane
