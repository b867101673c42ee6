#include "files/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/table.h"

namespace q::fileio {
namespace {

class NoFaults : public FaultHook {
 public:
  int Fault(Op, const std::string&) override { return 0; }
};

int Fault(Op op, const std::string& path) { return Port<FaultHook>::Get().Fault(op, path); }

[[noreturn]] void Fail(int err, bool creating) {
  int n = ErrorNumberFor(err, creating);
  Raise(n);
}

// Big enough to write a large card quickly, small enough that a failure can strike half-way.
constexpr size_t kChunk = 64 * 1024;

// Opens without blocking (a pipe would otherwise wait for its other end) and refuses anything but
// a regular file.
int OpenRegular(const std::string& path, int flags, mode_t mode, bool creating) {
  if (int err = Fault(Op::Open, path)) Fail(err, creating);
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) Fail(errno, creating);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Raise(ErrPathFileAccess);
  }
  int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

void WriteFully(int fd, const std::string& path, std::string_view data, size_t& written) {
  written = 0;
  while (written < data.size()) {
    size_t n = std::min(kChunk, data.size() - written);
    if (int err = Fault(Op::Write, path)) Fail(err, true);
    ssize_t w = ::write(fd, data.data() + written, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      Fail(errno, true);
    }
    if (w == 0) Fail(ENOSPC, true);
    written += static_cast<size_t>(w);
  }
}

void SyncFd(int fd, const std::string& path) {
  if (int err = Fault(Op::Sync, path)) Fail(err, true);
  if (::fsync(fd) != 0) Fail(errno, true);
}

FileStamp StampFrom(const struct stat& st) {
  FileStamp s;
  s.Exists = true;
  s.Device = static_cast<uint64_t>(st.st_dev);
  s.Inode = static_cast<uint64_t>(st.st_ino);
  s.Size = static_cast<int64_t>(st.st_size);
  s.ModifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

// The temporary names of a target: ".<name>.", the process id, "-", a counter, ".tmp".
std::string TempStem(const std::string& target) {
  const std::string folder = FolderOf(target);
  return (folder == "/" ? "/" : folder + "/") + "." + NameOf(target) + ".";
}

std::string NextTempName(const std::string& stem) {
  static std::atomic<unsigned> counter{0};
  return stem + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

// The process id in a temporary name of the target's ("<pid>-<n>" between stem and ".tmp"), or
// 0 when the name is not one.
pid_t TempNameOwner(std::string_view name, std::string_view prefix) {
  constexpr std::string_view kTail = ".tmp";
  if (name.size() <= prefix.size() + kTail.size() || name.substr(0, prefix.size()) != prefix ||
      name.substr(name.size() - kTail.size()) != kTail)
    return 0;
  std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - kTail.size());
  size_t dash = middle.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == middle.size()) return 0;
  long long pid = 0;
  for (size_t i = 0; i < middle.size(); ++i) {
    char c = middle[i];
    if (i == dash) continue;
    if (c < '0' || c > '9') return 0;
    if (i < dash && pid < (1LL << 40)) pid = pid * 10 + (c - '0');
  }
  return pid > 0 && pid <= INT32_MAX ? static_cast<pid_t>(pid) : 0;
}

}  // namespace

FaultHook& FaultHook::Fallback() {
  static NoFaults none;
  return none;
}

int ErrorNumberFor(int err, bool creating) {
  switch (err) {
    case ENOENT: return creating ? ErrPathNotFound : ErrFileNotFound;
    case ENOTDIR: return ErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return ErrPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrDiskFull;
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG:
    case EXDEV: return ErrPathFileAccess;
    case EEXIST: return ErrFileExists;
    case ENOMEM: return ErrOutOfMemory;
    default: return ErrDeviceIo;
  }
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ResolveLink(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;  // a dangling link: the save replaces the link itself
  std::string r = real;
  std::free(real);
  return r;
}

FileBytes::~FileBytes() {
  if (mapped_) ::munmap(data_, room_);
  else delete[] data_;
}

FileBytes::FileBytes(FileBytes&& o) noexcept
    : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)), room_(std::exchange(o.room_, 0)),
      mapped_(std::exchange(o.mapped_, false)) {}

