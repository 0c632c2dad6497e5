#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The recovery copies of unsaved returns. While the window runs it keeps a copy of the return it
// holds, whenever it differs from the return's file, in the user's state folder: one copy file
// for each window, with a lock file that the window holds as long as it lives. A copy whose lock
// is free belongs to a window that ended without closing (a crash, a killed session); the next
// start offers it. The copies never go anywhere near the user's own files.
namespace kvor {

// What one copy holds.
struct RecoveryCopy {
  std::string FileName;     // the return's own file as the window knew it; empty for a new return
  int64_t WrittenAt = 0;    // when the copy was written, seconds since 1970-01-01 UTC
  std::string ReturnBytes;  // the return as its file would hold it
};

// The bytes of a copy file: a first line naming the format, the time, the length of the file
// name and the name itself on lines of their own, then the return's bytes.
std::string RecoveryCopyToBytes(const RecoveryCopy& copy);
// Nothing when the bytes are not a whole copy (a damaged file).
std::optional<RecoveryCopy> RecoveryCopyFromBytes(std::string_view bytes);

// The copy of one window: a name of its own in the folder, taken with its lock when created.
class RecoveryStore {
 public:
  // Creates the folder (readable by the user alone) when needed. Without a folder or a lock the
  // store keeps nothing (Ready() is false) and the window runs on without copies.
  explicit RecoveryStore(std::string folder);
  ~RecoveryStore();  // lets the lock go; a copy that was not removed stays for the next start
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  bool Ready() const { return lock_ >= 0; }
  // The copy file of this window.
  const std::string& CopyPath() const { return copyPath_; }

  // Replaces the copy in one step. Empty on success, otherwise the reason in Russian.
  std::string Write(const RecoveryCopy& copy);
  // The return was saved or given up on purpose: the copy goes.
  void Remove();

  // Takes over a copy left by a window that is gone (TakeLeftCopies): it becomes this window's
  // own, under this window's name, and the left one is gone.
  void Adopt(class LeftRecoveryCopy& left);

 private:
  std::string folder_;
  std::string copyPath_;
  std::string lockPath_;
  int lock_ = -1;
};

// A copy whose window is gone, held (locked) by the one that found it until it is discarded or
// let go.
class LeftRecoveryCopy {
 public:
  LeftRecoveryCopy(std::string copyPath, std::string lockPath, int lock);
  LeftRecoveryCopy(LeftRecoveryCopy&& other) noexcept;
  LeftRecoveryCopy& operator=(LeftRecoveryCopy&& other) noexcept;
  ~LeftRecoveryCopy();  // lets it go, for another start to find

  const std::string& CopyPath() const { return copyPath_; }
  // The file's bytes; empty when it cannot be read.
  std::string ReadBytes() const;
  // Deletes the copy and its lock.
  void Discard();

 private:
  friend class RecoveryStore;
  void Release();

  std::string copyPath_;
  std::string lockPath_;
  int lock_ = -1;
};

// The copies in `folder` whose windows are gone, newest first, each locked for the caller: a
// window that still runs keeps its own, and two windows starting at once never take the same.
// Lock files without a copy are cleared away.
std::vector<LeftRecoveryCopy> TakeLeftCopies(const std::string& folder);

}  // namespace kvor
