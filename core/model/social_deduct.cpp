/*
 * Keeps the social deductions and their pension contracts, and stores them as one record stream,
 * then a pension-list stream, then one numbered stream per contract. Save writes the claim byte
 * first; when that byte is 0 nothing more is written, not even the contract streams. Load reads
 * the values in the same order and checks each stored count before allocating for it.
 * CheckListSizes must run before Save, because Save narrows the contract count to a 16-bit word.
 */
#include "core/model/social_deduct.h"

#include "core/model/record_io.h"
#include "core/model/stream_names.h"
#include "core/storage/document_storage.h"

#include "core/storage/errors.h"

namespace kvor {

namespace {

// The child-education sums were a linked list walked from its head: a missing first entry and
// a missing later entry carry different numbers.
void RequireEntry(const std::vector<Money>& sums, int index, uint16_t firstCode) {
  // A negative index and a missing index 0 both take firstCode, and a missing later index takes
  // firstCode + 1. For example, ChildEduSum on an empty list raises 310 for index 0 or -2, while
  // index 5 on a two-entry list raises 311.
  if (index < 0 || static_cast<size_t>(index) >= sums.size())
    throw mEMemoryAllocate(messages::kNoMemory, index <= 0 ? firstCode : firstCode + 1);
}

}  // namespace

Money mTSocialDeduct::ChildEduSum(int index) const {
  RequireEntry(ChildEduSums, index, 310);
  return ChildEduSums[index];
}

int mTSocialDeduct::AppendChildEduSum(Money sum) {
  ChildEduSums.push_back(sum);
  return static_cast<int>(ChildEduSums.size()) - 1;
}

void mTSocialDeduct::SetChildEduSum(int index, Money sum) {
  RequireEntry(ChildEduSums, index, 320);
  ChildEduSums[index] = sum;
}

void mTSocialDeduct::DeleteChildEduSum(int index) {
  RequireEntry(ChildEduSums, index, 330);
  // Erasing shifts every later entry down by one, so an index held past this one now names the
  // next sum.
  ChildEduSums.erase(ChildEduSums.begin() + index);
}

bool mTSocialDeduct::NothingEntered() const {
  // Claimed is not consulted here: a record with the claim off still counts as entered if any sum
  // or list holds data.
  for (Money sum :
       {CharitySum, SelfEducationSum, MedicalSum, ExpensiveMedicalSum, Strahovka, Strahovka2})
    if (!sum.IsZero()) return false;
  return ChildEduSums.empty() && PensContracts.empty();
}

int mTSocialDeduct::AddPens() {
  PensContracts.emplace_back();
  return static_cast<int>(PensContracts.size()) - 1;
}

void mTSocialDeduct::DeletePens(int index) {
  (void)PensContracts.at(index);
  // The at call throws std::out_of_range for a bad index before erase could be given an iterator
  // outside the list.
  PensContracts.erase(PensContracts.begin() + index);
}

void mTPens::Save(mTDocumentStorage& storage, int index) const {
  // Fields are written in the order Load reads them back, so adding or moving one needs the same
  // change in both.
  WithContextCode(375, [&] {
    storage.CreateStream(streams::Numbered(streams::kPensSub, index));
    storage.WriteInteger(static_cast<uint32_t>(PensKind));
    storage.WriteString(SourseIncomeName);
    storage.WriteString(SourseINN);
    storage.WriteString(SourseKPP);
    storage.WriteString(ContractNumber);
    storage.WriteDate(ContractDate);
    storage.WriteCurrency(VZSum);
    storage.WriteCurrency(VichSum);
    storage.WriteCurrency(NASum);
  });
}

void mTPens::Load(mTDocumentStorage& storage, int index) {
  WithContextCode(376, [&] {
    record_io::OpenRecordStream(storage, streams::Numbered(streams::kPensSub, index));
    PensKind = storage.ReadInteger();
    SourseIncomeName = storage.ReadString();
    SourseINN = storage.ReadString();
    SourseKPP = storage.ReadString();
    ContractNumber = storage.ReadString();
    ContractDate = storage.ReadDate();
    VZSum = storage.ReadCurrency();
    VichSum = storage.ReadCurrency();
    NASum = storage.ReadCurrency();
  });
}

void mTSocialDeduct::Save(mTDocumentStorage& storage) const {
  WithContextCode(383, [&] {
    storage.CreateStream(streams::kSocialDeduct);
    storage.WriteByte(Claimed);
    // Returning here leaves only the lambda; the contract loop below repeats the Claimed test so
    // that it writes nothing either.
    if (Claimed == 0) return;
    storage.WriteCurrency(CharitySum);
    storage.WriteCurrency(SelfEducationSum);
    storage.WriteInteger(static_cast<uint32_t>(ChildEduSums.size()));
    for (Money sum : ChildEduSums) storage.WriteCurrency(sum);
    storage.WriteCurrency(MedicalSum);
    storage.WriteCurrency(ExpensiveMedicalSum);
    storage.WriteCurrency(Strahovka);
    storage.WriteCurrency(Strahovka2);
    // The pension stream begins right after the last sum, which is what Load's
    // OpenStreamRightAfter checks.
    storage.CreateStream(streams::kPens);
    // The cast keeps only 16 bits, which is why CheckListSizes refuses more than 65535 contracts
    // beforehand.
    storage.WriteWord(static_cast<uint16_t>(PensContracts.size()));
  });
  for (size_t i = 0; Claimed != 0 && i < PensContracts.size(); ++i)
    PensContracts[i].Save(storage, static_cast<int>(i));
}

void mTSocialDeduct::Load(mTDocumentStorage& storage) {
  int count = 0;
  WithContextCode(384, [&] {
    record_io::OpenRecordStream(storage, streams::kSocialDeduct);
    Claimed = storage.ReadByte();
    if (Claimed == 0) return;
    CharitySum = storage.ReadCurrency();
    SelfEducationSum = storage.ReadCurrency();
    const int sums = record_io::CheckedCount(storage, storage.ReadInteger());
    for (int i = 0; i < sums; ++i) ChildEduSums.push_back(storage.ReadCurrency());
    MedicalSum = storage.ReadCurrency();
    ExpensiveMedicalSum = storage.ReadCurrency();
    Strahovka = storage.ReadCurrency();
    Strahovka2 = storage.ReadCurrency();
    // The education sums have no streams: a lowered count would leave one of them here and
    // shift it into the sums after it.
    record_io::OpenStreamRightAfter(storage, streams::kPens);
    count = record_io::CheckedCount(storage, storage.ReadWord());
  });
  // count stays 0 when the claim is off, so no contract is read; otherwise each contract is
  // appended with zero values and then filled from record i.
  for (int i = 0; i < count; ++i) PensContracts[AddPens()].Load(storage, i);
  WithContextCode(384, [&] {
    // This runs even for an unclaimed record: a contract stream numbered count right after the
    // last value (numbered 0 when none were promised) means the count was lowered.
    record_io::RequireNoRecordAfter(storage, streams::Numbered(streams::kPensSub, count));
  });
}

void mTSocialDeduct::CheckListSizes() const {
  // Without the claim the contracts are not stored.
  if (Claimed != 0)
    record_io::RequireWordCount(PensContracts.size(), "Договоры пенсионного обеспечения");
}

}  // namespace kvor
