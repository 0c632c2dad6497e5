#include "core/export/export_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "core/common/json_fields.h"
#include "core/export/export_return.h"
#include "core/model/json_io.h"
#include "support/test_support.h"

namespace kvor::exporttest {

namespace {

// Gives every amount of a record, and of the records and lists it holds, the same positive value
// (whole roubles, as taxes are).
template <class T>
void FillAmounts(T& value) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, Money>) {
    value = Money::Roubles(12345);
  } else if constexpr (HasFields<T>) {
    T::VisitFields(value, [](const char*, auto& field) { FillAmounts(field); });
  } else if constexpr (IsStdArray<T>::value || IsVector<T>::value) {
    for (auto& item : value) FillAmounts(item);
  }
}

}  // namespace

// A summary in which every amount is positive, so that every element whose condition is an
// amount is written, over the full return: the body holds every element the file can hold but
// for the other branch of a choice (ИстФЛИн or ИстЮЛ, and so on).
std::string EveryElementDocument() {
  mTDeclaration d = FixtureReturn("model/full_return.kv4");
  kTSvodSum sum;
  sum.Run(d);  // the income-type codes and counted costs of the model
  d.ConstructionDeduct.Objects[0].ShareMark = 1;
  sum.List1.Rate = "13";
  sum.List2.Rate = "30";
  sum.List3.Rate = "35";
  sum.List4.Rate = "09";
  sum.List5.Rate = "15";
  sum.List6.Lines = {{kKbkBusiness, "45383000", kToPay, Money()},
                     {kKbkAgentRefund, "46701000", kToRefund, Money()},
                     {kKbkOther, "45383000", kNothingDue, Money()}};
  for (kTSvodSumPrilB& sheet : sum.PrilB) {
    DohodCur line;
    line.CountryCode = "840";
    line.SourseIncomeName = "Apple Inc.";
    line.CurrencyCode = "840";
    line.IncomeDate = *Date::FromYMD(2014, 8, 14);
    line.TaxDate = *Date::FromYMD(2014, 8, 15);
    line.IncomeRateText = "36.1";
    line.TaxRateText = "36.2";
    line.IncomeCurrencyText = "47.00";
    line.TaxCurrencyText = "4.70";
    sheet.Lines = {line};
  }
  mbTPens contract;
  contract.PensKind = 1;
  contract.SourseIncomeName = "НПФ";
  contract.SourseINN = "7707049388";
  contract.SourseKPP = "770701001";
  contract.ContractNumber = "12";
  contract.ContractDate = *Date::FromYMD(2013, 9, 1);
  sum.PrilE3.NpfContracts = {contract};
  contract.PensKind = 2;
  sum.PrilE3.FundedContracts = {contract};
  FillAmounts(sum);
  return BuildExchangeDocument(d, sum, "NO_NDFL3_7705_7705_500100732259_20150320_GUID",
                               *Date::FromYMD(2015, 3, 20));
}

mTDeclaration FixtureReturn(const std::string& relative) {
  std::string path = test::FixturePath(relative);
  mTDeclaration d;
  if (relative.ends_with(".json"))
    d = DeclarationFromJsonText(test::ReadFile(path));
  else
    d.LoadFromFile(path);
  return d;
}

mTDeclaration ReturnFromJson(const std::string& json) {
  return DeclarationFromJsonText(json);
}

std::string DocumentText(mTDeclaration& d) {
  ExportResult result = ExportReturn(std::string(), d, ExportMode::kPrint);
  EXPECT_FALSE(result.Failed()) << result.Reason;
  EXPECT_TRUE(result.Messages.empty());
  return result.Result;
}

pugi::xml_document Parse(const std::string& utf8) {
  pugi::xml_document document;
  pugi::xml_parse_result parsed =
      document.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
  EXPECT_TRUE(parsed) << parsed.description();
  return document;
}

std::string Select(const pugi::xml_document& document, const std::string& xpath) {
  std::string text;
  for (const pugi::xpath_node& match : document.select_nodes(xpath.c_str())) {
    if (match.attribute()) {
      text += std::string(match.attribute().name()) + "=" + match.attribute().value() + "\n";
      continue;
    }
    std::ostringstream element;
    match.node().print(element, "", pugi::format_raw);
    text += element.str() + "\n";
  }
  return text;
}

std::string ExportedPart(mTDeclaration& d, const std::string& xpath) {
  return Select(Parse(DocumentText(d)), xpath);
}

CommandOutput RunCommand(const std::string& command) {
  test::TempDir dir;
  std::string full =
      command + " >" + ShellQuoted(dir.File("out")) + " 2>" + ShellQuoted(dir.File("err"));
  CommandOutput output;
  int status = std::system(full.c_str());
  output.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  output.Out = test::ReadFile(dir.File("out"));
  output.Err = test::ReadFile(dir.File("err"));
  return output;
}

std::string ShellQuoted(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

}  // namespace kvor::exporttest
