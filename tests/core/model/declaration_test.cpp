#include "core/model/declaration.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "core/model/json_io.h"
#include "core/storage/errors.h"
#include "support/test_support.h"

namespace kvor {
namespace {

mTDeclaration NewReturn() {
  mTDeclaration declaration;
  declaration.PrepareNew();
  return declaration;
}

const std::string kHeader = "DLSG            Zedo20140102" + std::string(32, 'F');

// The taxpayer streams of a new return: empty names, the reserved code "0", the document dated
// 01.01.1990 and the birth 01.01.1977, a citizen of Russia (643), empty address and phones.
const std::string kNewTaxpayer =
    "0011@PersonName" + std::string("0000") + "0000" + "0000" + "0000" + "0000" + "00010" +
    "0015@PersonDocument" + "00010" + "0000" + "0000" + "000532874" + "000528126" + "0000" +
    "0000" + "00010" + "0010@Foreigner" + "0000" + "0006" + test::Cp1251("РОССИЯ") + "0000" +
    "0003643" + "0019@PhoneForeignerHome" + "0000" + "0000" + "0019@PhoneForeignerWork" + "0000" +
    "0000" + "0014@PersonAddress" + "00010" + "0000" + "00010" + std::string(9 * 4, '0') +
    "0010@HomePhone" + "0000" + "0000" + "0010@WorkPhone" + "0000" + "0000";

TEST(DeclarationTest, InitialValues) {
  mTDeclaration d;
  EXPECT_EQ(d.TaxpayerKind, 5);
  EXPECT_EQ(d.IncomeFlags, 0);
  EXPECT_EQ(d.AutoCalculateApp, 0);
  EXPECT_EQ(d.SignDate, Date::Today());
  EXPECT_EQ(d.BeginningFH.ToText(), "01.01.2000");
  d.PrepareNew();
  EXPECT_EQ(d.IncomeFlags, kIncomeInCountry);
  EXPECT_EQ(d.AutoCalculateApp, 1);
}

TEST(DeclarationTest, NewReturnFileLayout) {
  std::string bytes = NewReturn().SaveToBytes();
  EXPECT_EQ(bytes.substr(0, 60), kHeader);
  EXPECT_EQ(bytes.substr(60, 13), "0009@DeclInfo");
  // Income in the country is on, so its stream comes with four empty lists.
  EXPECT_NE(bytes.find("0012@DeclInquiry00010000100001000010"), std::string::npos);
  std::string tail = "0006@Nalog00010";
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
}

TEST(DeclarationTest, DeclInfoValueOrder) {
  mTDeclaration d;
  d.InspectionNumber = "7701";
  d.TaxAuthorityName = "ИФНС";
  d.ReservedByte = 3;
  d.CorrectionNumber = 2;
  d.SignDate = *Date::FromYMD(2014, 12, 18);
  d.ConfirmKind = 1;
  d.TaxpayerKind = 6;
  d.DeclarationType = 2;
  d.AutoCalculateApp = 1;
  d.AppendixCount = 11;
  d.ForeignDocCount = 12;
  d.ReservedInt1 = 13;
  d.FarmMonths = 14;
  d.ReservedInt7 = 17;
  d.RepresentativeDocument = "Доверенность";
  d.SupposeIncome = Money::Kopecks(100050);
  d.RepresentativeName = "Петров";
  d.RepresentativeOrganization = "ООО";
  d.ForeignerFixedPayments = Money::Roubles(1200);
  std::string expected =
      kHeader + "0009@DeclInfo" + "00047701" + "0004" + test::Cp1251("ИФНС") + "00013" + "00012" +
      "000541991" + "00011" + "00016" + "00012" + "00010" + "00011" + "000211" + "000212" +
      "000213" + "000214" + "00010" + "00010" + "00010" + "00010" + "00010" + "000217" + "0012" +
      test::Cp1251("Доверенность") + "00061000.5" + "0006" + test::Cp1251("Петров") + "0003" +
      test::Cp1251("ООО") + "00041200" + kNewTaxpayer + "0006@Nalog" + "00010";
  EXPECT_EQ(d.SaveToBytes(), expected);
  mTDeclaration loaded;
  loaded.LoadFromBytes(expected);
  EXPECT_EQ(loaded, d);
}

TEST(DeclarationTest, RoundTripKeepsEveryField) {
  mTDeclaration d = NewReturn();
  d.SetIncomeFlags(kIncomeInCountry | kIncomeForeign | kIncomeBusiness | kIncomeInvestTov);
  d.InspectionNumber = "0400";
  d.ActualPrepayment = Money::Kopecks(101);
  d.NachPrepayment = Money::Kopecks(202);
  d.ReservedSum = Money::Kopecks(303);
  d.SupposeIncome = Money::Roubles(500000);
  d.IsFH = 1;
  d.BeginningFH = *Date::FromYMD(2010, 1, 1);
  d.FHSum = Money::Roubles(7);
  d.CorIncome = Money::Roubles(8);
  d.CorExpense = -Money::Roubles(9);
  d.Nalogs.push_back({"Уведомление 1", "от 01.12.2014", Money::Kopecks(150025)});
  d.Nalogs.push_back({"", "", Money::Roubles(-1)});
  std::string bytes = d.SaveToBytes();
  mTDeclaration loaded;
  loaded.LoadFromBytes(bytes);
  EXPECT_EQ(loaded, d);
  EXPECT_EQ(loaded.SaveToBytes(), bytes);
  EXPECT_NE(bytes.find("0012@NalogSub000"), std::string::npos);
  EXPECT_NE(bytes.find("0012@NalogSub001"), std::string::npos);
}

TEST(DeclarationTest, WithoutIncomeNoDeductionOrIncomeStreams) {
  mTDeclaration d;
  std::string bytes = d.SaveToBytes();
  EXPECT_EQ(bytes.find("@DeclInquiry"), std::string::npos);
  EXPECT_EQ(bytes.find("@DeclBusiness"), std::string::npos);
  mTDeclaration loaded;
  loaded.LoadFromBytes(bytes);
  EXPECT_EQ(loaded, d);
}

TEST(DeclarationTest, IncomeFlags) {
  mTDeclaration d = NewReturn();
  d.ForeignerFixedPayments = Money::Roubles(100);
  d.FarmMonths = 3;
  d.SetIncomeFlags(kIncomeInCountry | kIncomeBusiness);
  d.BusinessIncomes.emplace_back();
  d.Incomes13.emplace_back();
  d.Dividends.emplace_back();
  // Turning a kind off discards its records at once.
  d.SetIncomeFlags(kIncomeInCountry);
  EXPECT_TRUE(d.BusinessIncomes.empty());
  EXPECT_EQ(d.Incomes13.size(), 1u);
  EXPECT_EQ(d.ForeignerFixedPayments, Money::Roubles(100));
  d.SetIncomeFlags(0);
  EXPECT_TRUE(d.Incomes13.empty());
  EXPECT_TRUE(d.Dividends.empty());
  EXPECT_EQ(d.ForeignerFixedPayments, Money());
  EXPECT_EQ(d.FarmMonths, 0);
  d.SetIncomeFlags(kIncomeInCountry | kIncomeReserved);
  EXPECT_EQ(d.IncomeFlags, kIncomeInCountry | kIncomeReserved);
  EXPECT_TRUE(d.Incomes13.empty());
}

TEST(DeclarationTest, AppendixCounts) {
  mTDeclaration d;
  d.AutoCalculateApp = 1;
  d.SetForeignDocCount(3);
  d.SetForeignDocCount(5);
  EXPECT_EQ(d.AppendixCount, 5);
  d.SetAppendixCount(1);
  EXPECT_EQ(d.AppendixCount, 5);
  d.AutoCalculateApp = 0;
  d.SetForeignDocCount(1);
  EXPECT_EQ(d.AppendixCount, 5);
  EXPECT_EQ(d.ForeignDocCount, 1);
  d.SetAppendixCount(2);
  EXPECT_EQ(d.AppendixCount, 2);
}

TEST(DeclarationTest, EarlierYearGivesOnlyTheTaxpayer) {
  mTDeclaration d = NewReturn();
  d.InspectionNumber = "7701";
  std::string bytes = d.SaveToBytes();
  bytes.replace(4, 20, "            Reda2013");
  mTDeclaration loaded;
  loaded.LoadFromBytes(bytes);
  EXPECT_EQ(loaded, mTDeclaration());
  EXPECT_EQ(loaded.IncomeFlags, 0);
  EXPECT_EQ(loaded.AutoCalculateApp, 0);
}

std::string LoadMessage(const std::string& bytes) {
  try {
    mTDeclaration loaded;
    loaded.LoadFromBytes(bytes);
  } catch (const std::exception& error) {
    return LoadErrorMessage(error);
  }
  return "loaded";
}

TEST(DeclarationTest, DamagedFilesAreRefused) {
  const std::string good = NewReturn().SaveToBytes();
  const std::string damaged = "Неправильный формат файла декларации, возможно он поврежден.";
  struct Case {
    std::string bytes;
    std::string message;
  } cases[] = {
      {"XLSG" + good.substr(4), damaged},
      {good.substr(0, 59), damaged},
      {good.substr(0, good.size() - 1), damaged},
      {good.substr(0, 24) + "a1" + good.substr(26), damaged},
      {kHeader + "0008@Declnfo", "Попытка открытия несуществующего потока"},
      // A count promising more records than the file holds.
      {good.substr(0, good.size() - 5) + "000565535", damaged},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadMessage(c.bytes), c.message);

  std::string badNumber = good;
  const size_t signDate = 60 + 13 + 4 + 4 + 5 + 5;  // after two strings, a byte and an integer
  ASSERT_EQ(badNumber.substr(signDate, 4), "0005");
  badNumber[signDate + 6] = 'x';
  EXPECT_EQ(LoadMessage(badNumber), damaged);
}

TEST(DeclarationTest, LoadErrorsKeepTheReturnUntouched) {
  mTDeclaration d = NewReturn();
  d.InspectionNumber = "1234";
  mTDeclaration copy = d;
  EXPECT_THROW(d.LoadFromBytes(std::string("DLSG")), mEBadStorage);
  EXPECT_EQ(d, copy);
}

TEST(DeclarationFileTest, OpeningAMissingFileCreatesNothing) {
  test::TempDir dir;
  mTDeclaration d;
  try {
    d.LoadFromFile(dir.File("absent.kv4"));
    FAIL();
  } catch (const mEBadStorage& error) {
    EXPECT_EQ(std::string(error.what()), "Ошибка чтения файла: " + dir.File("absent.kv4"));
    EXPECT_EQ(error.ContextCode, 390);
  }
  EXPECT_EQ(test::ListFolder(dir.Path()), "");

  test::WriteFile(dir.File("empty.kv4"), "");
  try {
    d.LoadFromFile(dir.File("empty.kv4"));
    FAIL();
  } catch (const mEMemoryAllocate& error) {
    EXPECT_STREQ(error.what(), "Создаваемый фаил отображения не может быть нулевой длины.");
  }
}

// The damaged files of the command-line tests (tests/fixtures/damaged/make_damaged.py) must fail
// at their damage, not at some stream a layout change has since added after it.
TEST(DeclarationFileTest, DamagedFixturesFailAtTheirDamage) {
  struct Case {
    const char* fixture;
    int errorCode;    // -1: a number that does not parse, outside the mEPrivBase family
    int contextCode;  // the record being loaded
  } cases[] = {
      {"bad_magic.kv4", 68, 391},    {"empty.kv4", 25, 0},
      {"short_header.kv4", 68, 391}, {"truncated.kv4", 300, 371},
      {"huge_count.kv4", 300, 0},    {"no_declinfo.kv4", 210, 0},
      {"bad_number.kv4", -1, 0},     {"lowered_count.kv4", 301, 372},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    mTDeclaration d;
    try {
      d.LoadFromFile(test::FixturePath(std::string("damaged/") + c.fixture));
      ADD_FAILURE() << "loaded";
    } catch (const mEPrivBase& error) {
      EXPECT_EQ(error.ErrorCode, c.errorCode) << error.what();
      EXPECT_EQ(error.ContextCode, c.contextCode);
    } catch (const EConvertError&) {
      EXPECT_EQ(c.errorCode, -1);
    }
  }
  // Only the damage keeps the files from loading: the good return they were made from loads.
  std::string repaired = test::ReadFile(test::FixturePath("damaged/bad_magic.kv4"));
  repaired[3] = 'G';
  mTDeclaration good;
  good.LoadFromBytes(repaired);
  EXPECT_EQ(good.SignDate.ToText(), "18.12.2014");
  EXPECT_EQ(good.IncomeFlags, kIncomeInCountry);
}

TEST(DeclarationFileTest, SaveAndLoadThroughTheDisk) {
  test::TempDir dir;
  mTDeclaration d = NewReturn();
  d.InspectionNumber = "7701";
  d.SaveToFile(dir.File("a.kv4"));
  d.InspectionNumber = "7702";
  d.SaveToFile(dir.File("a.kv4"));  // replaces the file
  mTDeclaration loaded;
  loaded.LoadFromFile(dir.File("a.kv4"));
  EXPECT_EQ(loaded, d);
  EXPECT_EQ(test::ListFolder(dir.Path()), "a.kv4\n");
}

TEST(DeclarationFileTest, FailedSaveKeepsThePreviousFile) {
  test::TempDir dir;
  const std::string path = dir.File("a.kv4");
  mTDeclaration d = NewReturn();
  d.SaveToFile(path);
  const std::string before = test::ReadFile(path);
  d.InspectionNumber = "9999";
  d.Nalogs.resize(200);

  // The file size limit makes the write fail even for root.
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  bool failed = false;
  try {
    d.SaveToFile(path);
  } catch (const mEBadStorage& error) {
    failed = true;
    // A write error names the file and the system's reason, not a read error.
    EXPECT_EQ(std::string(error.what()),
              "Ошибка записи файла: " + path + " — файл превышает допустимый размер.");
    EXPECT_EQ(error.ContextCode, 389);
  }
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(failed);
  EXPECT_EQ(test::ReadFile(path), before);
  EXPECT_EQ(test::ListFolder(dir.Path()), "a.kv4\n");  // no temporary file left behind

  // A folder that does not exist.
  try {
    d.SaveToFile(dir.File("no/such/folder.kv4"));
    ADD_FAILURE() << "saved";
  } catch (const mEBadStorage& error) {
    EXPECT_EQ(std::string(error.what()), "Ошибка записи файла: " + dir.File("no/such/folder.kv4") +
                                             " — нет такого файла или папки.");
  }
  // A character the file's code page cannot hold: nothing is written.
  d.InspectionNumber = "漢";
  EXPECT_THROW(d.SaveToFile(path), mEWriteStorage);
  EXPECT_EQ(test::ReadFile(path), before);
}

TEST(DeclarationFileTest, ReadOnlyFolderKeepsThePreviousFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  test::TempDir dir;
  const std::string path = dir.File("a.kv4");
  mTDeclaration d = NewReturn();
  d.SaveToFile(path);
  const std::string before = test::ReadFile(path);
  chmod(dir.Path().c_str(), 0555);
  d.InspectionNumber = "1111";
  EXPECT_THROW(d.SaveToFile(path), mEBadStorage);
  chmod(dir.Path().c_str(), 0755);
  EXPECT_EQ(test::ReadFile(path), before);
}

TEST(DeclarationJsonTest, DumpLoadDump) {
  mTDeclaration d = NewReturn();
  d.SignDate = *Date::FromYMD(2015, 3, 1);
  d.Nalogs.push_back({"А", "Б", Money::Kopecks(12345)});
  std::string json = DeclarationToJsonText(d);
  EXPECT_NE(json.find("\"IncomeFlags\": 1,"), std::string::npos);
  EXPECT_NE(json.find("\"AutoCalculateApp\": 1,"), std::string::npos);
  EXPECT_NE(json.find("\"SignDate\": \"01.03.2015\""), std::string::npos);
  EXPECT_NE(json.find("\"NalogSum\": \"123.45\""), std::string::npos);
  EXPECT_EQ(DeclarationToJsonText(DeclarationFromJsonText(json)), json);
}

TEST(DeclarationJsonTest, ErrorsNameTheKey) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"Unknown": 1})", "Неизвестное поле «Unknown»"},
      {R"({"IncomeFlags": "1"})", "Поле «IncomeFlags»: ожидается целое число"},
      {R"({"IncomeFlags": 256})", "Поле «IncomeFlags»: ожидается число в допустимых пределах"},
      {R"({"CorrectionNumber": -1})",
       "Поле «CorrectionNumber»: ожидается неотрицательное целое число"},
      {R"({"CorrectionNumber": 999})", nullptr},
      {R"({"SupposeIncome": 5})",
       "Поле «SupposeIncome»: ожидается сумма строкой, например \"1234.5\""},
      {R"({"SignDate": "31.02.2014"})", "Поле «SignDate»: ожидается дата строкой \"дд.мм.гггг\""},
      {R"({"Nalogs": [{"NalogSum": "1", "X": 0}]})", "Неизвестное поле «Nalogs[0].X»"},
      {R"({"Nalogs": {}})", "Поле «Nalogs»: ожидается массив"},
  };
  for (const Case& c : cases) {
    if (!c.message) {
      EXPECT_NO_THROW(DeclarationFromJsonText(c.json));
      continue;
    }
    try {
      DeclarationFromJsonText(c.json);
      FAIL() << c.json;
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  EXPECT_THROW(DeclarationFromJsonText("{"), std::exception);
}

TEST(DeclarationJsonTest, MissingKeysKeepInitialValues) {
  mTDeclaration d = DeclarationFromJsonText(R"({"InspectionNumber": "7701"})");
  mTDeclaration expected;
  expected.InspectionNumber = "7701";
  EXPECT_EQ(d, expected);
}

}  // namespace
}  // namespace kvor
