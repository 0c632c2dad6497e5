/*
 * Keeps the standard deductions and stores them in one record stream: the claim byte, the two
 * codes, the children and disabled-children rows, three optional monthly blocks each announced by
 * a flag, and finally the row of children from the third. RowOf gives the setters, getters,
 * SaveRow and LoadRow one view over the three rows, so every row is handled by the same code. Load
 * reads in exactly the order Save writes, and an unset claim ends both right after its byte.
 */
#include "core/model/standart_deduct.h"

#include <algorithm>
#include <type_traits>

#include "core/model/record_io.h"
#include "core/model/stream_names.h"
#include "core/storage/document_storage.h"

namespace kvor {

namespace {

// The constant mark, count and monthly counts of one row, const when the record is.
template <class Self>
auto RowOf(Self& self, ChildRow row) {
  using Int = std::conditional_t<std::is_const_v<Self>, const int32_t, int32_t>;
  using Byte = std::conditional_t<std::is_const_v<Self>, const uint8_t, uint8_t>;
  using Months = std::conditional_t<std::is_const_v<Self>, const std::array<int32_t, 12>,
                                    std::array<int32_t, 12>>;
  // The members are references into the record, so writing through a Ref changes the row itself; a
  // Ref must not outlive the record it came from.
  struct Ref {
    Byte& Const;
    Int& Count;
    Months& MonthCounts;
  };
  switch (row) {
    case ChildRow::kInvalid:
      return Ref{self.InvalidConst, self.InvalidCount, self.InvalidMonths};
    case ChildRow::kThird:
      return Ref{self.ThirdConst, self.ThirdCount, self.ThirdMonths};
    case ChildRow::kChildren:
    // Any value outside the three named rows falls back to the children row.
    default:
      return Ref{self.ChildConst, self.ChildCount, self.ChildMonths};
  }
}

template <class Ints>
void WriteIntegers(mTDocumentStorage& storage, const Ints& values) {
  for (int32_t value : values) storage.WriteInteger(static_cast<uint32_t>(value));
}

template <class Ints>
void ReadIntegers(mTDocumentStorage& storage, Ints& values) {
  for (int32_t& value : values) value = storage.ReadInteger();
}

// A row is its constant mark, then its count when constant or its twelve monthly counts.
template <class RowRef>
void SaveRow(mTDocumentStorage& storage, const RowRef& row) {
  storage.WriteByte(row.Const);
  // Only a mark of exactly 1 stores the single count; any other mark stores the twelve monthly
  // counts instead.
  if (row.Const == 1)
    storage.WriteInteger(static_cast<uint32_t>(row.Count));
  else
    WriteIntegers(storage, row.MonthCounts);
}

template <class RowRef>
void LoadRow(mTDocumentStorage& storage, const RowRef& row) {
  row.Const = storage.ReadByte();
  if (row.Const == 1)
    row.Count = storage.ReadInteger();
  else
    ReadIntegers(storage, row.MonthCounts);
}

// The flags that announce optional parts are read leniently: a value that is not a number
// counts as 0.
uint8_t ReadLenientFlag(mTDocumentStorage& storage) {
  // EConvertError is caught only here, for the three flags; a bad value anywhere else in the
  // record still propagates out of Load.
  try {
    return storage.ReadByte();
  } catch (const EConvertError&) {
    return 0;
  }
}

}  // namespace

void mTStandartDeduct::SetCount(ChildRow row, int32_t count) {
  auto r = RowOf(*this, row);
  r.Count = count;
  r.Const = 1;
}

void mTStandartDeduct::SetMonthCount(ChildRow row, int month, int32_t count) {
  auto r = RowOf(*this, row);
  // at throws std::out_of_range for a month outside 1..12 before the mark changes, so the row is
  // left as it was.
  r.MonthCounts.at(month - 1) = count;
  r.Const = 0;
}

void mTStandartDeduct::SetMonthCounts(ChildRow row, const std::array<int32_t, 12>& counts) {
  auto r = RowOf(*this, row);
  r.MonthCounts = counts;
  r.Const = 0;
  // With counts of 1 from January to June and 2 from July on, the row's count becomes 2.
  r.Count = *std::max_element(counts.begin(), counts.end());
}

int32_t mTStandartDeduct::Count(ChildRow row) const {
  return RowOf(*this, row).Count;
}

int32_t mTStandartDeduct::MonthCount(ChildRow row, int month) const {
  return RowOf(*this, row).MonthCounts.at(month - 1);
}

bool mTStandartDeduct::IsConstant(ChildRow row) const {
  return RowOf(*this, row).Const != 0;
}

void mTStandartDeduct::Save(mTDocumentStorage& storage) const {
  WithContextCode(381, [&] {
    storage.CreateStream(streams::kStandartDeduct);
    storage.WriteByte(Claimed);
    if (Claimed == 0) return;
    storage.WriteInteger(static_cast<uint32_t>(SelfCode));
    storage.WriteInteger(static_cast<uint32_t>(ChildrenKind));
    SaveRow(storage, RowOf(*this, ChildRow::kChildren));
    SaveRow(storage, RowOf(*this, ChildRow::kInvalid));
    storage.WriteByte(BusinessMonths);
    // Only a flag of exactly 1 writes its block, and Load tests the same value, so a flag with any
    // other value is saved and loaded with no data after it.
    if (BusinessMonths == 1) {
      for (Money sum : MonthIncomes) storage.WriteCurrency(sum);
      for (Money sum : MonthExpenses) storage.WriteCurrency(sum);
      for (uint8_t mark : MonthMarks) storage.WriteByte(mark);
    }
    storage.WriteByte(ByMonthCodes);
    if (ByMonthCodes == 1) WriteIntegers(storage, MonthCodes);
    storage.WriteByte(ByMonthStatus);
    if (ByMonthStatus == 1) WriteIntegers(storage, MonthStatus);
    // The third row is stored last, after the optional blocks, and Load reads it at the same
    // point.
    SaveRow(storage, RowOf(*this, ChildRow::kThird));
  });
}

void mTStandartDeduct::Load(mTDocumentStorage& storage) {
  WithContextCode(382, [&] {
    record_io::OpenRecordStream(storage, streams::kStandartDeduct);
    Claimed = storage.ReadByte();
    if (Claimed == 0) return;
    SelfCode = storage.ReadInteger();
    ChildrenKind = storage.ReadInteger();
    LoadRow(storage, RowOf(*this, ChildRow::kChildren));
    LoadRow(storage, RowOf(*this, ChildRow::kInvalid));
    // A flag that cannot be converted reads as 0, so its twelve-month block is not read.
    BusinessMonths = ReadLenientFlag(storage);
    if (BusinessMonths == 1) {
      for (Money& sum : MonthIncomes) sum = storage.ReadCurrency();
      for (Money& sum : MonthExpenses) sum = storage.ReadCurrency();
      for (uint8_t& mark : MonthMarks) mark = storage.ReadByte();
    }
    ByMonthCodes = ReadLenientFlag(storage);
    if (ByMonthCodes == 1) ReadIntegers(storage, MonthCodes);
    ByMonthStatus = ReadLenientFlag(storage);
    if (ByMonthStatus == 1) ReadIntegers(storage, MonthStatus);
    LoadRow(storage, RowOf(*this, ChildRow::kThird));
  });
}

}  // namespace kvor
