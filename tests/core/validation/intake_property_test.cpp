// What passes the whole-return check passes the tax authority's intake: generated returns, each
// with a taxpayer that passes the check and payers, housing objects, pension contracts and
// business payments drawn from what the screens and foreign files let in, are either refused by
// the check or exported to a file that its schema accepts without a single complaint. And every
// refusal comes from a rule that leads to the field to fix, never from the schema alone.
//
// KVOR_INTAKE_RETURNS and KVOR_INTAKE_SEED change how many returns and which ones
// (scripts/intake_property.sh runs a larger number).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "core/export/export_return.h"
#include "core/model/declaration.h"
#include "core/model/json_io.h"
#include "core/validation/exchange_schema.h"
#include "core/validation/return_check.h"
#include "support/schema_files.h"
#include "support/test_returns.h"
#include "support/test_support.h"

namespace kvor {
namespace {

size_t FromEnvironment(const char* name, size_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// Draws the parts of a return.
class ReturnGenerator {
 public:
  explicit ReturnGenerator(uint64_t seed) : random_(seed) {}

  mTDeclaration Next() {
    mTDeclaration d;
    d.PrepareNew();
    test::FillCheckedTaxpayer(d);
    d.PersonInformation.OKTMO = Chance(85) ? "45382000" : "";
    int form = Pick(0, 19);
    if (form == 0) return Form4(d);
    d.DeclarationType = form <= 3 ? kDeclaration3NDFLNonResident : kDeclaration3NDFL;
    uint8_t flags = kIncomeInCountry;
    if (Chance(25)) flags |= kIncomeInvestTov;
    if (Chance(20)) flags |= kIncomeBusiness;
    d.SetIncomeFlags(flags);
    d.StandartDeduct.Claimed = 0;

    for (int i = Pick(0, 3); i > 0; --i) d.Incomes13.push_back(Payer13());
    if (d.DeclarationType == kDeclaration3NDFLNonResident)
      for (int i = Pick(0, 2); i > 0; --i) d.Incomes13NR.push_back(Payer13());
    for (int i = Pick(0, 2); i > 0; --i) d.Dividends.push_back(Dividend());
    for (int i = Pick(0, 2); i > 0; --i) d.Incomes35.push_back(Payer35());
    if (flags & kIncomeInvestTov)
      for (int i = Pick(1, 2); i > 0; --i) d.InvestTovs.push_back(Partnership());
    if (Chance(15)) d.ForeignerFixedPayments = TaxAmount(10000);
    if (flags & kIncomeBusiness) Business(d);
    if (Chance(30)) Housing(d);
    if (Chance(25)) Pensions(d);
    return d;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Pick(1, 100) <= percent; }
  std::string Digits(int count, bool leadingNonZero = true) {
    std::string text;
    for (int i = 0; i < count; ++i)
      text += static_cast<char>('0' + Pick(i == 0 && leadingNonZero ? 1 : 0, 9));
    return text;
  }

  // A ten- or twelve-digit ИНН with its check digits.
  std::string ValidInn(int length) {
    static const int kWeights10[] = {2, 4, 10, 3, 5, 9, 4, 6, 8};
    static const int kWeights11[] = {7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    static const int kWeights12[] = {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    auto check = [](const std::string& digits, const int* weights, size_t count) {
      int sum = 0;
      for (size_t i = 0; i < count; ++i) sum += (digits[i] - '0') * weights[i];
      return static_cast<char>('0' + sum % 11 % 10);
    };
    if (length == 10) {
      std::string inn = Digits(9);
      return inn + check(inn, kWeights10, 9);
    }
    std::string inn = Digits(10);
    inn += check(inn, kWeights11, 10);
    return inn + check(inn, kWeights12, 11);
  }
  std::string WrongInn(int length) {
    std::string inn = ValidInn(length);
    inn.back() = static_cast<char>('0' + (inn.back() - '0' + 1) % 10);
    return inn;
  }
  std::string Kpp() { return Digits(9); }

  // A payer's identity: mostly sound, sometimes one of the mistakes a file can hold.
  void Identity(mTSourseIncomeInfo& payer) {
    payer.SourseIncomeName = "Источник " + Digits(3);
    switch (Pick(0, 59)) {
      case 0:  // an organisation without КПП
        payer.SourseINN = ValidInn(10);
        break;
      case 1:  // a person with a КПП typed
        payer.SourseINN = ValidInn(12);
        payer.SourseKPP = Kpp();
        break;
      case 2:
        payer.SourseINN = WrongInn(Chance(50) ? 10 : 12);
        payer.SourseKPP = Chance(50) ? Kpp() : "";
        break;
      case 3:  // neither 10 nor 12 digits
        payer.SourseINN = Digits(Chance(50) ? 11 : 9);
        break;
      case 4:  // a КПП without ИНН
        payer.SourseKPP = Kpp();
        break;
      case 5:  // a short КПП
        payer.SourseINN = ValidInn(10);
        payer.SourseKPP = Digits(8);
        break;
      case 6:  // a person without ИНН
      case 7:
        break;
      case 8:
      case 9:
      case 10:
      case 11:
        payer.SourseINN = ValidInn(12);
        break;
      default:
        payer.SourseINN = ValidInn(10);
        payer.SourseKPP = Kpp();
        break;
    }
    int oktmo = Pick(0, 29);
    payer.SourseOKTMO = oktmo == 0   ? ""
                        : oktmo == 1 ? Digits(7)
                        : oktmo == 2 ? Digits(11)
                                     : Digits(8);
  }

  // A tax in whole roubles, now and then with kopecks or more digits than the file holds.
  Money TaxAmount(int64_t roubles) {
    int kind = Pick(0, 59);
    if (kind == 0) return Money::Kopecks(roubles * 100 + Pick(1, 99));
    if (kind == 1) return Money::Roubles(1234567890123);
    return Money::Roubles(roubles);
  }

  mTThirteenPercent Payer13() {
    mTThirteenPercent payer;
    Identity(payer);
    int64_t total = 0;
    for (int month = Pick(1, 4); month > 0; --month) {
      mTSourseIncome income;
      income.IncomeCode = 2000;
      income.IncomeSum = Money::Kopecks(Pick(100000, 10000000));
      income.Month = static_cast<uint16_t>(Pick(1, 12));
      total += income.IncomeSum.Raw() / 100;
      payer.AddIncome(income);
    }
    payer.OblSum = payer.ItogIncomeSum;
    int64_t tax = total * 13 / 10000;
    payer.TaxIsch = TaxAmount(tax);
    payer.HoldSum = TaxAmount(tax * Pick(0, 12) / 10);
    return payer;
  }

  mTThirtyPercent Dividend() {
    mTThirtyPercent payer;
    Identity(payer);
    payer.ItogIncomeSum = Money::Roubles(Pick(1000, 500000));
    payer.OblSum = payer.ItogIncomeSum;
    payer.HoldSum = TaxAmount(payer.ItogIncomeSum.Raw() / Money::kScale * Pick(0, 12) / 100);
    return payer;
  }

  mTThirtyFivePercent Payer35() {
    mTThirtyFivePercent payer;
    Identity(payer);
    payer.IncomeCode = Chance(20) ? 2620 : 2740;
    payer.ItogIncomeSum = Money::Roubles(Pick(5000, 300000));
    payer.HoldSum = TaxAmount(payer.ItogIncomeSum.Raw() / Money::kScale * Pick(0, 40) / 100);
    return payer;
  }

  mTInvestTov Partnership() {
    mTInvestTov payer;
    Identity(payer);
    mTInvestTovIncome income;
    income.OperationKind = Pick(1, 5);
    income.IncomeSum = Money::Roubles(Pick(1000, 200000));
    payer.AddIncome(income);
    payer.HoldSum = TaxAmount(payer.ItogIncomeSum.Raw() / Money::kScale * Pick(0, 15) / 100);
    return payer;
  }

  void Business(mTDeclaration& d) {
    mTBusinessNew activity;
    activity.ActivityKind = "2";
    activity.IncomeSum = Money::Roubles(Pick(100000, 2000000));
    d.BusinessIncomes.push_back(activity);
    d.NachPrepayment = TaxAmount(Pick(0, 50000));
    d.ActualPrepayment = TaxAmount(Pick(0, 50000));
    if (Chance(20)) {
      d.CorIncome = Money::Roubles(Pick(1, 100000));
      d.CorExpense = TaxAmount(Pick(1, 10000));
    }
  }

  Date SomeDate() {
    switch (Pick(0, 29)) {
      case 0:
        return Date();  // never entered
      case 1:
        return *Date::FromYMD(Pick(2100, 2500), 1, 1);
      default:
        return *Date::FromYMD(Pick(2000, 2014), Pick(1, 12), Pick(1, 28));
    }
  }
  int32_t ShareNumber() {
    switch (Pick(0, 29)) {
      case 0:
        return 0;
      case 1:
        return 1234567;
      default:
        return Pick(1, 4);
    }
  }

  void Housing(mTDeclaration& d) {
    d.ConstructionDeduct.Claimed = 1;
    for (int i = Pick(1, 3); i > 0; --i) {
      mTConstructionDeductObj o;
      o.ObjectKind = Pick(1, 8);
      o.OwnershipKind = Pick(1, 6);
      o.TaxpayerSign = Pick(1, 5);
      o.IsInvest = Chance(30);
      o.RegRightDate = SomeDate();
      o.RegZemDate = SomeDate();
      o.BuyDate = SomeDate();
      o.AppDate = SomeDate();
      o.BeginningUsePrivilegeDate = *Date::FromYMD(Pick(2008, 2014), 1, 1);
      o.DolNumerator = ShareNumber();
      o.DolDenominator = ShareNumber();
      o.ObjectCost = Money::Roubles(Pick(500000, 5000000));
      o.RegionCode = "77";
      o.City = "Москва";
      d.ConstructionDeduct.Objects.push_back(o);
    }
  }

  void Pensions(mTDeclaration& d) {
    d.SocialDeduct.Claimed = 1;
    for (int i = Pick(1, 2); i > 0; --i) {
      mTPens contract;
      contract.PensKind = Pick(1, 2);
      contract.SourseIncomeName = "НПФ " + Digits(2);
      switch (Pick(0, 19)) {
        case 0:
          break;
        case 1:
          contract.SourseINN = ValidInn(10);
          break;
        case 2:
          contract.SourseINN = ValidInn(12);
          contract.SourseKPP = Kpp();
          break;
        case 3:
          contract.SourseINN = WrongInn(10);
          contract.SourseKPP = Kpp();
          break;
        default:
          contract.SourseINN = ValidInn(10);
          contract.SourseKPP = Kpp();
          break;
      }
      contract.ContractNumber = Digits(4);
      contract.ContractDate = *Date::FromYMD(2012, 3, 1);
      contract.VZSum = Money::Roubles(Pick(1000, 50000));
      d.SocialDeduct.PensContracts.push_back(contract);
    }
  }

  mTDeclaration Form4(mTDeclaration& d) {
    d.DeclarationType = kDeclaration4NDFL;
    d.PersonInformation.OKTMO = "45382000";
    d.SetIncomeFlags(kIncomeBusiness);
    d.SupposeIncome = TaxAmount(Pick(10000, 1000000));
    return std::move(d);
  }

  std::mt19937_64 random_;
};

TEST(IntakePropertyTest, WhatPassesTheCheckPassesTheSchema) {
  const std::string schema3 = test::DataPath("NDFL3_5_09.xsd");
  const std::string schema4 = test::ProgramFilePath(kSchema4FileName);
  // The check reads its copies beside the program; the files are held against the originals.
  SetSchemaFolder(std::string());
  ASSERT_TRUE(test::FileExists(SchemaFolder() + kSchema3FileName));

  size_t count = FromEnvironment("KVOR_INTAKE_RETURNS", 1000);
  ReturnGenerator generator(FromEnvironment("KVOR_INTAKE_SEED", 2014));
  test::TempDir dir;
  std::map<uint16_t, size_t> refusedBySection;
  size_t exported = 0;
  for (size_t i = 0; i < count; ++i) {
    mTDeclaration d = generator.Next();
    std::optional<ReturnFinding> finding = FirstReturnFinding(d);
    if (finding) {
      ++refusedBySection[finding->Section];
      EXPECT_NE(finding->Section, kSectionExchangeFile)
          << "return " << i << ": only the schema refused it: " << finding->Message << "\n"
          << DeclarationToJsonText(d);
      continue;
    }
    ExportResult result = ExportReturn(dir.Path() + "/", d, ExportMode::kFile);
    ASSERT_FALSE(result.Failed()) << "return " << i << ": " << result.Reason;
    std::string file = dir.File(result.Result);
    bool form4 = d.DeclarationType == kDeclaration4NDFL;
    EXPECT_EQ(test::FileSchemaComplaints(form4 ? schema4 : schema3, file), "")
        << "return " << i << " passed the check";
    std::remove(file.c_str());
    ++exported;
  }
  // Both outcomes occur often enough for the property to say something.
  EXPECT_GT(exported, count / 5);
  EXPECT_GT(count - exported, count / 5);
  // The rules that refused them are those of the payers, objects, contracts and amounts as well.
  for (uint16_t section : {kSectionIncome13, kSectionPropertyObjects, kSectionSocialDeductions})
    EXPECT_GT(refusedBySection[section], 0u) << "section " << section;
}

}  // namespace
}  // namespace kvor
