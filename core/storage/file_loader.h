#pragma once

#include <cstdint>
#include <string>

namespace kvor {

// One open or save of a return file. Reading takes the whole file into memory; writing collects
// the bytes in memory and `Commit` puts them on disk in one go: under a temporary name in the
// target's folder, renamed over the target only when everything is written, so a failed save
// never destroys the file that was there.
class mTFileLoader {
 public:
  // Reading (readOnly): `size` 0 takes the whole file. Raises mEBadStorage when the file does not
  // exist or cannot be read (nothing is created), mEMemoryAllocate for an empty file.
  // Writing: `size` is the expected length (a hint for the buffer); nothing touches the disk
  // before Commit.
  mTFileLoader(std::string fileName, uint32_t size, bool readOnly);

  // A loader for reading over bytes already in memory. An empty text is refused as an empty
  // file is.
  static mTFileLoader FromBytes(std::string fileName, std::string bytes);

  const std::string& FileName() const { return FileName_; }
  bool ReadOnly() const { return ReadOnly_; }
  std::string& Data() { return data_; }
  const std::string& Data() const { return data_; }

  // Writes the collected bytes atomically (WriteFileAtomically). Raises mEBadStorage saying that
  // writing the file failed and why, or, for a file the user may not write, "Ошибка чтения
  // файла: NAME" and "Возможно он занят, или с признаком 'read only'" on a line of its own.
  void Commit();

 private:
  mTFileLoader() = default;

  std::string FileName_;
  bool ReadOnly_ = true;
  std::string data_;
};

// Writes `bytes` to `path` in one go. Returns an empty string on success, otherwise the reason
// in Russian ("нет места на диске"); the old file is then untouched and nothing is left beside it.
// - A symbolic link is followed: the file it leads to is replaced and the link stays. A chain of
//   links the system cannot follow (a loop) is refused.
// - Anything that is not a regular file (a folder, a device, a channel) is refused, and so is a
//   file the saving user may not write (kNotWritableReason), whatever the folder allows.
// - Saves into one folder take turns, so that two programs saving the same file at once both
//   succeed, one after the other.
// - The new file is built under the one temporary name `TemporaryNameOf(target)` (unnamed while it
//   is written, where the file system allows) and renamed over the target once it is complete
//   and on disk; the old file's permissions and, where permitted, its owner are kept.
// - A file with several hard links is rewritten in place, after the space it needs is reserved,
//   so that every name keeps showing it. The complete new file is kept under the temporary name
//   while the old one is rewritten: a crash then leaves it there.
std::string WriteFileAtomically(const std::string& path, const std::string& bytes);

// The reason WriteFileAtomically gives for a file the user may not write.
extern const char* const kNotWritableReason;

// The temporary name a save of `target` uses beside it: "FILE.tmp", or, for a name too long to
// take the suffix, its beginning, a mark of the whole name and ".tmp". A save interrupted by a
// crash leaves at most this one file, which the next save reuses.
std::string TemporaryNameOf(const std::string& target);

// Reads a whole regular file. Returns false (and the reason in Russian) when it cannot be read;
// a folder, a device or a channel is refused at once without being read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string* reason = nullptr);

// The system's reason for a failed file operation, in Russian.
std::string FileErrorReason(int errorNumber);

}  // namespace kvor
