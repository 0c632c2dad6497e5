#include "ui/screens/frame_standart_deduct.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/model/declaration.h"
#include "ui/controls/masked_edit.h"
#include "ui/controls/up_down.h"
#include "ui/screens/screen_parts.h"
#include "ui/shell/form_main.h"

namespace kvor::ui {

namespace {

constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const QString& MonthCaption(size_t month) {
  static const QString captions[12] = {
      QStringLiteral("Январь"),  QStringLiteral("Февраль"), QStringLiteral("Март"),
      QStringLiteral("Апрель"),  QStringLiteral("Май"),     QStringLiteral("Июнь"),
      QStringLiteral("Июль"),    QStringLiteral("Август"),  QStringLiteral("Сентябрь"),
      QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"),  QStringLiteral("Декабрь")};
  return captions[month];
}

QByteArray NameOf(const char* prefix, const char* suffix, const char* rowSuffix = "") {
  return QByteArray(prefix) + suffix + rowSuffix;
}

constexpr ChildRow kRows[3] = {ChildRow::kChildren, ChildRow::kInvalid, ChildRow::kThird};

// The count a count field holds (empty text is 0).
int32_t Count(const TMaskedEdit* field) {
  return static_cast<int32_t>(FieldNumber(field));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The month-by-month dialogs.

TfmDif::TfmDif(const TMonths<int32_t>& positions, QWidget* parent)
    : TfmDif(QString(), {QStringLiteral("----"), QStringLiteral("104"), QStringLiteral("105")},
             positions, parent) {
  setObjectName(QStringLiteral("TfmDif"));
}

TfmDif::TfmDif(const QString& caption, const QStringList& items, const TMonths<int32_t>& positions,
               QWidget* parent)
    : TRecordDialog(QStringLiteral("Комбинация стандартных вычетов"), parent, "bnOk", "bnCancel") {
  if (!caption.isEmpty()) Body()->addWidget(Label("lbCaption", caption, this));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  for (size_t month = 0; month < 12; ++month) {
    const int column = static_cast<int>(month / 6) * 2;
    const int row = static_cast<int>(month % 6);
    auto* label = Label(NameOf("lb", kMonthNames[month]).constData(), MonthCaption(month), this);
    CB[month] = Named(new QComboBox(this), NameOf("CB", QByteArray::number(int(month) + 1)));
    CB[month]->addItems(items);
    const int position = positions[month];
    CB[month]->setCurrentIndex(position >= 0 && position < items.size() ? position : 0);
    label->setBuddy(CB[month]);
    grid->addWidget(label, row, column);
    grid->addWidget(CB[month], row, column + 1);
  }
  for (size_t month = 0; month + 1 < 12; ++month) setTabOrder(CB[month], CB[month + 1]);
  Body()->addLayout(grid);
}

TMonths<int32_t> TfmDif::Positions() const {
  TMonths<int32_t> positions{};
  for (size_t month = 0; month < 12; ++month) positions[month] = CB[month]->currentIndex();
  return positions;
}

TfmDif2::TfmDif2(const TMonths<int32_t>& positions, QWidget* parent)
    : TfmDif(QStringLiteral("В этом месяце был статус единственного родителя (опекуна)"),
             {QStringLiteral("да"), QStringLiteral("нет")}, positions, parent) {
  setObjectName(QStringLiteral("TfmDif2"));
  CB[0]->setItemText(0, QStringLiteral("да "));
}

// ---------------------------------------------------------------------------------------------
// The screen.

TfrFrameStandartDeduct::TfrFrameStandartDeduct(QWidget* owner, TFormMain& main)
    : TThinkingFrame(owner, main.DeclarationPointer()) {
  setObjectName(QStringLiteral("TfrFrameStandartDeduct"));
  CreateControls();
  Load();
}

void TfrFrameStandartDeduct::CreateControls() {
  gbStandartDeduct =
      Group("gbStandartDeduct",
            QStringLiteral("  Стандартные налоговые вычеты (коды 104-105,114-125)"), this);
  chbGrantingStanDeduct =
      Named(new QCheckBox(QStringLiteral("Предоставить стандартные вычеты"), gbStandartDeduct),
            "chbGrantingStanDeduct");
  connect(chbGrantingStanDeduct, &QCheckBox::clicked, this, [this] {
    EnableControls();
    NotifyChanged();
  });

  // The deduction on oneself and the kind of the children's deduction.
  pnlSimplyDeduct = Group("pnlSimplyDeduct", QStringLiteral("Вычеты на себя"), gbStandartDeduct);
  pnlSimplyDeduct->setToolTip(QStringLiteral("Вычеты на себя"));
  rb103 = Named(new QRadioButton(QStringLiteral("Нет ни 104, ни 105 вычета"), pnlSimplyDeduct),
                "rb103");
  rb104 =
      Named(new QRadioButton(QStringLiteral("Код 104 - 500 в месяц"), pnlSimplyDeduct), "rb104");
  rb105 =
      Named(new QRadioButton(QStringLiteral("Код 105 - 3000 в месяц"), pnlSimplyDeduct), "rb105");
  rbQ = Named(new QRadioButton(QStringLiteral("Код менялся"), pnlSimplyDeduct), "rbQ");
  auto* self = new QGridLayout(pnlSimplyDeduct);
  self->addWidget(rb103, 0, 0);
  self->addWidget(rb104, 1, 0);
  self->addWidget(rb105, 2, 0);
  self->addWidget(rbQ, 3, 0);

  pnlChildrensDeduct =
      Group("pnlChildrensDeduct", QStringLiteral("Вычеты на детей"), gbStandartDeduct);
  pnlChildrensDeduct->setToolTip(
      QStringLiteral("Вычеты на детей. Подробности смотрите в Справке к программе."));
  rbTowParents =
      Named(new QRadioButton(QStringLiteral("Вычет на ребенка (детей)"), pnlChildrensDeduct),
            "rbTowParents");
  rbOneParent = Named(new QRadioButton(QStringLiteral("Вычет на ребенка (детей) единственному "
                                                      "родителю"),
                                       pnlChildrensDeduct),
                      "rbOneParent");
  rbOneParent->setToolTip(QStringLiteral("или при отказе второго родителя от вычета"));
  rbQ2 = Named(new QRadioButton(QStringLiteral("Статус менялся"), pnlChildrensDeduct), "rbQ2");
  auto* children = new QVBoxLayout(pnlChildrensDeduct);
  children->addWidget(rbTowParents);
  children->addWidget(rbOneParent);
  children->addWidget(rbQ2);
  children->addStretch();

  auto* selfGroup = new QButtonGroup(this);
  for (QRadioButton* button : {rb103, rb104, rb105, rbQ}) {
    selfGroup->addButton(button);
    connect(button, &QRadioButton::clicked, this, [this] { NotifyChanged(); });
  }
  auto* childGroup = new QButtonGroup(this);
  for (QRadioButton* button : {rbTowParents, rbOneParent, rbQ2}) {
    childGroup->addButton(button);
    connect(button, &QRadioButton::clicked, this, [this] { NotifyChanged(); });
  }
  // A click on "Код менялся" (selected or already selected) asks for the months.
  connect(rbQ, &QRadioButton::clicked, this, &TfrFrameStandartDeduct::ChooseMonthCodes);
  connect(rbQ2, &QRadioButton::clicked, this, &TfrFrameStandartDeduct::ChooseMonthStatus);

  // The three rows of children: constant over the year with its count, or month by month.
  struct RowText {
    const char* suffix;
    QString caption;
    uint16_t countLength;
    int maxCount;
    QString rowCaption;
    QString monthHint;
  };
  const RowText rowTexts[3] = {
      {"", QStringLiteral("Количество детей в году не изменялось и составило"), 1, 2,
       QStringLiteral("Детей"), QStringLiteral("Количество детей в этом месяце")},
      {"2", QStringLiteral("Количество детей инвалидов в году не изменялось и составило"), 2, 99,
       QStringLiteral("Инвалидов"),
       QStringLiteral("Количество детей инвалидов I и II групп в этом месяце")},
      {"3", QStringLiteral("Количество детей, начиная с 3-го не изменялось и составило"), 2, 99,
       QStringLiteral("С 3-го"), QStringLiteral("Количество детей в этом месяце, считая с 3-го")},
  };
  auto* constRows = new QGridLayout;
  constRows->setHorizontalSpacing(4);
  auto* months = new QGridLayout;
  months->setHorizontalSpacing(4);
  // The month table in two blocks of six months, each headed by its months' names, so that it
  // fits the smallest window.
  auto gridRow = [](size_t month, size_t row) { return static_cast<int>(month / 6 * 4 + row); };
  auto gridColumn = [](size_t month) { return static_cast<int>(month % 6) + 1; };
  for (size_t month = 0; month < 12; ++month) {
    lbMonths[month] =
        Label(NameOf("lb", kMonthNames[month]).constData(), MonthCaption(month), gbStandartDeduct);
    months->addWidget(lbMonths[month], gridRow(month, 0), gridColumn(month), Qt::AlignCenter);
  }
  for (size_t r = 0; r < 3; ++r) {
    const RowText& text = rowTexts[r];
    TChildRowControls& row = Rows[r];
    row.Const = Named(new QCheckBox(text.caption, gbStandartDeduct),
                      NameOf("chbConstChildrens", text.suffix).constData());
    row.Count = Edit(NameOf("meChildrens", text.suffix).constData(), TMaskedEdit::edtDigital,
                     text.countLength, gbStandartDeduct);
    row.Count->setFixedWidth(DigitsWidth(row.Count, 2));
    row.Count->setText(QStringLiteral("0"));
    row.UpDown = Named(new TUpDown(row.Count, 0, text.maxCount, gbStandartDeduct),
                       NameOf("UpDChildrens", text.suffix).constData());
    for (size_t block = 0; block < 2; ++block)
      row.Labels[block] = Label(NameOf("lbRow", text.suffix, block == 0 ? "" : "b").constData(),
                                text.rowCaption, gbStandartDeduct);
    connect(row.Const, &QCheckBox::clicked, this, [this, r] {
      ConstClicked(r);
      NotifyChanged();
    });
    connect(row.Count, &TMaskedEdit::OnChange, this, [this, r] { CountChanged(r); });
    constRows->addWidget(row.Const, static_cast<int>(r), 0);
    constRows->addWidget(row.Count, static_cast<int>(r), 1);
    constRows->addWidget(row.UpDown, static_cast<int>(r), 2);
    if (r == 0)
      constRows->addWidget(
          Label("lbChildrens", QStringLiteral("ребенка (детей)"), gbStandartDeduct), 0, 3);
    for (size_t block = 0; block < 2; ++block)
      months->addWidget(row.Labels[block], gridRow(block * 6, r + 1), 0);
    for (size_t month = 0; month < 12; ++month) {
      TMaskedEdit* field = Edit(NameOf("me", kMonthNames[month], text.suffix).constData(),
                                TMaskedEdit::edtDigital, 2, gbStandartDeduct);
      field->setToolTip(text.monthHint);
      field->setFixedWidth(DigitsWidth(field, 3));
      field->setAlignment(Qt::AlignCenter);
      row.Months[month] = field;
      months->addWidget(field, gridRow(month, r + 1), gridColumn(month), Qt::AlignCenter);
    }
  }
  constRows->setColumnStretch(4, 1);
  months->setColumnStretch(7, 1);

  // The entrepreneur's months: a mark, the income and the expenses of each, in two blocks of six.
  Label3 = Label("Label3", QStringLiteral("Доходы/расходы помесячно для предпринимателей"),
                 gbStandartDeduct);
  auto* business = new QGridLayout;
  business->setHorizontalSpacing(4);
  for (int block = 0; block < 2; ++block) {
    const int top = block * 3;
    const QByteArray number = QByteArray::number(block + 1);
    QLabel*& incomes = lbSums[static_cast<size_t>(block) * 2];
    QLabel*& expenses = lbSums[static_cast<size_t>(block) * 2 + 1];
    incomes = Label(NameOf("lbD", number).constData(), QStringLiteral("Доходы"), gbStandartDeduct);
    expenses =
        Label(NameOf("lbR", number).constData(), QStringLiteral("Расходы"), gbStandartDeduct);
    business->addWidget(incomes, top + 1, 0);
    business->addWidget(expenses, top + 2, 0);
    for (size_t i = 0; i < 6; ++i) {
      const size_t month = static_cast<size_t>(block) * 6 + i;
      const QByteArray k = QByteArray::number(int(month) + 1);
      cbMonths[month] = Named(new QCheckBox(MonthCaption(month), gbStandartDeduct),
                              NameOf("cb", kMonthNames[month]).constData());
      meIncome[month] =
          Edit(NameOf("me", k).constData(), TMaskedEdit::edtCurrency, 12, gbStandartDeduct, 2);
      meExpense[month] =
          Edit(NameOf("meR", k).constData(), TMaskedEdit::edtCurrency, 12, gbStandartDeduct, 2);
      for (TMaskedEdit* field : {meIncome[month], meExpense[month]}) {
        field->setFixedWidth(DigitsWidth(field, 10));
        connect(field, &TMaskedEdit::OnChange, this,
                [this, month, field] { SumTyped(month, field->text()); });
      }
      connect(cbMonths[month], &QCheckBox::clicked, this, [this, month] {
        MarkClicked(month);
        NotifyChanged();
      });
      const int column = static_cast<int>(i) + 1;
      business->addWidget(cbMonths[month], top, column);
      business->addWidget(meIncome[month], top + 1, column);
      business->addWidget(meExpense[month], top + 2, column);
    }
  }
  business->setColumnStretch(7, 1);

  auto* kinds = new QHBoxLayout;
  kinds->addWidget(pnlSimplyDeduct);
  kinds->addWidget(pnlChildrensDeduct);
  kinds->addStretch();
  auto* inside = new QVBoxLayout(gbStandartDeduct);
  inside->addWidget(chbGrantingStanDeduct);
  inside->addLayout(kinds);
  inside->addLayout(constRows);
  inside->addLayout(months);
  inside->addSpacing(6);
  inside->addWidget(Label3);
  inside->addLayout(business);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(gbStandartDeduct);
  layout->addStretch();

  // Tab order: the rows' counts, then the month table row by row, then the entrepreneur's months.
  QWidget* previous = chbGrantingStanDeduct;
  auto next = [&previous, this](QWidget* widget) {
    setTabOrder(previous, widget);
    previous = widget;
  };
  for (QRadioButton* button : {rb103, rb104, rb105, rbQ, rbTowParents, rbOneParent, rbQ2})
    next(button);
  for (const TChildRowControls& row : Rows) {
    next(row.Const);
    next(row.Count);
  }
  for (size_t block = 0; block < 2; ++block)
    for (const TChildRowControls& row : Rows)
      for (size_t i = 0; i < 6; ++i) next(row.Months[block * 6 + i]);
  for (int block = 0; block < 2; ++block) {
    for (size_t i = 0; i < 6; ++i) next(cbMonths[static_cast<size_t>(block) * 6 + i]);
    for (size_t i = 0; i < 6; ++i) next(meIncome[static_cast<size_t>(block) * 6 + i]);
    for (size_t i = 0; i < 6; ++i) next(meExpense[static_cast<size_t>(block) * 6 + i]);
  }
}

void TfrFrameStandartDeduct::Load() {
  loading_ = true;
  const mTDeclaration& d = Declaration();
  const mTStandartDeduct& record = d.StandartDeduct;
  business_ = d.HasIncome(kIncomeBusiness) || d.HasIncome(kIncomeReserved);
  chbGrantingStanDeduct->setChecked(record.Claimed != 0);
  // An unclaimed deduction keeps nothing else in the file: its controls start as a new one's.
  const mTStandartDeduct fresh;
  const mTStandartDeduct& shown = record.Claimed != 0 ? record : fresh;

  switch (shown.SelfCode) {
    case 104:
      rb104->setChecked(true);
      break;
    case 105:
      rb105->setChecked(true);
      break;
    case 110:
      rbQ->setChecked(true);
      break;
    default:
      rb103->setChecked(true);
      break;
  }
  switch (shown.ChildrenKind) {
    case 102:
      rbOneParent->setChecked(true);
      break;
    case 103:
      rbQ2->setChecked(true);
      break;
    default:
      rbTowParents->setChecked(true);
      break;
  }
  for (size_t r = 0; r < 3; ++r) {
    TChildRowControls& row = Rows[r];
    const bool constant = shown.IsConstant(kRows[r]);
    row.Const->setChecked(constant);
    row.Count->setText(QString::number(constant ? shown.Count(kRows[r]) : 0));
    for (size_t month = 0; month < 12; ++month)
      row.Months[month]->setText(
          QString::number(constant ? 0 : shown.MonthCount(kRows[r], int(month) + 1)));
  }

  for (size_t month = 0; month < 12; ++month) {
    const int m = static_cast<int>(month) + 1;
    cbMonths[month]->setChecked(business_ && shown.MonthMark(m));
    meIncome[month]->setText(business_ ? MoneyShownOrEmpty(shown.MonthIncome(m)) : QString());
    meExpense[month]->setText(business_ ? MoneyShownOrEmpty(shown.MonthExpense(m)) : QString());
  }
  EnableControls();
  loading_ = false;
}

void TfrFrameStandartDeduct::EnableControls() {
  const bool claimed = chbGrantingStanDeduct->isChecked();
  for (QWidget* widget : {static_cast<QWidget*>(pnlSimplyDeduct),
                          static_cast<QWidget*>(pnlChildrensDeduct), static_cast<QWidget*>(Label3)})
    widget->setEnabled(claimed);
  for (QLabel* label : lbMonths) label->setEnabled(claimed);
  for (size_t r = 0; r < 3; ++r) {
    Rows[r].Const->setEnabled(claimed);
    for (QLabel* label : Rows[r].Labels) label->setEnabled(claimed);
    if (!claimed) Rows[r].Count->clear();
    EnableRow(r);
  }
  const bool sums = claimed && business_;
  for (size_t month = 0; month < 12; ++month) {
    cbMonths[month]->setEnabled(sums);
    meIncome[month]->setEnabled(sums);
    meExpense[month]->setEnabled(sums);
  }
  for (QLabel* label : lbSums) label->setEnabled(sums);
}

void TfrFrameStandartDeduct::EnableRow(size_t r) {
  TChildRowControls& row = Rows[r];
  const bool claimed = chbGrantingStanDeduct->isChecked();
  const bool constant = row.Const->isChecked();
  row.Count->setEnabled(claimed && constant);
  row.UpDown->setEnabled(claimed && constant);
  for (TMaskedEdit* field : row.Months) field->setEnabled(claimed && !constant);
}

void TfrFrameStandartDeduct::ConstClicked(size_t r) {
  TChildRowControls& row = Rows[r];
  if (row.Const->isChecked()) {
    if (row.Count->text().isEmpty()) row.Count->setText(QStringLiteral("0"));
    for (TMaskedEdit* field : row.Months) field->setText(row.Count->text());
  }
  EnableRow(r);
}

void TfrFrameStandartDeduct::CountChanged(size_t r) {
  if (loading_) return;
  for (TMaskedEdit* field : Rows[r].Months) field->setText(Rows[r].Count->text());
}

void TfrFrameStandartDeduct::SumTyped(size_t month, const QString& text) {
  if (loading_ || text.isEmpty()) return;
  cbMonths[month]->setChecked(true);
}

void TfrFrameStandartDeduct::MarkClicked(size_t month) {
  if (cbMonths[month]->isChecked()) return;
  meIncome[month]->clear();
  meExpense[month]->clear();
}

void TfrFrameStandartDeduct::ChooseMonthCodes() {
  if (loading_) return;
  mTStandartDeduct& record = Declaration().StandartDeduct;
  if (!rbQ->isChecked()) {
    record.ByMonthCodes = 0;
  } else {
    TfmDif dialog(record.MonthCodes, this);
    if (dialog.exec() == QDialog::Accepted) {
      record.ByMonthCodes = 1;
      record.MonthCodes = dialog.Positions();
    }
  }
  NotifyChanged();
}

void TfrFrameStandartDeduct::ChooseMonthStatus() {
  if (loading_) return;
  mTStandartDeduct& record = Declaration().StandartDeduct;
  if (!rbQ2->isChecked()) {
    record.ByMonthStatus = 0;
  } else {
    TfmDif2 dialog(record.MonthStatus, this);
    if (dialog.exec() == QDialog::Accepted) {
      record.ByMonthStatus = 1;
      record.MonthStatus = dialog.Positions();
    }
  }
  NotifyChanged();
}

void TfrFrameStandartDeduct::Store() {
  mTStandartDeduct& record = Declaration().StandartDeduct;
  record.Claimed = chbGrantingStanDeduct->isChecked() ? 1 : 0;
  if (record.Claimed == 0) return;
  bool anyMark = false;
  for (size_t month = 0; month < 12; ++month) {
    const int m = static_cast<int>(month) + 1;
    record.SetMonthIncome(m, FieldMoney(meIncome[month]));
    record.SetMonthExpense(m, FieldMoney(meExpense[month]));
    record.SetMonthMark(m, cbMonths[month]->isChecked());
    anyMark = anyMark || cbMonths[month]->isChecked();
  }
  record.BusinessMonths = anyMark ? 1 : 0;
  record.SelfCode = rb105->isChecked()   ? 105
                    : rb104->isChecked() ? 104
                    : rbQ->isChecked()   ? 110
                                         : 103;
  record.ChildrenKind = rbOneParent->isChecked() ? 102 : rbQ2->isChecked() ? 103 : 101;
  for (size_t r = 0; r < 3; ++r) {
    const TChildRowControls& row = Rows[r];
    if (row.Const->isChecked()) {
      record.SetCount(kRows[r], Count(row.Count));
      continue;
    }
    TMonths<int32_t> counts{};
    for (size_t month = 0; month < 12; ++month) counts[month] = Count(row.Months[month]);
    record.SetMonthCounts(kRows[r], counts);
  }
}

}  // namespace kvor::ui