FileBytes& FileBytes::operator=(FileBytes&& o) noexcept {
  if (this != &o) {
    FileBytes gone(std::move(*this));
    data_ = std::exchange(o.data_, nullptr);
    size_ = std::exchange(o.size_, 0);
    room_ = std::exchange(o.room_, 0);
    mapped_ = std::exchange(o.mapped_, false);
  }
  return *this;
}

void FileBytes::Reserve(size_t bytes) {
  if (bytes <= room_) return;
  // Past this size a mapping made ready at once beats memory faulted in a page at a time.
  constexpr size_t kMapFrom = 1 << 20;
  FileBytes grown;
  if (bytes >= kMapFrom) {
    grown.data_ = MapHugePages(bytes);
    grown.mapped_ = true;
    grown.room_ = bytes;
    // A system that cannot make the pages ready here faults them in as the file is read.
    ::madvise(grown.data_, bytes, MADV_POPULATE_WRITE);
  } else {
    grown.data_ = new char[bytes];
    grown.room_ = bytes;
  }
  grown.size_ = size_;
  if (size_ > 0) std::memcpy(grown.data_, data_, size_);
  *this = std::move(grown);
}

void FileBytes::Release(size_t offset) {
  const size_t whole = std::min(offset, size_) & ~(kHugePage - 1);
  if (mapped_ && whole > 0) ::madvise(data_, whole, MADV_DONTNEED);
}

FileBytes ReadAll(const std::string& path, FileStamp* stamp) {
  int fd = OpenRegular(path, O_RDONLY, 0, false);
  FileBytes data;
  try {
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    if (stamp) *stamp = known ? StampFrom(st) : FileStamp{};
    // Sized from the file, with a byte over to see its end; a file that grows meanwhile still
    // reads to its end.
    data.Reserve((known && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0) + 1);
    for (;;) {
      if (data.size_ == data.room_) data.Reserve(2 * data.room_);
      if (int err = Fault(Op::Read, path)) Fail(err, false);
      ssize_t n = ::read(fd, data.data_ + data.size_, std::min<size_t>(data.room_ - data.size_, size_t{1} << 30));
      if (n < 0) {
        if (errno == EINTR) continue;
        Fail(errno, false);
      }
      if (n == 0) break;
      data.size_ += static_cast<size_t>(n);
    }
  } catch (const std::bad_alloc&) {
    ::close(fd);
    Raise(ErrOutOfMemory);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return data;
}

void CheckWritable(const std::string& path) {
  if (int err = Fault(Op::Open, path)) Fail(err, false);
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) Fail(errno, false);
}

FileStamp StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FileStamp{};
  return StampFrom(st);
}

Kind KindOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Kind::Missing;
  return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

TempFile::TempFile(const std::string& target) {
  mode_t mode = 0666;
  struct stat st {};
  bool keepMode = ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (keepMode) mode = st.st_mode & 07777;
  const std::string stem = TempStem(target);
  for (int attempt = 0;; ++attempt) {
    std::string candidate = NextTempName(stem);
    if (int err = Fault(Op::Open, candidate)) Fail(err, true);
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      fd_ = fd;
      path_ = candidate;
      break;
    }
    if (errno != EEXIST || attempt > 100) Fail(errno, true);
  }
  if (keepMode) ::fchmod(fd_, mode);  // the umask must not narrow the file's permissions
}

TempFile::~TempFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !path_.empty()) ::unlink(path_.c_str());
}

void TempFile::Write(std::string_view data) {
  size_t written = 0;
  WriteFully(fd_, path_, data, written);
  // Start putting it on the disk now; SyncAndClose then waits only for what is left.
  ::sync_file_range(fd_, static_cast<off_t>(offset_), static_cast<off_t>(written), SYNC_FILE_RANGE_WRITE);
  offset_ += written;
}

