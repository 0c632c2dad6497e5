#pragma once

// Helpers the records share for reading themselves from a return file.

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "core/storage/document_storage.h"
#include "core/storage/errors.h"

namespace kvor::record_io {

// Error numbers of the damaged-file error raised while reading records.
inline constexpr uint16_t kMissingStreamCode = 210;
inline constexpr uint16_t kBadCountCode = 301;
inline constexpr uint16_t kSumOverflowCode = 302;

// Opens a stream the file must hold because an earlier value promised it: without it the file
// is damaged.
inline void OpenRecordStream(mTDocumentStorage& storage, std::string_view name) {
  if (!storage.HasStream(name)) throw mEBadStorage(messages::kDamagedFile, kMissingStreamCode);
  storage.OpenStream(name);
}

// A stored count of records or values, checked before anything is allocated for it: a negative
// count, or one promising more values than the rest of the file can hold, marks a damaged file.
inline int CheckedCount(const mTDocumentStorage& storage, int64_t count) {
  if (count < 0) throw mEBadStorage(messages::kDamagedFile, kBadCountCode);
  storage.RequireValues(static_cast<size_t>(count));
  return static_cast<int>(count);
}

// Called after the records a stored count promised, with the name the next record would have: a
// record stream right where the next value belongs means the count was lowered, and the records
// past it would be lost without a word.
inline void RequireNoRecordAfter(const mTDocumentStorage& storage, std::string_view nextName) {
  if (storage.NextValueIs(nextName)) throw mEBadStorage(messages::kDamagedFile, kBadCountCode);
}

// Opens a stream that must start right where the values before it end, for values counted
// without streams of their own: anything left between them, or a stream reached too early, means
// their count was changed.
inline void OpenStreamRightAfter(mTDocumentStorage& storage, std::string_view name) {
  if (!storage.NextValueIs(name)) throw mEBadStorage(messages::kDamagedFile, kBadCountCode);
  storage.OpenStream(name);
}

// Lists whose count is stored as a 16-bit word hold at most this many records.
inline constexpr size_t kMaxWordCount = 65535;

// Refuses to save a list longer than its stored 16-bit count can tell; nothing is written.
inline void RequireWordCount(size_t count, const char* listName) {
  if (count > kMaxWordCount) throw mEWriteStorage(TooManyRecordsMessage(listName, count), 174);
}

// Runs `body`, which adds a loaded sum to a total; a total out of the range of money marks a
// damaged file.
template <class Body>
void AddingLoadedSum(Body&& body) {
  try {
    body();
  } catch (const std::overflow_error&) {
    throw mEBadStorage(messages::kDamagedFile, kSumOverflowCode);
  }
}

}  // namespace kvor::record_io
