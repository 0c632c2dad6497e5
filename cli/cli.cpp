#include "cli/cli.h"

#include <ostream>

namespace kvor::cli {

namespace {

using Handler = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

struct Command {
  const char* name;
  const char* usage;
  size_t argumentCount;
  Handler run;
  // The last argument may be repeated.
  bool repeatsLast = false;
  // An option the command takes anywhere among its arguments.
  const char* option = nullptr;
  // The command reads its arguments and options itself.
  bool ownOptions = false;
};

const Command kCommands[] = {
    {"new", "new ФАЙЛ — создать новую декларацию", 1, CommandNew},
    {"dump", "dump ФАЙЛ — вывести декларацию в формате JSON", 1, CommandDump},
    {"load", "load JSON ФАЙЛ — сохранить декларацию, описанную в JSON", 2, CommandLoad},
    {"compute", "compute ФАЙЛ — вывести расчёт декларации в формате JSON", 1, CommandCompute},
    {"directories",
     "directories — показать справочники, которые читает программа: файл и число строк каждого "
     "или «не загружен» с причиной; какие курсы валют есть",
     0, CommandDirectories},
    {"import-rates",
     "import-rates СПРАВОЧНИК ФАЙЛ… — добавить в справочник валют курсы из файлов Банка России", 2,
     CommandImportRates, true},
    {"import-okved", "import-okved CSV СПРАВОЧНИК — построить справочник ОКВЭД из таблицы ОКВЭД2",
     2, CommandImportOkved},
    {"import-soun", "import-soun DBF СПРАВОЧНИК — построить справочник инспекций из soun1.dbf", 2,
     CommandImportSoun},
    {"import-inspections",
     "import-inspections CSV СПРАВОЧНИК — построить справочник инспекций из таблицы "
     "«код;наименование»",
     2, CommandImportInspections},
    {"export",
     "export ФАЙЛ КАТАЛОГ|- [--no-check] — проверить декларацию и сформировать файл обмена (xml) в "
     "каталоге или вывести его; декларация с ошибками выгружается только с --no-check",
     2, CommandExport, false, kNoCheckOption},
    {"check", "check ФАЙЛ — проверить декларацию и вывести все найденные ошибки", 1, CommandCheck},
    {"print", "print ФАЙЛ PDF — напечатать проверенную декларацию в файл PDF", 2, CommandPrint},
    {"import-statement",
     "import-statement ФАЙЛ ВЫПИСКА [--format csv|ib] [--dry-run] [--json] [--skip-bad] "
     "[--duplicates] — добавить в доходы за пределами РФ выплаты из выписки брокера, показав их "
     "таблицей; декларация записывается, только когда все строки выписки верны или указан "
     "--skip-bad, выплаты, которые в ней уже есть, — только с --duplicates",
     2, CommandImportStatement, false, nullptr, true},
};

void PrintUsage(std::ostream& err) {
  err << "Использование: kvor КОМАНДА АРГУМЕНТЫ\nКоманды:\n";
  for (const Command& command : kCommands) err << "  " << command.usage << "\n";
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    PrintUsage(err);
    return kExitError;
  }
  for (const Command& command : kCommands) {
    if (args[0] != command.name) continue;
    std::vector<std::string> rest(args.begin() + 1, args.end());
    std::vector<std::string> counted = rest;
    if (command.option) TakeOption(counted, command.option);
    if (command.ownOptions) return command.run(rest, out, err);
    bool countFits = command.repeatsLast ? counted.size() >= command.argumentCount
                                         : counted.size() == command.argumentCount;
    if (!countFits) {
      err << "Использование: kvor " << command.usage << "\n";
      return kExitError;
    }
    return command.run(rest, out, err);
  }
  err << "Неизвестная команда: " << args[0] << "\n";
  PrintUsage(err);
  return kExitError;
}

}  // namespace kvor::cli
