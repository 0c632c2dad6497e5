// The rules of what the exchange file must hold: each cause of a file the intake would refuse,
// with the finding's exact section, field, title and message.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/computation/svod_sum.h"
#include "core/model/declaration.h"
#include "core/validation/exchange_rules.h"
#include "core/validation/return_check.h"
#include "support/test_returns.h"

namespace kvor {

// Findings print as they are written in the cases.
void PrintTo(const ReturnFinding& f, std::ostream* os) {
  *os << "{" << f.Section << ", " << f.Field << ", \"" << f.Title << "\", \"" << f.Message << "\"}";
}

namespace {

constexpr const char* k13 = "Доходы, облагаемые ставкой 13%";
constexpr const char* kPayer = "Источник выплаты № 1 «ООО Ромашка»: ";
constexpr const char* kObjectTitle = "Имущественный налоговый вычет";
constexpr const char* kPensionTitle = "Пенсионные договоры";

Date Day(int year, int month, int day) {
  return *Date::FromYMD(year, month, day);
}

// A resident's return that passes every rule: the checked taxpayer with an ОКТМО, no standard
// deduction, and an employer who withheld the tax due on 10 000 (1 300).
mTDeclaration Base() {
  mTDeclaration d;
  d.PrepareNew();
  test::FillCheckedTaxpayer(d);
  d.PersonInformation.OKTMO = "45382000";
  d.StandartDeduct.Claimed = 0;
  d.Incomes13.push_back(test::SalaryPayer({1}, 10000, 1300));
  return d;
}

mTDeclaration NonResident() {
  mTDeclaration d = Base();
  d.DeclarationType = kDeclaration3NDFLNonResident;
  d.Incomes13.clear();
  return d;
}

mTThirteenPercent& Payer(mTDeclaration& d) {
  return d.Incomes13.at(0);
}

// An organisation's payer of dividends, 35 % prizes or partnership income with its tax withheld.
template <class Record>
Record Organisation(Money income, Money withheld) {
  Record payer;
  payer.SourseIncomeName = "ООО Ромашка";
  payer.SourseINN = "1234567894";
  payer.SourseOKTMO = "45382000";
  payer.ItogIncomeSum = income;
  payer.HoldSum = withheld;
  return payer;
}

// A flat bought in 2013, owned alone: a share of 1/1 is written.
mTConstructionDeductObj Flat() {
  mTConstructionDeductObj o;
  o.ObjectKind = 2;
  o.OwnershipKind = 1;
  o.TaxpayerSign = 1;
  o.RegRightDate = Day(2013, 5, 20);
  o.BeginningUsePrivilegeDate = Day(2014, 1, 1);
  o.DolNumerator = 1;
  o.DolDenominator = 1;
  o.ObjectCost = Money::Roubles(1500000);
  o.RegionCode = "77";
  o.City = "Москва";
  return o;
}

void ClaimHousing(mTDeclaration& d, std::vector<mTConstructionDeductObj> objects) {
  d.ConstructionDeduct.Claimed = 1;
  d.ConstructionDeduct.Objects = std::move(objects);
}

mTPens Contract(const char* inn, const char* kpp) {
  mTPens contract;
  contract.PensKind = 1;
  contract.SourseIncomeName = "НПФ";
  contract.SourseINN = inn;
  contract.SourseKPP = kpp;
  contract.ContractNumber = "12";
  contract.ContractDate = Day(2012, 3, 1);
  contract.VZSum = Money::Roubles(10000);
  return contract;
}

void AddContracts(mTDeclaration& d, std::vector<mTPens> contracts) {
  d.SocialDeduct.Claimed = 1;
  d.SocialDeduct.PensContracts = std::move(contracts);
}

// An activity that makes the return one of business income.
void AddBusiness(mTDeclaration& d) {
  d.SetIncomeFlags(d.IncomeFlags | kIncomeBusiness);
  mTBusinessNew activity;
  activity.ActivityKind = "2";
  activity.IncomeSum = Money::Roubles(100000);
  d.BusinessIncomes.push_back(activity);
}

struct RuleCase {
  const char* name;
  std::function<void(mTDeclaration&)> change;
  std::vector<ReturnFinding> findings;
};

class ExchangeRulesTest : public testing::TestWithParam<RuleCase> {};

TEST_P(ExchangeRulesTest, Findings) {
  mTDeclaration d = Base();
  GetParam().change(d);
  EXPECT_EQ(AllReturnFindings(d), GetParam().findings);
}

// A payer's ИНН and КПП as the file writes them: a person (ИстФЛИн) or an organisation (ИстЮЛ).
const RuleCase kIdentityCases[] = {
    {"OrganisationWithoutKpp",
     [](mTDeclaration& d) { Payer(d).SourseKPP = ""; },
     {{4, 1, k13,
       std::string(kPayer) + "не указан КПП, обязательный для организации (ИНН из 10 цифр)"}}},
    {"PersonsInnWithKpp",
     [](mTDeclaration& d) { Payer(d).SourseINN = "123456789047"; },
     {{4, 1, k13,
       std::string(kPayer) +
           "указан КПП, но ИНН из 12 цифр принадлежит физическому лицу (у организации ИНН из 10 "
           "цифр, у физического лица КПП не указывается)"}}},
    {"KppWithoutInn",
     [](mTDeclaration& d) { Payer(d).SourseINN = ""; },
     {{4, 1, k13, std::string(kPayer) + "указан КПП, но не указан ИНН организации"}}},
    {"InnOfElevenDigits",
     [](mTDeclaration& d) {
       Payer(d).SourseINN = "12345678904";
       Payer(d).SourseKPP = "";
     },
     {{4, 1, k13,
       std::string(kPayer) +
           "ИНН должен содержать 10 цифр (организация) или 12 цифр (физическое лицо)"}}},
    {"OrganisationsInnWithWrongDigits",
     [](mTDeclaration& d) { Payer(d).SourseINN = "1234567895"; },
     {{4, 1, k13, std::string(kPayer) + "ИНН введен неверно (не сходятся контрольные цифры)"}}},
    {"PersonsInnWithWrongDigits",
     [](mTDeclaration& d) {
       Payer(d).SourseINN = "123456789048";
       Payer(d).SourseKPP = "";
     },
     {{4, 1, k13, std::string(kPayer) + "ИНН введен неверно (не сходятся контрольные цифры)"}}},
    {"ShortKpp",
     [](mTDeclaration& d) { Payer(d).SourseKPP = "12345678"; },
     {{4, 1, k13, std::string(kPayer) + "КПП должен содержать 9 цифр"}}},
    {"SecondPayerHasItsNumber",
     [](mTDeclaration& d) {
       d.Incomes13.push_back(Payer(d));
       d.Incomes13[1].SourseIncomeName = "  ИП Петров ";
       d.Incomes13[1].SourseKPP = "";
     },
     {{4, 2, k13,
       "Источник выплаты № 2 «ИП Петров»: не указан КПП, обязательный для организации (ИНН из "
       "10 цифр)"}}},
    {"PayerWithoutName",
     [](mTDeclaration& d) { Payer(d).SourseIncomeName = " "; },
     {{4, 1, k13, "Источник выплаты № 1: не указано наименование источника выплаты"}}},
    // A person's name has 255 characters in the file, an organisation's 1 000.
    {"PersonsNameTooLong",
     [](mTDeclaration& d) {
       Payer(d).SourseINN = "";
       Payer(d).SourseKPP = "";
       Payer(d).SourseIncomeName = std::string(256, 'a');
     },
     {{4, 1, k13,
       "Источник выплаты № 1 «" + std::string(80, 'a') +
           "…»: наименование источника выплаты — физического лица длиннее 255 символов"}}},
    {"PersonsNameOfFullLength",
     [](mTDeclaration& d) {
       Payer(d).SourseINN = "";
       Payer(d).SourseKPP = "";
       Payer(d).SourseIncomeName = std::string(255, 'a');
     },
     {}},
    {"OrganisationsLongName",
     [](mTDeclaration& d) { Payer(d).SourseIncomeName = std::string(256, 'a'); },
     {}},
    {"PersonWithoutInnIsWrittenByName",
     [](mTDeclaration& d) {
       Payer(d).SourseINN = "";
       Payer(d).SourseKPP = "";
     },
     {}},
    {"PersonWithInn",
     [](mTDeclaration& d) {
       Payer(d).SourseINN = "123456789047";
       Payer(d).SourseKPP = "";
     },
     {}},
};
INSTANTIATE_TEST_SUITE_P(Identity, ExchangeRulesTest, testing::ValuesIn(kIdentityCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every payer list the file writes leads to its own page.
const RuleCase kListCases[] = {
    {"Dividends",
     [](mTDeclaration& d) {
       d.Dividends.push_back(Organisation<mTThirtyPercent>(Money::Roubles(1000), Money()));
     },
     {{5, 1, "Доходы в виде дивидендов",
       std::string(kPayer) + "не указан КПП, обязательный для организации (ИНН из 10 цифр)"}}},
    {"Income35",
     [](mTDeclaration& d) {
       auto payer = Organisation<mTThirtyFivePercent>(Money::Roubles(10000), Money::Roubles(3500));
       payer.IncomeCode = 2740;
       d.Incomes35.push_back(payer);
     },
     {{6, 1, "Доходы, облагаемые ставкой 35%",
       std::string(kPayer) + "не указан КПП, обязательный для организации (ИНН из 10 цифр)"}}},
    // The material benefit on a housing loan (2620) is not written as a source.
    {"Income35OfHousingLoanIsNotWritten",
     [](mTDeclaration& d) {
       auto payer = Organisation<mTThirtyFivePercent>(Money::Roubles(10000), Money());
       payer.IncomeCode = 2620;
       d.Incomes35.push_back(payer);
     },
     {}},
    {"NonResidentAt13",
     [](mTDeclaration& d) {
       d = NonResident();
       d.Incomes13NR.push_back(test::SalaryPayer({1}, 10000, 1300));
       d.Incomes13NR[0].SourseKPP = "";
     },
     {{13, 1, "Доходы нерезидентов, высококвалифицированных специалистов",
       std::string(kPayer) + "не указан КПП, обязательный для организации (ИНН из 10 цифр)"}}},
    {"NonResidentAt30",
     [](mTDeclaration& d) {
       d = NonResident();
       d.Incomes13.push_back(test::SalaryPayer({1}, 10000, 3000));
       d.Incomes13[0].SourseKPP = "";
     },
     {{4, 1, "Доходы нерезидента",
       std::string(kPayer) + "не указан КПП, обязательный для организации (ИНН из 10 цифр)"}}},
    {"Partnership",
     [](mTDeclaration& d) {
       d.SetIncomeFlags(d.IncomeFlags | kIncomeInvestTov);
       mTInvestTov partnership = Organisation<mTInvestTov>(Money(), Money());
       mTInvestTovIncome income;
       income.OperationKind = 1;
       income.IncomeSum = Money::Roubles(1000);
       partnership.AddIncome(income);
       partnership.SourseKPP = "1234";
       d.InvestTovs.push_back(partnership);
     },
     {{12, 1, "Доходы от участия в инвестиционном товариществе",
       std::string(kPayer) + "КПП должен содержать 9 цифр"}}},
};
INSTANTIATE_TEST_SUITE_P(Lists, ExchangeRulesTest, testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ОКТМО beside a payer's income and on the lines of section 1.
const RuleCase kOktmoCases[] = {
    {"PayersOktmoOfSevenDigits",
     [](mTDeclaration& d) { Payer(d).SourseOKTMO = "4538200"; },
     {{4, 1, k13, std::string(kPayer) + "код ОКТМО (4538200) должен содержать 8 или 11 цифр"}}},
    // 2 000 withheld of the 1 300 due: 700 go back to the payer's ОКТМО in section 1.
    {"RefundToPayerWithoutOktmo",
     [](mTDeclaration& d) {
       Payer(d).SourseOKTMO = "";
       Payer(d).HoldSum = Money::Roubles(2000);
     },
     {{4, 1, k13,
       std::string(kPayer) +
           "не указан код ОКТМО, а по нему в разделе 1 записывается возврат налога, удержанного "
           "этим источником"}}},
    {"NoRefundNeedsNoPayersOktmo", [](mTDeclaration& d) { Payer(d).SourseOKTMO = ""; }, {}},
    // The foreigner's 5 000 paid in advance are refunded beyond the 1 300 the payer withheld:
    // 3 700 go to the taxpayer's ОКТМО, which a refund-only return otherwise need not have.
    {"RefundBeyondPayersToTaxpayerWithoutOktmo",
     [](mTDeclaration& d) {
       d.PersonInformation.OKTMO = "";
       d.ForeignerFixedPayments = Money::Roubles(5000);
     },
     {{3, 4, "Сведения о декларанте",
       "Не введен код ОКТМО по месту жительства, а по нему в разделе 1 записывается сумма к "
       "возврату"}}},
    // 1 000 withheld of the 1 300 due: 300 to pay on the taxpayer's ОКТМО.
    {"TaxpayersOktmoWithBlank",
     [](mTDeclaration& d) {
       d.PersonInformation.OKTMO = "45382000 ";
       Payer(d).HoldSum = Money::Roubles(1000);
     },
     {{3, 4, "Сведения о декларанте",
       "Код ОКТМО по месту жительства (45382000 ) должен содержать 8 или 11 цифр"}}},
};
INSTANTIATE_TEST_SUITE_P(Oktmo, ExchangeRulesTest, testing::ValuesIn(kOktmoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Amounts the file writes in whole roubles.
const RuleCase kAmountCases[] = {
    {"WithheldWithKopecks",
     [](mTDeclaration& d) { Payer(d).HoldSum = Money::Kopecks(130050); },
     {{4, 1, k13,
       std::string(kPayer) + "сумма удержанного налога (1300,5) должна быть в целых рублях"}}},
    {"ComputedBeyondTwelveDigits",
     [](mTDeclaration& d) { Payer(d).TaxIsch = Money::Roubles(1234567890123); },
     {{4, 1, k13,
       std::string(kPayer) +
           "сумма исчисленного налога (1234567890123) не должна превышать 12 цифр"}}},
    {"ForeignersPaymentsWithKopecks",
     [](mTDeclaration& d) { d.ForeignerFixedPayments = Money::Kopecks(500050); },
     {{4, kFieldForeignerFixedPayments, k13,
       "Сумма фиксированных авансовых платежей (5000,5) должна быть в целых рублях"}}},
    // The foreigner's fixed payments take thirteen whole digits, one more than a payer's tax.
    {"ForeignersPaymentsOfThirteenDigits",
     [](mTDeclaration& d) { d.ForeignerFixedPayments = Money::Roubles(9999999999999); },
     {}},
    {"ForeignersPaymentsBeyondThirteenDigits",
     [](mTDeclaration& d) { d.ForeignerFixedPayments = Money::Roubles(10000000000000); },
     {{4, kFieldForeignerFixedPayments, k13,
       "Сумма фиксированных авансовых платежей (10000000000000) не должна превышать 13 цифр"}}},
    {"NonResidentsPaymentsWithKopecks",
     [](mTDeclaration& d) {
       d = NonResident();
       d.ForeignerFixedPayments = Money::Kopecks(500050);
     },
     {{13, kFieldForeignerFixedPayments,
       "Доходы нерезидентов, высококвалифицированных специалистов",
       "Сумма фиксированных авансовых платежей (5000,5) должна быть в целых рублях"}}},
    {"AssessedAdvancesWithKopecks",
     [](mTDeclaration& d) {
       AddBusiness(d);
       d.NachPrepayment = Money::Kopecks(1150050);
     },
     {{8, kFieldNachPrepayment, "Доходы от предпринимательской деятельности",
       "Сумма начисленных авансовых платежей (11500,5) должна быть в целых рублях"}}},
    {"PaidAdvancesWithKopecks",
     [](mTDeclaration& d) {
       AddBusiness(d);
       d.ActualPrepayment = Money::Kopecks(50025);
     },
     {{8, kFieldActualPrepayment, "Доходы от предпринимательской деятельности",
       "Сумма фактически уплаченных авансовых платежей (500,25) должна быть в целых рублях"}}},
    {"AdjustedTaxWithKopecks",
     [](mTDeclaration& d) {
       AddBusiness(d);
       d.CorIncome = Money::Roubles(1000);
       d.CorExpense = Money::Kopecks(10050);
     },
     {{8, kFieldCorExpense, "Доходы от предпринимательской деятельности",
       "Сумма скорректированного налога (100,5) должна быть в целых рублях"}}},
};
INSTANTIATE_TEST_SUITE_P(Amounts, ExchangeRulesTest, testing::ValuesIn(kAmountCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Dates of the housing objects the file writes.
const RuleCase kObjectCases[] = {
    {"SoundFlat", [](mTDeclaration& d) { ClaimHousing(d, {Flat()}); }, {}},
    {"JointOwnershipWithoutApplicationDate",
     [](mTDeclaration& d) {
       mTConstructionDeductObj o = Flat();
       o.OwnershipKind = 3;
       ClaimHousing(d, {o});
     },
     {{10, 1, kObjectTitle, "По объекту № 1 не указана дата заявления о распределении вычета"}}},
    {"SpousesApplicationDateBeyond2099",
     [](mTDeclaration& d) {
       mTConstructionDeductObj o = Flat();
       o.TaxpayerSign = 2;
       o.AppDate = Day(2150, 1, 1);
       ClaimHousing(d, {o});
     },
     {{10, 1, kObjectTitle,
       "По объекту № 1 неверно указана дата заявления о распределении вычета (01.01.2150)"}}},
    {"LandWithoutRegistration",
     [](mTDeclaration& d) {
       mTConstructionDeductObj o = Flat();
       o.ObjectKind = 5;
       ClaimHousing(d, {o});
     },
     {{10, 1, kObjectTitle,
       "По объекту № 1 не указана дата регистрации права собственности на земельный участок"}}},
    {"InvestmentWithoutDeed",
     [](mTDeclaration& d) {
       mTConstructionDeductObj o = Flat();
       o.IsInvest = 1;
       o.BuyDate = Date();
       ClaimHousing(d, {o});
     },
     {{10, 1, kObjectTitle, "По объекту № 1 не указана дата акта о передаче объекта"}}},
    // One object registered before 2014 fixes the limit through its share, which is written. A
    // share never entered has no denominator: it counts and is written as whole ownership, 1/1.
    {"ShareNeverEntered",
     [](mTDeclaration& d) {
       mTConstructionDeductObj o = Flat();
       o.DolNumerator = 0;
       o.DolDenominator = 0;
       ClaimHousing(d, {o});
     },
     {}},
    {"NumeratorZero",
     [](mTDeclaration& d) {
       mTConstructionDeductObj o = Flat();
       o.DolNumerator = 0;
       o.DolDenominator = 2;
       ClaimHousing(d, {o});
     },
     {{10, 1, kObjectTitle,
       "По объекту № 1 неверно указана доля в праве собственности (0/2): числитель и знаменатель "
       "должны быть от 1 до 999999"}}},
    {"ShareBeyondSixDigits",
     [](mTDeclaration& d) {
       mTConstructionDeductObj o = Flat();
       o.DolDenominator = 1000000;
       ClaimHousing(d, {o});
     },
     {{10, 1, kObjectTitle,
       "По объекту № 1 неверно указана доля в праве собственности (1/1000000): числитель и "
       "знаменатель должны быть от 1 до 999999"}}},
    {"SmallestShareTheFileTakes",
     [](mTDeclaration& d) {
       mTConstructionDeductObj o = Flat();
       o.DolDenominator = 999999;
       ClaimHousing(d, {o});
     },
     {}},
    {"WholeShareOfLargestParts",
     [](mTDeclaration& d) {
       mTConstructionDeductObj o = Flat();
       o.DolNumerator = 999999;
       o.DolDenominator = 999999;
       ClaimHousing(d, {o});
     },
     {}},
    // Two objects with a cost each: no share is written, the dates are.
    {"SecondObjectHasItsNumber",
     [](mTDeclaration& d) {
       mTConstructionDeductObj second = Flat();
       second.OwnershipKind = 6;
       ClaimHousing(d, {Flat(), second});
     },
     {{10, 2, kObjectTitle, "По объекту № 2 не указана дата заявления о распределении вычета"}}},
};
INSTANTIATE_TEST_SUITE_P(Objects, ExchangeRulesTest, testing::ValuesIn(kObjectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The funds of non-state pension contracts are organisations.
const RuleCase kPensionCases[] = {
    {"SoundContract",
     [](mTDeclaration& d) { AddContracts(d, {Contract("1234567894", "123456789")}); },
     {}},
    {"FundsInnWithWrongDigits",
     [](mTDeclaration& d) { AddContracts(d, {Contract("1234567895", "123456789")}); },
     {{11, kFieldPensionContracts + 1, kPensionTitle,
       "Пенсионный договор № 1 «НПФ»: ИНН введен неверно (не сходятся контрольные цифры)"}}},
    {"FundWithoutInn",
     [](mTDeclaration& d) { AddContracts(d, {Contract("", "123456789")}); },
     {{11, kFieldPensionContracts + 1, kPensionTitle,
       "Пенсионный договор № 1 «НПФ»: не указан ИНН организации или фонда"}}},
    {"FundWithPersonsInn",
     [](mTDeclaration& d) { AddContracts(d, {Contract("123456789047", "123456789")}); },
     {{11, kFieldPensionContracts + 1, kPensionTitle,
       "Пенсионный договор № 1 «НПФ»: ИНН организации должен содержать 10 цифр"}}},
    {"FundWithoutName",
     [](mTDeclaration& d) {
       mTPens contract = Contract("1234567894", "123456789");
       contract.SourseIncomeName = "";
       AddContracts(d, {contract});
     },
     {{11, kFieldPensionContracts + 1, kPensionTitle,
       "Пенсионный договор № 1: не указано наименование организации или фонда"}}},
    {"FundWithoutKpp",
     [](mTDeclaration& d) { AddContracts(d, {Contract("1234567894", "")}); },
     {{11, kFieldPensionContracts + 1, kPensionTitle,
       "Пенсионный договор № 1 «НПФ»: не указан КПП"}}},
    // Additional contributions to the funded pension name no fund in the file.
    {"FundedPensionNamesNoFund",
     [](mTDeclaration& d) {
       mTPens contract = Contract("", "");
       contract.PensKind = 2;
       AddContracts(d, {contract, Contract("1234567894", "12345")});
     },
     {{11, kFieldPensionContracts + 2, kPensionTitle,
       "Пенсионный договор № 2 «НПФ»: КПП должен содержать 9 цифр"}}},
};
INSTANTIATE_TEST_SUITE_P(Pensions, ExchangeRulesTest, testing::ValuesIn(kPensionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A line of section 1 whose ОКТМО neither the taxpayer nor a payer gave it is reported as the
// line itself, with no screen to go to.
TEST(ExchangeRulesLinesTest, LineNobodyGaveItsOktmo) {
  mTDeclaration d = Base();
  kTSvodSum sum;
  sum.Run(d);
  sum.List6.Lines.push_back({kKbkAgentRefund, "123", kToRefund, Money::Roubles(100)});
  std::vector<ReturnFinding> findings;
  WalkExchangeRules(d, sum, true, [&](const ReturnFinding& finding) {
    findings.push_back(finding);
    return true;
  });
  EXPECT_EQ(findings,
            (std::vector<ReturnFinding>{
                {kSectionTaxLines, 2, "Раздел 1",
                 "Строка № 2 раздела 1 (КБК 18210102010011000110): код ОКТМО (123) должен "
                 "содержать 8 или 11 цифр"}}));
}

// The walk stops as soon as the visitor asks.
TEST(ExchangeRulesLinesTest, StopsWhenAsked) {
  mTDeclaration d = Base();
  Payer(d).SourseKPP = "";
  Payer(d).HoldSum = Money::Kopecks(130050);
  kTSvodSum sum;
  bool refundOnly = sum.Run(d);
  int seen = 0;
  EXPECT_FALSE(WalkExchangeRules(d, sum, refundOnly, [&](const ReturnFinding&) {
    ++seen;
    return false;
  }));
  EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace kvor
