#include "core/storage/recovery_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <random>
#include <system_error>

#include "core/storage/file_loader.h"

namespace kvor {

namespace {

constexpr std::string_view kMagic = "KVOR2014-RECOVERY-1\n";
constexpr std::string_view kCopySuffix = ".kvr";
constexpr std::string_view kLockSuffix = ".lock";

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// A name no other window takes: the process and a random part.
std::string NewId() {
  std::random_device random;
  char text[32];
  std::snprintf(text, sizeof text, "%ld-%08x%08x", static_cast<long>(::getpid()), random(),
                random());
  return text;
}

// Reads a decimal number ending with a line break at `pos`, moving past it.
template <class T>
bool ReadNumberLine(std::string_view bytes, size_t& pos, T& value) {
  const size_t end = bytes.find('\n', pos);
  if (end == std::string_view::npos || end == pos) return false;
  auto [stop, error] = std::from_chars(bytes.data() + pos, bytes.data() + end, value);
  if (error != std::errc() || stop != bytes.data() + end) return false;
  pos = end + 1;
  return true;
}

// Holds the lock file at `path` for this process without waiting; -1 when another holds it or it
// is not (or no longer) the file of that name.
int TakeLock(const std::string& path, bool create) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT | O_EXCL : 0), 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  // Whoever held it before may have cleared the name away meanwhile.
  struct stat held {
  }, named{};
  if (::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
      held.st_dev != named.st_dev) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string RecoveryCopyToBytes(const RecoveryCopy& copy) {
  std::string bytes(kMagic);
  bytes += std::to_string(copy.WrittenAt) + "\n";
  bytes += std::to_string(copy.FileName.size()) + "\n";
  bytes += copy.FileName + "\n";
  bytes += copy.ReturnBytes;
  return bytes;
}

std::optional<RecoveryCopy> RecoveryCopyFromBytes(std::string_view bytes) {
  if (!bytes.starts_with(kMagic)) return std::nullopt;
  RecoveryCopy copy;
  size_t pos = kMagic.size();
  size_t nameLength = 0;
  if (!ReadNumberLine(bytes, pos, copy.WrittenAt) || !ReadNumberLine(bytes, pos, nameLength))
    return std::nullopt;
  if (nameLength >= bytes.size() - pos || bytes[pos + nameLength] != '\n') return std::nullopt;
  copy.FileName = bytes.substr(pos, nameLength);
  pos += nameLength + 1;
  copy.ReturnBytes = bytes.substr(pos);
  if (copy.ReturnBytes.empty()) return std::nullopt;
  return copy;
}

RecoveryStore::RecoveryStore(std::string folder) : folder_(WithSlash(std::move(folder))) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder_, error)) {
    std::filesystem::create_directories(folder_, error);
    // Unsaved returns are the user's alone.
    ::chmod(folder_.c_str(), 0700);
  }
  const std::string id = NewId();
  copyPath_ = folder_ + id + std::string(kCopySuffix);
  lockPath_ = folder_ + id + std::string(kLockSuffix);
  // Locked before it gets its name, so that no one looking for left copies finds it free.
  const std::string fresh = lockPath_ + ".new";
  int fd = TakeLock(fresh, true);
  if (fd < 0) return;
  if (::rename(fresh.c_str(), lockPath_.c_str()) != 0) {
    ::unlink(fresh.c_str());
    ::close(fd);
    return;
  }
  lock_ = fd;
}

RecoveryStore::~RecoveryStore() {
  if (lock_ < 0) return;
  // Without a copy there is nothing for a next start to find.
  if (!Exists(copyPath_)) ::unlink(lockPath_.c_str());
  ::close(lock_);
}

std::string RecoveryStore::Write(const RecoveryCopy& copy) {
  if (!Ready()) return "нет папки для копии";
  return WriteFileAtomically(copyPath_, RecoveryCopyToBytes(copy));
}

void RecoveryStore::Remove() {
  if (!Ready()) return;
  ::unlink(copyPath_.c_str());
}

void RecoveryStore::Adopt(LeftRecoveryCopy& left) {
  if (Ready() && ::rename(left.copyPath_.c_str(), copyPath_.c_str()) == 0) left.copyPath_.clear();
  left.Discard();
}

LeftRecoveryCopy::LeftRecoveryCopy(std::string copyPath, std::string lockPath, int lock)
    : copyPath_(std::move(copyPath)), lockPath_(std::move(lockPath)), lock_(lock) {}

LeftRecoveryCopy::LeftRecoveryCopy(LeftRecoveryCopy&& other) noexcept
    : copyPath_(std::move(other.copyPath_)),
      lockPath_(std::move(other.lockPath_)),
      lock_(other.lock_) {
  other.lock_ = -1;
}

LeftRecoveryCopy& LeftRecoveryCopy::operator=(LeftRecoveryCopy&& other) noexcept {
  if (this != &other) {
    Release();
    copyPath_ = std::move(other.copyPath_);
    lockPath_ = std::move(other.lockPath_);
    lock_ = other.lock_;
    other.lock_ = -1;
  }
  return *this;
}

LeftRecoveryCopy::~LeftRecoveryCopy() {
  Release();
}

void LeftRecoveryCopy::Release() {
  if (lock_ >= 0) ::close(lock_);
  lock_ = -1;
}

std::string LeftRecoveryCopy::ReadBytes() const {
  std::string bytes;
  if (!ReadWholeFile(copyPath_, bytes)) bytes.clear();
  return bytes;
}

void LeftRecoveryCopy::Discard() {
  if (lock_ < 0) return;
  if (!copyPath_.empty()) {
    ::unlink(copyPath_.c_str());
    ::unlink(TemporaryNameOf(copyPath_).c_str());
  }
  ::unlink(lockPath_.c_str());
  Release();
}

std::vector<LeftRecoveryCopy> TakeLeftCopies(const std::string& folder) {
  const std::string base = WithSlash(folder);
  std::vector<std::string> ids;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
    const std::string name = entry.path().filename().string();
    for (std::string_view suffix : {kCopySuffix, kLockSuffix}) {
      if (name.size() > suffix.size() && name.ends_with(suffix))
        ids.push_back(name.substr(0, name.size() - suffix.size()));
    }
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

  struct Found {
    LeftRecoveryCopy copy;
    int64_t time;
  };
  std::vector<Found> found;
  for (const std::string& id : ids) {
    const std::string copyPath = base + id + std::string(kCopySuffix);
    const std::string lockPath = base + id + std::string(kLockSuffix);
    int lock = TakeLock(lockPath, false);
    // A copy whose lock file is gone: whoever makes the lock file anew takes the copy.
    if (lock < 0 && !Exists(lockPath) && Exists(copyPath)) lock = TakeLock(lockPath, true);
    if (lock < 0) continue;  // its window runs, or another start took it
    struct stat st {};
    if (::stat(copyPath.c_str(), &st) != 0) {
      ::unlink(lockPath.c_str());  // a window that ended with nothing to keep
      ::close(lock);
      continue;
    }
    found.push_back({LeftRecoveryCopy(copyPath, lockPath, lock), st.st_mtim.tv_sec});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.time > b.time; });
  std::vector<LeftRecoveryCopy> copies;
  for (Found& f : found) copies.push_back(std::move(f.copy));
  return copies;
}

}  // namespace kvor
