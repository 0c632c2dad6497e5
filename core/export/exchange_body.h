#pragma once

// The body of a 3-NDFL exchange file: the children of НДФЛ3, in file order.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/common/date.h"
#include "core/common/money.h"
#include "core/computation/svod_sum.h"
#include "core/export/exchange_element.h"
#include "core/export/exchange_values.h"
#include "core/export/xml_names.h"
#include "core/model/declaration.h"

namespace kvor {

// The attributes of an address in Russia, from a record that keeps one (the taxpayer's home, a
// housing object); `region` is the region's code as the record keeps it.
template <class Address>
void WriteRussianAddress(ExchangeElement address, const Address& a, const std::string& region) {
  namespace n = xml_names;
  address.TextIfNotBlank(n::Индекс, a.PostIndex)
      .Text(n::КодРегион, PadLeft(region, 2))
      .TextIfNotBlank(n::Район, a.District)
      .TextIfNotBlank(n::Город, a.City)
      .TextIfNotBlank(n::НаселПункт, a.Locality)
      .TextIfNotBlank(n::Улица, a.Street)
      .TextIfNotBlank(n::Дом, a.House)
      .TextIfNotBlank(n::Корпус, a.Building)
      .TextIfNotBlank(n::Кварт, a.Flat);
}

// The payer lists of the return whose payers the file writes as income sources in the country.
enum class SourceList {
  kIncomes13,    // Incomes13: 13 % (a non-resident's 30 %)
  kDividends,    // Dividends
  kIncomes35,    // Incomes35
  kIncomes13NR,  // Incomes13NR: a non-resident's 13 %
  kInvestTovs,   // InvestTovs: investment partnerships
};

// One income source in the country as the file writes it (ДоходИстРФ).
struct SourceInCountry {
  SourceList List = SourceList::kIncomes13;
  size_t Index = 0;  // the payer's position in its list
  const mTSourseIncomeInfo* Source = nullptr;
  const char* Rate = "";
  Money Taxable;      // ДоходОбл, with kopecks
  Money TaxComputed;  // НалИсчисл, whole
};

// Every income source in the country the file writes, in file order.
std::vector<SourceInCountry> SourcesInCountry(const mTDeclaration& d, const kTSvodSum& sum);

// A payer without an organisation's ИНН (10 characters) and without КПП is written as a person
// (ИстФЛИн with its ИНН when not blank); any other as an organisation (ИстЮЛ with ИНН and КПП).
bool WrittenAsPerson(const mTSourseIncomeInfo& source);

// Whether the file carries the property deduction for new housing with its objects.
bool WritesNewHousing(const mTDeclaration& d);

// The dates of a housing object the file writes, in file order: the attribute and the date.
std::vector<std::pair<const char*, Date>> ObjectDates(const mTConstructionDeductObj& o);

// The object's share as the file writes it ("1/2"), when the computation marked the object as
// the one that fixes the limit through its share; empty otherwise. An object without a
// denominator is whole ownership, "1/1".
std::string ObjectShareText(const mTConstructionDeductObj& o);

// Sections 1 and 2, income from sources in the country and abroad, business income and partly
// exempt income.
void WriteIncomeSheets(ExchangeElement body, const mTDeclaration& d, const kTSvodSum& sum);
// Property, standard, social, pension-contribution and professional deductions.
void WriteDeductions(ExchangeElement body, const mTDeclaration& d, const kTSvodSum& sum);
// Operations with securities and derivatives, and investment partnerships.
void WriteSecurities(ExchangeElement body, const mTDeclaration& d, const kTSvodSum& sum);

}  // namespace kvor
