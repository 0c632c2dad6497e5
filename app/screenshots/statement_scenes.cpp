// The scene of the broker-statement import: the preview of an Interactive Brokers activity
// statement with good rows, a withholding left without its dividend, a line the reader does not
// understand and a payment without a rate of its date, into whose row the rate is being typed.
#include <QAbstractItemView>
#include <QDialog>
#include <QFile>
#include <QTableView>
#include <QTimer>

#include "app/screenshots/shots.h"
#include "core/directories/currency_rates.h"
#include "core/model/declaration.h"
#include "core/statement/statement_import.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/import_statement.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui/shell/user_dialogs.h"

namespace {

kvor::Date Day(int month, int day) {
  return *kvor::Date::FromYMD(2014, month, day);
}

// The Bank of Russia's rates of the statement's dates, added to the user's copy of the directory
// as the rate import adds them.
bool AddRates(kvor::ui::TFormMain& window) {
  const QString name = QString::fromUtf8(kvor::kCurrencyFileName);
  kvor::DirectoryResult<kvor::CurrencyDirectory> directory =
      kvor::LoadCurrencyDirectory(kvor::ui::DirectoryFilePath(name).toStdString());
  if (!directory.Ok()) return false;
  kvor::MergeRates(*directory.Value, {{"840", "", Day(3, 13), "36.4865", "1"},
                                      {"840", "", Day(6, 12), "34.3227", "1"},
                                      {"840", "", Day(8, 14), "36.2222", "1"},
                                      {"978", "", Day(5, 15), "47.6173", "1"}});
  const std::string bytes = kvor::CurrencyDirectoryToXml(*directory.Value);
  QFile file(kvor::ui::ImportedDirectoryPath(name));
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  file.close();
  window.ReloadCurrencyRates();
  return window.CurrencyRates() != nullptr;
}

constexpr const char* kStatement =
    "Statement,Header,Field Name,Field Value\n"
    "Statement,Data,BrokerName,Interactive Brokers\n"
    "Financial Instrument Information,Header,Asset Category,Symbol,Description,Conid,Security ID,"
    "Multiplier,Type,Code\n"
    "Financial Instrument Information,Data,Stocks,ACME,ACME CORP,10000001,US0045671234,1,COMMON,\n"
    "Financial Instrument Information,Data,Stocks,INTC,INITECH NV,10000002,NL0000000018,1,COMMON,\n"
    "Financial Instrument Information,Data,Stocks,GLBX,GLOBEX PLC,10000003,GB0000000036,1,COMMON,\n"
    "Dividends,Header,Currency,Date,Description,Amount\n"
    "Dividends,Data,USD,2014-03-13,ACME(US0045671234) Cash Dividend USD 0.25 per Share (Ordinary "
    "Dividend),50\n"
    "Dividends,Data,EUR,2014-05-15,INTC(NL0000000018) Cash Dividend EUR 2.00 per Share (Ordinary "
    "Dividend),200\n"
    "Dividends,Data,USD,2014-06-12,ACME(US0045671234) Cash Dividend USD 0.25 per Share (Ordinary "
    "Dividend),50\n"
    "Dividends,Data,GBP,2014-09-10,GLBX(GB0000000036) Cash Dividend GBP 0.12 per Share (Ordinary "
    "Dividend),36\n"
    "Dividends,Data,USD,2014-08-14,ACME(US0045671234) Cash Dividend USD 0.25 per Share,n/a\n"
    "Dividends,Data,Total,,,386\n"
    "Withholding Tax,Header,Currency,Date,Description,Amount,Code\n"
    "Withholding Tax,Data,USD,2014-03-13,ACME(US0045671234) Cash Dividend USD 0.25 per Share - US "
    "Tax,-5,\n"
    "Withholding Tax,Data,EUR,2014-05-15,INTC(NL0000000018) Cash Dividend EUR 2.00 per Share - NL "
    "Tax,-30,\n"
    "Withholding Tax,Data,EUR,2014-05-15,INTC(NL0000000018) Cash Dividend EUR 2.00 per Share - NL "
    "Tax,30,\n"
    "Withholding Tax,Data,EUR,2014-05-15,INTC(NL0000000018) Cash Dividend EUR 2.00 per Share - NL "
    "Tax,-10,\n"
    "Withholding Tax,Data,USD,2014-06-12,ACME(US0045671234) Cash Dividend USD 0.25 per Share - US "
    "Tax,-5,\n"
    "Withholding Tax,Data,USD,2014-07-01,GLBX(GB0000000036) Cash Dividend USD 0.10 per Share - GB "
    "Tax,-3,\n";

bool StatementScenes(const QString& folder) {
  kvor::ui::TFormMain window;
  kvor::shots::ShowWindow(window);
  if (!AddRates(window)) return false;
  const kvor::StatementDirectories directories{window.CurrencyRates(), window.Countries()};
  const kvor::StatementReading reading =
      kvor::ReadStatement(kStatement, kvor::StatementFormat::kAuto);
  if (!reading.Ok()) return false;
  kvor::ui::TfmImportStatement preview(
      kvor::PreviewStatement(reading, directories, window.Declaration()), directories,
      window.Declaration(), std::make_shared<kvor::ui::TUserDialogs>(),
      QStringLiteral("/home/investor/U0000000_2014.csv"), &window);
  // The withholding without its dividend is the row the user is on: its reason shows in full.
  QTimer::singleShot(0, [&preview] {
    for (int row = 0; row < preview.Model()->rowCount(); ++row) {
      if (preview.Preview().Rows[static_cast<size_t>(row)].Problem ==
          kvor::ImportProblem::kUnmatchedWithholding)
        preview.lvPayments->selectRow(row);
    }
  });
  bool ok = kvor::shots::ShootModalOf([&preview] { preview.exec(); },
                                      folder + QStringLiteral("/statement-preview.png"));
  // The pound's rate of 10.09.2014 being typed into its row (scheduled before the picture).
  QTimer::singleShot(0, [&preview] {
    for (int row = 0; row < preview.Model()->rowCount(); ++row) {
      const QModelIndex rate = preview.Model()->index(row, kvor::ui::TImportPreviewModel::kRate);
      if (!(preview.Model()->flags(rate) & Qt::ItemIsEditable)) continue;
      preview.lvPayments->setCurrentIndex(rate);
      preview.lvPayments->edit(rate);
      if (auto* editor =
              preview.lvPayments->findChild<kvor::ui::TMaskedEdit*>(QStringLiteral("meTypedRate")))
        editor->setText(QStringLiteral("59,5639"));
    }
  });
  ok = kvor::shots::ShootModalOf([&preview] { preview.exec(); },
                                 folder + QStringLiteral("/statement-preview-rate.png")) &&
       ok;
  return ok;
}

[[maybe_unused]] const int kRegistered = kvor::shots::AddScene(41, StatementScenes);

}  // namespace
