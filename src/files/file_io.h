#pragma once
// The few file operations the race card and recovery files need. Every step passes a hook first,
// so tests can make any one of them fail the way a full disk, a locked folder or a failing rename
// would (tests run as root, where a read-only folder stops nothing).
#include <string>
#include <string_view>

#include "core/port.h"
#include "core/store.h"

namespace q::fileio {

enum class Op { Open, Read, Write, Sync, Rename, SyncFolder, Truncate, Link, Remove };

// Asked before each step (q::Port<FaultHook>); only tests install one.
class FaultHook {
 public:
  static FaultHook& Fallback();  // fails nothing
  virtual ~FaultHook() = default;
  // The path is the one the step works on (for Rename and Link: the new name). A non-zero return is
  // an errno value: the step fails with it and does nothing.
  virtual int Fault(Op op, const std::string& path) = 0;
};

// The classic error number for an errno value; `creating` tells a missing folder (76) from a
// missing file (53).
int ErrorNumberFor(int err, bool creating);

std::string FolderOf(const std::string& path);  // "." when the path has no folder part
std::string NameOf(const std::string& path);

// The path a save writes through: a symbolic link's target, else the path itself.
std::string ResolveLink(const std::string& path);

// The bytes of a file read whole. A large file gets memory of its own, in huge pages where the
// system has them, that is made ready in one step rather than page by page as it is first
// written, which would cost more than the read.
class FileBytes {
 public:
  FileBytes() = default;
  ~FileBytes();
  FileBytes(FileBytes&& o) noexcept;
  FileBytes& operator=(FileBytes&& o) noexcept;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  std::string_view View() const { return std::string_view(data_, size_); }
  operator std::string_view() const { return View(); }
  // Gives the memory of the bytes before `offset` back to the system, for a reader done with
  // them: of a large file, the whole huge pages before it, which read as zeros from then on.
  void Release(size_t offset);

 private:
  friend FileBytes ReadAll(const std::string& path, FileStamp* stamp);
  void Reserve(size_t bytes);  // room for at least `bytes`, keeping what is held
  char* data_ = nullptr;
  size_t size_ = 0;
  size_t room_ = 0;
  bool mapped_ = false;
};

// The whole content of a regular file, and where asked the file's stamp as it was read. Anything
// else (a folder, a device, a pipe) is refused rather than read, so no path can make a reader
// wait forever.
FileBytes ReadAll(const std::string& path, FileStamp* stamp = nullptr);

// The file as it stands now (following links); Exists is false when there is none.
FileStamp StampOf(const std::string& path);

// Refuses (Permission denied) a file that exists but may not be written: a save replaces the file
// by a rename, which would otherwise go through a read-only card. Missing files pass.
void CheckWritable(const std::string& path);

enum class Kind { Missing, Regular, Other };
Kind KindOf(const std::string& path);  // follows links
// Same file (device and inode) under both paths; false when either does not exist.
bool SameFile(const std::string& a, const std::string& b);

// A new file beside `target` named ".<target's name>.<process id>-<n>.tmp", with target's
// permissions when it exists. Removed again by the destructor unless it was moved into place with
// RenameTo; one left by a process that was stopped is removed by RemoveStaleTempFiles.
class TempFile {
 public:
  explicit TempFile(const std::string& target);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  void Write(std::string_view data);  // in chunks; each chunk is one Write step
  void SyncAndClose();
  // Renames the file to `target`, replacing it; from then on the file is no longer removed.
  void RenameTo(const std::string& target);
  const std::string& Path() const { return path_; }
  // The file's stamp once synced and closed; a rename keeps it.
  const FileStamp& Stamp() const { return stamp_; }

 private:
  std::string path_;
  int fd_ = -1;
  size_t offset_ = 0;
  bool committed_ = false;
  FileStamp stamp_;
};

// Makes `to` a whole copy of the file `from` without touching `from`: a second hard link of
// `from` at a temporary name of `from`'s, renamed over `to` in one step, or, where the file system
// has no hard links, a synced copy renamed the same way. So `to` holds at every moment either what
// it held before or the whole of `from`.
void PlaceCopy(const std::string& from, const std::string& to);

// Removes the temporary files of `target` (see TempFile) that belong to a process no longer
// running: what a save stopped half-way left behind. Failures are ignored.
void RemoveStaleTempFiles(const std::string& target);

// rename(2) through the hook; throws RuntimeError.
void Rename(const std::string& from, const std::string& to);
// fsync of the folder holding `path`, so a rename survives a power cut.
void SyncFolderOf(const std::string& path);

// Opens the file for appending (creating it when missing) and closes it again.
void TouchForAppend(const std::string& path);
// Appends data and syncs it. When a step fails the file is cut back to the last whole line
// written, so no half line is ever left at its end; then the error is raised.
void AppendAndSync(const std::string& path, std::string_view data);

}  // namespace q::fileio
