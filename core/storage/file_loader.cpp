#include "core/storage/file_loader.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "core/storage/errors.h"

namespace kvor {

namespace {

// The system tells a loop of symbolic links (ELOOP) before they are followed here; this only
// ends a chain that a concurrent change turned into a loop meanwhile.
constexpr int kLinkHopsGuard = 4096;

// How long a save waits for another save into the same folder to finish.
constexpr auto kFolderLockWait = std::chrono::seconds(10);

bool WriteAll(int fd, const std::string& bytes, off_t offset) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::pwrite(fd, p, left, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    offset += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// What a path is when it is not a regular file; empty for a regular file.
std::string NotARegularFile(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return "это папка, а не файл";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "это устройство, а не файл";
  if (S_ISFIFO(st.st_mode)) return "это канал, а не файл";
  if (S_ISSOCK(st.st_mode)) return "это сокет, а не файл";
  return "это не обычный файл";
}

// The folder part of a path with its final "/", empty for a bare name.
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links from `path` to the file they lead to, which need not exist yet. False
// (with errno set) for a loop or a link that cannot be read.
bool ResolveLinks(std::string& path) {
  // Whatever chain the system follows is followed here too, and what it calls a loop is one.
  struct stat followed {};
  if (::stat(path.c_str(), &followed) != 0 && errno == ELOOP) return false;
  for (int hop = 0; hop < kLinkHopsGuard; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::vector<char> target(PATH_MAX + 1);
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return false;
    if (static_cast<size_t>(n) >= target.size()) {
      errno = ENAMETOOLONG;
      return false;
    }
    std::string next(target.data(), static_cast<size_t>(n));
    path = next.starts_with('/') ? next : FolderOf(path) + next;
  }
  errno = ELOOP;
  return false;
}

void SyncFolder(const std::string& file) {
  std::string folder = FolderOf(file);
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the rename is on disk too; a failure here loses nothing already written
  ::close(fd);
}

// The old file's owner (where permitted) and permissions go to the new one. The owner first:
// changing it may clear the set-id bits.
void KeepOwnerAndMode(int fd, const struct stat* old) {
  if (!old) return;
  if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
    // Only the owner's own group can be kept, or nothing: the file stays the user's.
    [[maybe_unused]] int ignored = ::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
  }
  ::fchmod(fd, old->st_mode & 07777);
}

// Writes, syncs and closes `fd`; the system's error number, or 0.
int FinishFile(int fd, const std::string& bytes, const struct stat* old) {
  KeepOwnerAndMode(fd, old);
  int error = 0;
  if (!WriteAll(fd, bytes, 0) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// Builds the new file as an unnamed file in the target's folder and names it `temp` only once
// it is complete, so that a crash while writing leaves nothing. -1 when the file system has no
// unnamed files (the caller then writes `temp` itself), otherwise the error number or 0.
int WriteUnnamed(const std::string& target, const std::string& temp, const std::string& bytes,
                 const struct stat* old) {
#ifdef O_TMPFILE
  std::string folder = FolderOf(target);
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return -1;
    return errno;
  }
  KeepOwnerAndMode(fd, old);
  if (!WriteAll(fd, bytes, 0) || ::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    return error;
  }
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  ::unlink(temp.c_str());
  int linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW);
  int error = errno;
  ::close(fd);
  if (linked != 0) return error == ENOENT || error == EPERM ? -1 : error;
  return 0;
#else
  (void)target, (void)temp, (void)bytes, (void)old;
  return -1;
#endif
}

// Writes the complete new file under `temp`; the error number or 0. Whatever was left under
// that name by an interrupted save is replaced.
int WriteNamed(const std::string& temp, const std::string& bytes, const struct stat* old) {
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return errno;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  return FinishFile(fd, bytes, old);
}

// Rewrites a file in place. The space a longer file needs is reserved first, so that a full disk
// is found before a byte of the old file changes. The error number or 0.
int RewriteInPlace(const std::string& target, const std::string& bytes, const struct stat& old) {
  int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  auto size = static_cast<off_t>(bytes.size());
  if (size > old.st_size) {
    if (int error = ::posix_fallocate(fd, old.st_size, size - old.st_size); error != 0) {
      // The file may have grown by zero bytes, which a reader ignores; it may not stay longer.
      [[maybe_unused]] int ignored = ::ftruncate(fd, old.st_size);
      ::close(fd);
      return error;
    }
  }
  int error = 0;
  if (!WriteAll(fd, bytes, 0) || ::ftruncate(fd, size) != 0 || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// Holds the folder of a file while it is saved, so that two programs saving into the same
// folder take turns with the one temporary name instead of taking it from each other. Where the
// folder cannot be opened for reading, saves go on without taking turns.
class FolderLock {
 public:
  explicit FolderLock(const std::string& file) {
    const std::string folder = FolderOf(file);
    fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    const auto until = std::chrono::steady_clock::now() + kFolderLockWait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() > until) {
        busy_ = errno == EWOULDBLOCK;
        ::close(fd_);
        fd_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the next save in
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Another save kept the folder the whole time.
  bool Busy() const { return busy_; }

 private:
  int fd_ = -1;
  bool busy_ = false;
};

// 32-bit FNV-1a of a name, as eight hexadecimal digits.
std::string NameHash(const std::string& name) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  char text[9];
  std::snprintf(text, sizeof text, "%08x", hash);
  return text;
}

}  // namespace

const char* const kNotWritableReason = "файл защищен от записи";

std::string FileErrorReason(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
      return "нет места на диске";
    case EDQUOT:
      return "превышена дисковая квота";
    case EFBIG:
      return "файл превышает допустимый размер";
    case EACCES:
    case EPERM:
      return "нет прав доступа";
    case EROFS:
      return "диск доступен только для чтения";
    case ENOENT:
      return "нет такого файла или папки";
    case ENOTDIR:
      return "часть пути не является папкой";
    case EISDIR:
      return "это папка, а не файл";
    case ENAMETOOLONG:
      return "слишком длинное имя файла";
    case ELOOP:
      return "символические ссылки образуют петлю";
    case EIO:
      return "ошибка ввода-вывода";
    case EBUSY:
    case ETXTBSY:
      return "файл занят";
    case EMFILE:
    case ENFILE:
      return "открыто слишком много файлов";
    case ENOMEM:
      return "недостаточно памяти";
    case EXDEV:
      return "временный файл оказался на другом диске";
    case EEXIST:
      return "файл с таким именем уже существует";
    case EWOULDBLOCK:
      return "в ту же папку сейчас сохраняет другая программа, повторите попытку";
    default:
      return "системная ошибка " + std::to_string(errorNumber) + " (" + std::strerror(errorNumber) +
             ")";
  }
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string* reason) {
  auto fail = [&](const std::string& why) {
    if (reason) *reason = why;
    return false;
  };
  // Looked at before opening: opening a channel would wait for a writer, and a device may never
  // end.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return fail(FileErrorReason(errno));
  if (std::string what = NotARegularFile(st); !what.empty()) return fail(what);
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(FileErrorReason(errno));
  // The path may have been replaced in between.
  if (::fstat(fd, &st) != 0 || !NotARegularFile(st).empty()) {
    std::string what = NotARegularFile(st);
    ::close(fd);
    return fail(what.empty() ? FileErrorReason(errno) : what);
  }
  bytes.clear();
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      int error = errno;
      ::close(fd);
      return fail(FileErrorReason(error));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

std::string TemporaryNameOf(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string name = target.substr(folder.size());
  const std::string suffix = ".tmp";
  long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  if (longest <= 0) longest = NAME_MAX;
  if (name.size() + suffix.size() <= static_cast<size_t>(longest)) return target + suffix;
  // A name too long for the suffix keeps its beginning and gets a mark of the whole name, so that
  // two long names with the same beginning never share a temporary file.
  const std::string hash = NameHash(name);
  size_t keep = static_cast<size_t>(longest) - 1 - hash.size() - suffix.size();
  // Not in the middle of a character.
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  std::string temp = folder;
  temp.append(name, 0, keep);
  temp += '~';
  temp += hash;
  temp += suffix;
  return temp;
}

std::string WriteFileAtomically(const std::string& path, const std::string& bytes) {
  std::string target = path;
  if (!ResolveLinks(target)) return FileErrorReason(errno);
  FolderLock lock(target);
  if (lock.Busy()) return FileErrorReason(EWOULDBLOCK);
  struct stat old {};
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return FileErrorReason(errno);
  // The temporary file goes beside the target so that the rename stays on one file system.
  const std::string temp = TemporaryNameOf(target);
  struct stat atTemp {};
  if (::lstat(temp.c_str(), &atTemp) == 0 && S_ISDIR(atTemp.st_mode))
    return "временное имя " + temp + " занято папкой, удалите или переименуйте ее";
  if (exists) {
    if (std::string what = NotARegularFile(old); !what.empty()) return what;
    // A file the saving user may not write is not replaced, although the folder would let the
    // rename through: its read-only mark or its owner protects it.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
      if (errno == EACCES || errno == EPERM) return kNotWritableReason;
      return FileErrorReason(errno);
    }
    if (old.st_nlink > 1) {
      // Every name must keep showing the file, so it is rewritten in place. The complete new
      // file waits under the temporary name until then: a crash while rewriting loses nothing.
      int error = WriteUnnamed(target, temp, bytes, &old);
      if (error < 0) error = WriteNamed(temp, bytes, &old);
      if (error == 0) error = RewriteInPlace(target, bytes, old);
      ::unlink(temp.c_str());
      return error == 0 ? std::string() : FileErrorReason(error);
    }
  }
  const struct stat* keep = exists ? &old : nullptr;
  int error = WriteUnnamed(target, temp, bytes, keep);
  if (error < 0) error = WriteNamed(temp, bytes, keep);
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return FileErrorReason(error);
  }
  SyncFolder(target);
  return {};
}

mTFileLoader::mTFileLoader(std::string fileName, uint32_t size, bool readOnly)
    : FileName_(std::move(fileName)), ReadOnly_(readOnly) {
  if (!readOnly) {
    data_.reserve(size);
    return;
  }
  if (!ReadWholeFile(FileName_, data_)) {
    throw mEBadStorage(messages::kReadError + FileName_, 20);
  }
  if (size != 0 && size < data_.size()) data_.resize(size);
  if (data_.empty()) throw mEMemoryAllocate(messages::kZeroLength, 25);
}

mTFileLoader mTFileLoader::FromBytes(std::string fileName, std::string bytes) {
  if (bytes.empty()) throw mEMemoryAllocate(messages::kZeroLength, 25);
  mTFileLoader loader;
  loader.FileName_ = std::move(fileName);
  loader.data_ = std::move(bytes);
  return loader;
}

void mTFileLoader::Commit() {
  if (ReadOnly_) throw mEWriteStorage(messages::kReadOnly, 51);
  if (data_.empty()) throw mEMemoryAllocate(messages::kZeroLength, 25);
  std::string reason = WriteFileAtomically(FileName_, data_);
  if (reason == kNotWritableReason)
    throw mEBadStorage(messages::kReadError + FileName_ + messages::kFileBusy, 21);
  if (!reason.empty()) throw mEBadStorage(WriteErrorMessage(FileName_, reason), 21);
}

}  // namespace kvor
