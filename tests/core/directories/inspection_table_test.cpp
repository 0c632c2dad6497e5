#include "core/directories/inspection_table.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kvor {
namespace {

TEST(InspectionTableTest, TakesTheOfficesAsTheSounImportDoes) {
  auto directory = InspectionsFromCodeTable(
      "code;name\r\n"
      "0100;Управление по Республике Адыгея\r\n"
      "0101;Межрайонная инспекция №2 по Республике Адыгея\r\n"
      "0400;Управление по Республике Алтай\r\n"
      "9901;Инспекция по городу и космодрому \"Байконур\"; а после точки с запятой — имя\r\n"
      "\r\n");
  ASSERT_TRUE(directory.Ok()) << directory.Error;
  EXPECT_EQ(directory.Value->Version, "00");
  EXPECT_EQ(
      directory.Value->Inspections,
      (std::vector<CodeName>{
          {"0101", "Межрайонная инспекция №2 по Республике Адыгея"},
          {"0400", "Управление по Республике Алтай"},
          {"9901", "Инспекция по городу и космодрому \"Байконур\"; а после точки с запятой — имя"},
      }));
}

TEST(InspectionTableTest, RefusesWhatItCannotTakeNamingTheLine) {
  struct Case {
    std::string table;
    std::string error;
  } cases[] = {
      {"0101;Инспекция\n", "строка 1: первая строка должна быть «code;name»"},
      {"code;name\n0101 Инспекция\n", "строка 2: нет точки с запятой между кодом и наименованием"},
      {"code;name\n101;Инспекция\n", "строка 2: код «101» не из четырёх цифр"},
      {"code;name\n01a1;Инспекция\n", "строка 2: код «01a1» не из четырёх цифр"},
      {"code;name\n0101; \n", "строка 2: нет наименования"},
      {"code;name\n0101;Первая\n0102;Вторая\n0101;Снова первая\n",
       "строка 4: код «0101» уже был в строке 2"},
      {"code;name\n0101;Инспекция ☺\n",
       "строка 2: в наименовании знак, которого нет в кодировке Windows-1251"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InspectionsFromCodeTable(c.table).Error,
              "Таблица инспекций не прочитана: " + c.error + ".");
  // Only directorates, or nothing at all: no directory to build.
  for (const char* empty : {"code;name\n7700;Управление по г.Москве\n", "code;name\n", ""})
    EXPECT_EQ(InspectionsFromCodeTable(empty).Error,
              "Таблица инспекций не прочитана: в ней нет ни одной инспекции.");
}

TEST(InspectionTableTest, ImportWritesTheDirectoryOrNothing) {
  test::TempDir dir;
  test::WriteFile(dir.File("list.csv"), "code;name\n7701;Инспекция №1 по г.Москве\n");
  InspectionTableImportResult result = ImportInspectionTable(
      dir.File("list.csv"), dir.File("InspectionNumbers.xml"), *Date::FromYMD(2024, 1, 6));
  ASSERT_TRUE(result.Ok) << result.Error;
  EXPECT_EQ(result.Imported, 1u);
  EXPECT_EQ(test::ReadFile(dir.File("InspectionNumbers.xml")),
            test::Cp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                         "<Inspections Version=\"00\" Date=\"06.01.2024\">\r\n"
                         "\t<Inspection Code=\"7701\">Инспекция №1 по г.Москве</Inspection>\r\n"
                         "</Inspections>\r\n"));

  const std::string before = test::ReadFile(dir.File("InspectionNumbers.xml"));
  test::WriteFile(dir.File("list.csv"), "code;name\n7700;Управление\n");
  result = ImportInspectionTable(dir.File("list.csv"), dir.File("InspectionNumbers.xml"),
                                 *Date::FromYMD(2024, 1, 7));
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, "Таблица инспекций не прочитана: в ней нет ни одной инспекции.");
  EXPECT_EQ(test::ReadFile(dir.File("InspectionNumbers.xml")), before);
  EXPECT_EQ(test::ListFolder(dir.Path()), "InspectionNumbers.xml\nlist.csv\n");
}

}  // namespace
}  // namespace kvor
