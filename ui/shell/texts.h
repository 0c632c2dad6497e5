#pragma once

#include <QString>
#include <string>

#include "core/export/export_return.h"

// The texts the main window shows.
namespace kvor::ui::texts {

inline const QString kAppTitle = QStringLiteral("Квор 2014");
inline const QString kTitleSuffix = QStringLiteral(" - Квор 2014");
inline const QString kUntitled = QStringLiteral("Без имени");

inline const QString kSaveQuestion = QStringLiteral("Вы хотите сохранить декларацию?");
// Asked before a save under a name that only the extension change produced would replace
// another file; %1 is the file's name.
inline const QString kReplaceQuestion = QStringLiteral("Файл \"%1\" уже существует. Заменить его?");
// The offer of an unsaved return that a window ended without closing left behind; %1 is the
// date and time of its copy.
inline const QString kRecoveryQuestion =
    QStringLiteral("Восстановить несохраненную декларацию от %1?");
// A copy that cannot be read back: the damaged-return message follows on a line of its own.
inline const QString kRecoveryFailed =
    QStringLiteral("Несохраненную декларацию восстановить не удалось:");
inline const QString kRecoveryFailedFrom =
    QStringLiteral("Несохраненную декларацию от %1 восстановить не удалось:");
inline const QString kCheckPassed = QStringLiteral("Проверка декларации завершена успешно");
inline const QString kExportFailed =
    QStringLiteral("Файл не сформирован, свяжитесь с разработчиками.");
inline const QString kExportWritten = QStringLiteral("Сформирован файл ");
inline const QString kExportNotWritten = QString::fromUtf8(kExportNotSavedMessage);
inline const QString kNoPrintModule = QStringLiteral(
    "Не найден модуль печати. Войдите в рабочий каталог программы \"Квор 2014\" и запустите "
    "файл \"Острел(3.0.32).msi\"");
inline const QString kTaxAuthorityParameter =
    QStringLiteral("Наименование налогового органа-получателя");
inline const QString kNoHelp = QStringLiteral("Не найден файл справки Zedo2014.chm");
// Shown when the inspection directory beside the program cannot be read; the program then ends.
inline const QString kInspectionsUnreadable = QStringLiteral(
    "Поменяйте язык и региональные стандарты ОС на русские. Или обратитесь на горячую линию "
    "программы: ");
inline const QString kSupportEmail = QStringLiteral("support@kvor2014.example");

// Said when a file of an earlier year is opened; %1 the year.
inline const QString kEarlierYearTaken = QStringLiteral(
    "Из декларации за %1 год взяты сведения о декларанте; остальные данные "
    "прошлого года не переносятся");
inline const QString kEarlierUnknownYearTaken = QStringLiteral(
    "Из декларации прошлых лет взяты сведения о декларанте; остальные её данные "
    "не переносятся");

// The titles of the file choosers.
inline const QString kOpenTitle = QStringLiteral("Открыть декларацию");
inline const QString kSaveAsTitle = QStringLiteral("Сохранить декларацию как");
inline const QString kExportFolderTitle = QStringLiteral("Выберите папку для файла xml");
inline const QString kOkvedTableTitle = QStringLiteral("Выберите таблицу ОКВЭД2");
inline const QString kRateFilesTitle = QStringLiteral("Выберите файлы курсов валют Банка России");
inline const QString kSounFileTitle = QStringLiteral("Выберите файл soun1.dbf");
inline const QString kStatementFileTitle = QStringLiteral("Выберите выписку брокера");
inline const QString kExplanationPdfTitle = QStringLiteral("Сохранить пояснение в PDF");
inline const QString kExplanationHtmlTitle = QStringLiteral("Сохранить пояснение в HTML");

inline const QString kOpenFilters = QStringLiteral(
    "Квор 2014 (*.kv4);;Квор 2013 (*.kv3);;Квор 2012 (*.kv2);;Квор 2011 (*.kv1);;"
    "Квор 2010 (*.kv0);;Квор 2009 (*.kv9);;Квор 2008 (*.kv8);;Квор 2007 (*.kv7);;"
    "Квор 2006 (*.kv6);;Квор 2005 (*.kv5);;Квор 200* (*.kvl)");
inline const QString kSaveFilters = QStringLiteral("Квор 2014 *.kv4 (*.kv4)");
inline const QString kReturnSuffix = QStringLiteral("kv4");

// The import of the activity directory from the statistics authority's ОКВЭД2 table.
inline const QString kOkvedTableFilters = QStringLiteral("Таблица ОКВЭД2 (*.csv)");
inline const QString kOkvedImportFailed = QStringLiteral("Не удалось обновить справочник ОКВЭД.");
// %1 the number of activities, %2 the file written.
inline const QString kOkvedImported = QStringLiteral(
    "Справочник ОКВЭД обновлён: видов деятельности %1.\nСправочник записан в файл %2 и уже "
    "действует.");

// The import of the Central Bank's exchange-rate files into the currency directory.
inline const QString kRateFileFilters =
    QStringLiteral("Курсы валют Банка России (*.xml);;Все файлы (*)");
inline const QString kRatesImportFailed = QStringLiteral("Не удалось загрузить курсы валют.");
// %1 the rates added, %2 the rates the directory had already, %3 the file written.
inline const QString kRatesImported = QStringLiteral(
    "Добавлено курсов: %1; уже были в справочнике: %2.\nСправочник курсов валют записан в файл "
    "%3 и уже действует.");

// The import of a broker's statement into the foreign-income section.
inline const QString kStatementFileFilters =
    QStringLiteral("Выписки брокеров (*.csv *.txt);;Все файлы (*)");

}  // namespace kvor::ui::texts

namespace kvor::ui {

// A message of the core as a box shows it: the core breaks lines with a carriage return.
inline QString MessageText(const std::string& message) {
  return QString::fromStdString(message).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace kvor::ui
