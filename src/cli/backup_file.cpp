/*
 * Writes a backup of a channel list for one model. check_backup_place makes the backup directory
 * and asks whether a file in it can be replaced, giving a one-line reason or an empty text;
 * write_backup calls it first, then picks a format and a free file name and writes there.
 */
#include "cli/backup_file.h"

#include "exchange/channel_files.h"

namespace cli {

std::string check_backup_place(SubcommandDevices& devices) {
  if (devices.backup_directory.empty()) return "no place for backups: set HOME or XDG_STATE_HOME";
  console::DeviceStatus made = devices.files.make_directories(devices.backup_directory);
  if (!made.ok) return "cannot make the backup directory " + made.message;
  console::DeviceStatus writable = devices.files.can_replace(devices.backup_directory + "/backup");
  if (!writable.ok)
    return "cannot write backups in " + devices.backup_directory + ": " + writable.message;
  return "";
}

BackupWritten write_backup(SubcommandDevices& devices, const civ::RadioModel& model,
                           const exchange::ChannelList& channels) {
  BackupWritten backup;
  backup.failure = check_backup_place(devices);
  if (!backup.failure.empty()) return backup;
  exchange::Writing writing = exchange::write_channels(exchange::Format::kDat, channels);
  std::string extension = ".DAT";
  // Any report from the DAT writing sends the list out as CHIRP CSV with a .csv extension instead,
  // and the content of that second writing is what gets written.
  if (!writing.reports.empty()) {
    writing = exchange::write_channels(exchange::Format::kChirp, channels);
    extension = ".csv";
  }
  std::string stem = devices.backup_directory + "/" + std::string(model.model_name) + "-" +
                     (devices.timestamp ? devices.timestamp() : std::string("backup"));
  // Two backups in the same second keep both.
  std::string path = stem + extension;
  // A path is passed over while reading it gives content: with stem S, the names S.DAT, S-2.DAT,
  // S-3.DAT and so on are tried in turn.
  for (int n = 2; devices.files.read(path).content; ++n) {
    path = stem + "-" + std::to_string(n) + extension;
  }
  console::DeviceStatus written = devices.files.replace(path, writing.content);
  if (!written.ok) {
    backup.failure = "cannot write the backup " + path + ": " + written.message;
    return backup;
  }
  backup.path = path;
  return backup;
}

}  // namespace cli