void TempFile::SyncAndClose() {
  SyncFd(fd_, path_);
  struct stat st {};
  if (::fstat(fd_, &st) == 0) stamp_ = StampFrom(st);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(errno, true);
}

void TempFile::RenameTo(const std::string& target) {
  Rename(path_, target);
  committed_ = true;
}

void Rename(const std::string& from, const std::string& to) {
  if (int err = Fault(Op::Rename, to)) Fail(err, true);
  if (::rename(from.c_str(), to.c_str()) != 0) Fail(errno, true);
}

void PlaceCopy(const std::string& from, const std::string& to) {
  const std::string stem = TempStem(from);
  std::string link;
  for (int attempt = 0;; ++attempt) {
    link = NextTempName(stem);
    int err = Fault(Op::Link, link);
    if (err == 0 && ::link(from.c_str(), link.c_str()) == 0) break;
    if (err == 0) err = errno;
    if (err == EEXIST && attempt < 100) continue;
    if (err == EPERM || err == EMLINK || err == EXDEV || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS) {
      // No second name for the file here: a copy of it instead.
      TempFile copy(from);
      copy.Write(ReadAll(from));
      copy.SyncAndClose();
      copy.RenameTo(to);
      return;
    }
    Fail(err, true);
  }
  try {
    Rename(link, to);
  } catch (...) {
    ::unlink(link.c_str());
    throw;
  }
}

void RemoveStaleTempFiles(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string prefix = "." + NameOf(target) + ".";
  std::vector<std::string> stale;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const pid_t owner = TempNameOwner(e->d_name, prefix);
      // A process that runs (or that this one may not ask about) may still be saving.
      if (owner == 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
      stale.emplace_back(e->d_name);
    }
    ::closedir(d);
  }
  for (const std::string& name : stale) {
    const std::string path = (folder == "/" ? "/" : folder + "/") + name;
    if (Fault(Op::Remove, path) == 0) ::unlink(path.c_str());
  }
}

void SyncFolderOf(const std::string& path) {
  std::string folder = FolderOf(path);
  if (int err = Fault(Op::SyncFolder, folder)) Fail(err, true);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail(errno, true);
  int rc = ::fsync(fd);
  int err = errno;
  ::close(fd);
  // Some file systems cannot sync a folder; that is no failure of the save.
  if (rc != 0 && err != EINVAL && err != EROFS) Fail(err, true);
}

void TouchForAppend(const std::string& path) {
  int fd = OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT, 0666, true);
  ::close(fd);
}

void AppendAndSync(const std::string& path, std::string_view data) {
  int fd = OpenRegular(path, O_RDWR | O_APPEND | O_CREAT, 0666, true);
  struct stat st {};
  off_t start = ::fstat(fd, &st) == 0 ? st.st_size : -1;
  // A line left unfinished when the program stopped in the middle of an append must not swallow
  // the first line of this one: end it first.
  std::string joined;
  char last = '\n';
  if (start > 0 && ::pread(fd, &last, 1, start - 1) == 1 && last != '\n') {
    joined.reserve(data.size() + 2);
    joined.append("\r\n").append(data);
    data = joined;
  }
  size_t written = 0;
  try {
    WriteFully(fd, path, data, written);
    SyncFd(fd, path);
  } catch (...) {
    if (start >= 0) {
      // Keep the whole lines that reached the file and cut off a partial one.
      size_t keep = written;
      size_t lf = data.substr(0, written).rfind('\n');
      keep = lf == std::string_view::npos ? 0 : lf + 1;
      if (Fault(Op::Truncate, path) == 0 && ::ftruncate(fd, start + static_cast<off_t>(keep)) == 0) ::fsync(fd);
    }
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) Fail(errno, true);
}

}  // namespace q::fileio
