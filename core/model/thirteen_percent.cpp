/*
 * Holds a record's tax sums, twelve optional monthly sums, and a list of incomes whose total is
 * ItogIncomeSum. Save writes one numbered stream for the record and one stream per income,
 * numbered by record index and income index. Load reads them back in the same order. The
 * nonResident flag picks a separate set of stream names, so a record must be loaded with the flag
 * it was saved with.
 */
#include "core/model/thirteen_percent.h"

#include "core/model/income_list.h"
#include "core/model/record_io.h"
#include "core/model/stream_names.h"
#include "core/storage/document_storage.h"

namespace kvor {

int mTThirteenPercent::AddIncome(const mTSourseIncome& income) {
  // The list and its running total are passed to the helper together, so the helper can adjust
  // ItogIncomeSum along with the list.
  return income_list::Add(Incomes, ItogIncomeSum, income);
}

void mTThirteenPercent::ReplaceIncome(int index, const mTSourseIncome& income) {
  income_list::Replace(Incomes, ItogIncomeSum, index, income);
}

void mTThirteenPercent::DeleteIncome(int index) {
  income_list::Delete(Incomes, ItogIncomeSum, index);
}

void mTThirteenPercent::RebuildItogIncomeSum() {
  // Recomputes the total from all incomes, for use when the list was changed without going through
  // the helpers.
  ItogIncomeSum = income_list::Sum(Incomes);
}

void mTThirteenPercent::SetMonth(int month, Money amount) {
  // Months here run 0..11, and bit month of MonthMarks flags a set sum; month 3, for example, uses
  // bit 0x0008.
  const auto bit = static_cast<uint16_t>(1u << month);
  // Exactly -1 roubles means no sum: the mark is cleared and the stored sum is reset to zero, so
  // an unmarked month keeps no old value.
  if (amount == Money::Roubles(-1)) {
    MonthMarks &= static_cast<uint16_t>(~bit);
    MonthSums.at(month) = Money();
  } else {
    MonthMarks |= bit;
    MonthSums.at(month) = amount;
  }
}

void mTThirteenPercent::Save(mTDocumentStorage& storage, int index, bool nonResident) const {
  WithContextCode(372, [&] {
    storage.CreateStream(streams::Numbered(
        nonResident ? streams::kThirteenPercentNR : streams::kThirteenPercent, index));
    storage.WriteByte(PrimaryWorkplace);
    SavePayer(storage);
    storage.WriteCurrency(HoldSum);
    storage.WriteCurrency(OblSum);
    storage.WriteCurrency(TaxIsch);
    storage.WriteCurrency(Reserved13Sum);
    // An unmarked month is stored as the empty-sum marker.
    for (int month = 0; month < 12; ++month) {
      if (MonthMarked(month))
        storage.WriteCurrency(MonthSums[month]);
      else
        storage.WriteString("a");
    }
    // The income count is written as a full integer, and each income then gets its own stream.
    storage.WriteInteger(static_cast<uint32_t>(Incomes.size()));
    for (size_t m = 0; m < Incomes.size(); ++m) {
      const mTSourseIncome& income = Incomes[m];
      storage.CreateStream(
          streams::Numbered(nonResident ? streams::kSourseIncomeNR : streams::kSourseIncome, index,
                            static_cast<int>(m)));
      storage.WriteInteger(static_cast<uint32_t>(income.IncomeCode));
      storage.WriteString(income.IncomeName);
      storage.WriteCurrency(income.IncomeSum);
      storage.WriteInteger(static_cast<uint32_t>(income.SubtractCode));
      storage.WriteCurrency(income.SubtractSum);
      storage.WriteInteger(static_cast<uint32_t>(income.NormPercent));
      storage.WriteWord(income.Month);
    }
  });
}

void mTThirteenPercent::Load(mTDocumentStorage& storage, int index, bool nonResident) {
  WithContextCode(372, [&] {
    record_io::OpenRecordStream(
        storage, streams::Numbered(
                     nonResident ? streams::kThirteenPercentNR : streams::kThirteenPercent, index));
    // Files of format 1.00 have no such byte.
    if (storage.FormatVersion() >= 65537) PrimaryWorkplace = storage.ReadByte();
    LoadPayer(storage);
    HoldSum = storage.ReadCurrency();
    OblSum = storage.ReadCurrency();
    TaxIsch = storage.ReadCurrency();
    Reserved13Sum = storage.ReadCurrency();
    // Every month goes through SetMonth, so the marks are rebuilt from the values read rather than
    // stored.
    for (int month = 0; month < 12; ++month) SetMonth(month, storage.ReadCurrency());
    const int count = record_io::CheckedCount(storage, storage.ReadInteger());
    // The total is not stored: adding the incomes rebuilds it.
    ItogIncomeSum = Money();
    for (int m = 0; m < count; ++m) {
      record_io::OpenRecordStream(
          storage, streams::Numbered(
                       nonResident ? streams::kSourseIncomeNR : streams::kSourseIncome, index, m));
      mTSourseIncome income;
      income.IncomeCode = storage.ReadInteger();
      income.IncomeName = storage.ReadString();
      income.IncomeSum = storage.ReadCurrency();
      income.SubtractCode = storage.ReadInteger();
      income.SubtractSum = storage.ReadCurrency();
      income.NormPercent = storage.ReadInteger();
      income.Month = storage.ReadWord();
      // An overflow of the running total raised by the add becomes a damaged-file error.
      record_io::AddingLoadedSum([&] { AddIncome(income); });
    }
    // A stream for income number count right after the last income means the stored count was
    // lowered.
    record_io::RequireNoRecordAfter(
        storage, streams::Numbered(nonResident ? streams::kSourseIncomeNR : streams::kSourseIncome,
                                   index, count));
  });
}

}  // namespace kvor
