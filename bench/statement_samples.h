#pragma once

// The statements the benchmarks of the statement import preview.

#include <string>
#include <vector>

#include "core/common/date.h"
#include "core/directories/currency_rates.h"

namespace kvor::bench {

// An activity statement of Interactive Brokers with `payments` dividends, each with its tax
// withheld: 500 securities paying on 20 days of 2014.
inline std::string IbStatement(int payments) {
  const Date first = *Date::FromYMD(2014, 1, 1);
  std::string dividends =
      "Statement,Header,Field Name,Field Value\nStatement,Data,BrokerName,Interactive Brokers\n"
      "Dividends,Header,Currency,Date,Description,Amount\n";
  std::string taxes = "Withholding Tax,Header,Currency,Date,Description,Amount,Code\n";
  for (int i = 0; i < payments; ++i) {
    const int security = i % 500;
    std::string digits = std::to_string(1000000000 + security).substr(1);
    const std::string name = "S" + std::to_string(security) + "(US" + digits + "1)";
    const Date day{first.Days + (i / 500) * 18 % 365};
    std::string date = day.ToText('-');
    date = date.substr(6, 4) + "-" + date.substr(3, 2) + "-" + date.substr(0, 2);
    const std::string amount = std::to_string(10 + i % 990) + "." + std::to_string(10 + i % 90);
    dividends += "Dividends,Data,USD," + date + "," + name +
                 " Cash Dividend USD 0.10 per Share (Ordinary Dividend)," + amount + "\n";
    taxes += "Withholding Tax,Data,USD," + date + "," + name +
             " Cash Dividend USD 0.10 per Share - US Tax,-1.00,\n";
  }
  return dividends + "Dividends,Data,Total,,,0\n" + taxes;
}

// The dollar's rate for every day of 2014.
inline CurrencyDirectory DollarRates2014() {
  CurrencyDirectory directory;
  std::vector<NewRate> rates;
  const Date first = *Date::FromYMD(2014, 1, 1);
  for (int day = 0; day < 365; ++day)
    rates.push_back({"840", "Доллар США", Date{first.Days + day},
                     "3" + std::to_string(2 + day % 8) + ".6587", "1"});
  MergeRates(directory, rates);
  return directory;
}

}  // namespace kvor::bench
