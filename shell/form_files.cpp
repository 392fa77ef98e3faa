/*
 * Runs language recognition over chosen files or folders in a background job and lists the
 * answers. Recognize starts the job and a 100 ms timer; each Poll takes the answers that are
 * ready, turns each into a row of display texts, and re-sorts. The list is virtual: it asks
 * CellText for each cell, mapping its row through order_, a sorted index into rows_ that Resort
 * rebuilds after every change. The progress bar, time estimate and per-language summary are
 * refreshed on each poll, and the list can be saved as TSV or CSV. A single window is shared
 * through ShowFilesWindow.
 */
#include "shell/form_files.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <thread>

#include "engine/languages.h"
#include "foundation/config_file.h"
#include "foundation/language_manager.h"
#include "foundation/separators.h"
#include "foundation/text_encoding.h"
#include "presentation/result_pieces.h"
#include "widgets/ka_app.h"
#include "widgets/virtual_string_list.h"

namespace lexvarn {

namespace {

constexpr int kClientWidth = 760;
constexpr int kClientHeight = 460;
constexpr auto kPollMs = 100;
const char* const kLastFolderKey = "FormFiles.LastFolder";

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }
// Looks key up through Translate and converts the result to a QString.
QString T(const char16_t* key) { return Q(Translate(key)); }

// text with its first placeholder (%d or %s) replaced by value.
std::u16string Filled(std::u16string text, const std::u16string& value) {
  // %d is looked for before %s, and only one occurrence is replaced; callers fill two-value texts
  // by calling this twice.
  for (const char16_t* mark : {u"%d", u"%s"}) {
    const std::size_t at = text.find(mark);
    if (at != std::u16string::npos) return text.replace(at, 2, value);
  }
  return text;
}

std::u16string Number(std::uint64_t value) { return Utf8ToUtf16(std::to_string(value)); }

std::u16string Duration(double seconds) {
  // Negative estimates count as zero; seconds round to whole seconds and are shown as
  // minutes:seconds, e.g. 125.4 gives "2:05".
  const auto total = static_cast<std::uint64_t>(std::llround(std::max(seconds, 0.0)));
  const std::string text = std::to_string(total / 60) + ":" + (total % 60 < 10 ? "0" : "") + std::to_string(total % 60);
  return Utf8ToUtf16(text);
}

// A field of a CSV line: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  // Inner quotes are doubled, e.g. a"b becomes "a""b".
  for (const char ch : text) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return out + "\"";
}

// A field of a TSV line: tabs and line breaks become blanks.
std::string TsvField(std::string text) {
  for (char& ch : text) {
    if (ch == '\t' || ch == '\r' || ch == '\n') ch = ' ';
  }
  return text;
}

}  // namespace

TFormFiles::TFormFiles(QWidget* owner) : TFormBase(owner) {}

TFormFiles::~TFormFiles() {
  // The job is released before the list and the rows are taken down.
  job_.reset();
  // The list outlives the rows while the window is taken down.
  delete List;
  List = nullptr;
}

void TFormFiles::Loaded() {
  setObjectName(QStringLiteral("FormFiles"));
  SetPlacement(TPlacement::ScreenCenter);
  resize(kClientWidth, kClientHeight);

  FolderButton = new QPushButton(this);
  FolderButton->setObjectName(QStringLiteral("FolderButton"));
  FilesButton = new QPushButton(this);
  FilesButton->setObjectName(QStringLiteral("FilesButton"));
  SubfoldersBox = new QCheckBox(this);
  SubfoldersBox->setObjectName(QStringLiteral("SubfoldersBox"));
  // The box is checked when there is no configuration or no stored value (fallback 1).
  SubfoldersBox->setChecked(ConfigFile == nullptr || ConfigFile->ReadInteger("FormFiles.Subfolders", 1) != 0);

  List = new TVirtualStringTree(this);
  List->setObjectName(QStringLiteral("FileList"));
  List->SetColumnCount(fcCount);
  List->SetHeaderVisible(true);
  List->header()->setSectionsClickable(true);
  List->header()->setSortIndicatorShown(true);
  List->OnGetText = [this](void*, int node, int column, std::u16string& text) { text = CellText(node, column); };
  // Clicking the current ascending column turns it descending; any other click sorts ascending.
  connect(List->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { SortBy(column, column == sort_column_ && !sort_descending_); });
  connect(List, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
    // The view row goes through order_, so the opened file is the one shown in that row.
    if (index.row() >= 0 && index.row() < RowCount() && OnOpenFile) OnOpenFile(Utf8ToUtf16(RowPath(index.row())));
  });

  Progress = new QProgressBar(this);
  Progress->setObjectName(QStringLiteral("Progress"));
  Progress->setTextVisible(false);
  ProgressLabel = new QLabel(this);
  ProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
  SummaryLabel = new QLabel(this);
  SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
  SummaryLabel->setWordWrap(true);
  SummaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

  CancelButton = new QPushButton(this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setEnabled(false);
  SaveButton = new QPushButton(this);
  SaveButton->setObjectName(QStringLiteral("SaveButton"));
  CloseButton = new QPushButton(this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));

  connect(FolderButton, &QPushButton::clicked, this, &TFormFiles::ChooseFolder);
  connect(FilesButton, &QPushButton::clicked, this, &TFormFiles::ChooseFiles);
  connect(CancelButton, &QPushButton::clicked, this, &TFormFiles::CancelWork);
  connect(SaveButton, &QPushButton::clicked, this, &TFormFiles::SaveListDialog);
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);

  auto* top = new QHBoxLayout();
  top->addWidget(FolderButton);
  top->addWidget(FilesButton);
  top->addWidget(SubfoldersBox);
  top->addStretch(1);
  auto* progressRow = new QHBoxLayout();
  progressRow->addWidget(Progress, 1);
  progressRow->addWidget(ProgressLabel);
  progressRow->addWidget(CancelButton);
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(SummaryLabel, 1);
  bottom->addWidget(SaveButton);
  bottom->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(List, 1);
  layout->addLayout(progressRow);
  layout->addLayout(bottom);

  poll_timer_ = new QTimer(this);
  poll_timer_->setInterval(kPollMs);
  connect(poll_timer_, &QTimer::timeout, this, &TFormFiles::Poll);

  TFormBase::Loaded();
}

void TFormFiles::UpdateTexts() {
  TFormBase::UpdateTexts();
  setWindowTitle(T(u"SFormFiles"));
  FolderButton->setText(Q(Translate(u"SButtonFolder") + EllipsisText));
  FilesButton->setText(Q(Translate(u"SButtonFiles") + EllipsisText));
  SubfoldersBox->setText(T(u"SIncludeSubfolders"));
  CancelButton->setText(T(u"SButtonCancel"));
  SaveButton->setText(Q(Translate(u"SButtonSaveList") + EllipsisText));
  CloseButton->setText(T(u"SButtonClose"));
  const char16_t* const columns[fcCount] = {u"SColumnFile",    u"SColumnLanguage", u"SColumnAccuracy",
                                            u"SColumnSimilar", u"SColumnEncoding", u"SColumnSize",
                                            u"SColumnError"};
  for (int c = 0; c < fcCount; ++c) List->SetColumnText(c, Translate(columns[c]));
  // Row texts hold translated names, so they are rebuilt and re-sorted, since the new words can
  // sort differently.
  for (TRow& row : rows_) MakeTexts(row);
  Resort();
  ShowProgress();
}

void TFormFiles::closeEvent(QCloseEvent* event) {
  // Any running job is cancelled before the window goes.
  CancelWork();
  if (ConfigFile) ConfigFile->WriteInteger("FormFiles.Subfolders", SubfoldersBox->isChecked() ? 1 : 0);
  TFormBase::closeEvent(event);
}

void TFormFiles::Recognize(const std::vector<std::string>& inputs, bool subfolders) {
  CancelWork();
  job_.reset();
  rows_.clear();
  order_.clear();
  List->SetRootNodeCount(0);
  int set = ConfigFile ? ConfigFile->ReadInteger("LastLangs", 0) : 0;
  // Any stored value other than 1 or 2 is taken as 0.
  if (set != 1 && set != 2) set = 0;
  // A thread per core: the window's own thread mostly waits.
  const int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  job_ = std::make_unique<TFileRecognition>(*Languages, inputs, subfolders, set, threads);
  clock_.start();
  job_->Start();
  CancelButton->setEnabled(true);
  poll_timer_->start();
  ShowProgress();
}

// The timer stops when Poll sees the job finished, so this is false after completion even though
// the job is kept for its counts.
bool TFormFiles::Running() const { return job_ != nullptr && poll_timer_->isActive(); }

void TFormFiles::CancelWork() {
  if (!job_) return;
  job_->Cancel();
  // A poll right after cancelling collects the answers already made.
  Poll();
}

void TFormFiles::Poll() {
  if (!job_) return;
  // Once finished, every row is among those taken now.
  const bool finished = job_->Finished();
  std::vector<TFileAnswer> answers = job_->TakeAnswers();
  if (!answers.empty()) {
    for (TFileAnswer& answer : answers) {
      TRow row;
      row.Answer = std::move(answer);
      MakeTexts(row);
      rows_.push_back(std::move(row));
    }
    // Sorting happens once per batch, not per answer.
    Resort();
  }
  if (finished) {
    poll_timer_->stop();
    CancelButton->setEnabled(false);
  }
  ShowProgress();
}

void TFormFiles::MakeTexts(TRow& row) const {
  const TFileAnswer& a = row.Answer;
  row.Texts[fcFile] = Utf8ToUtf16(a.Path);
  row.Texts[fcSize] = Number(a.Size);
  // Derived columns are cleared first, so a rebuild after a language change leaves nothing from
  // the old texts.
  for (int c : {fcLanguage, fcAccuracy, fcSimilar, fcEncoding, fcError}) row.Texts[c].clear();
  // Files that are not text or cannot be read get only the error column; they have no encoding or
  // language.
  if (a.Problem == TFileProblem::NotText) {
    row.Texts[fcError] = Translate(u"SFileNotText");
    return;
  }
  if (a.Problem == TFileProblem::Unreadable) {
    row.Texts[fcError] = Filled(Translate(u"SFileUnreadable"), Utf8ToUtf16(a.Reason));
    return;
  }
  row.Texts[fcEncoding] = Utf8ToUtf16(EncodingName(a.Encoding));
  const TRecognizeResult& r = a.Result;
  if (r.Status == rsRecognized) {
    row.Texts[fcLanguage] = LanguageDisplayName(*Languages, *LanguageManager, r.Language);
    row.Texts[fcAccuracy] = AccuracyText(*LanguageManager, r.Accuracy);
    row.Texts[fcSimilar] = SimilarText(*Languages, *LanguageManager, r.Similar);
  } else if (r.Status == rsFamily) {
    row.Texts[fcLanguage] = FamilyName(*LanguageManager, r.Language);
    row.Texts[fcSimilar] = SimilarText(*Languages, *LanguageManager, r.Similar);
  } else {
    row.Texts[fcLanguage] = Translate(u"SFileNotRecognized");
  }
}

void TFormFiles::Resort() {
  order_.resize(rows_.size());
  // order_ starts as the identity each time, so sorting always works from the arrival order.
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
  const int column = sort_column_;
  const bool descending = sort_descending_;
  std::stable_sort(order_.begin(), order_.end(), [&](int x, int y) {
    const TRow& a = rows_[static_cast<std::size_t>(x)];
    const TRow& b = rows_[static_cast<std::size_t>(y)];
    if (column >= 0) {
      int order = 0;
      if (column == fcSize) {
        // Sizes compare as numbers, so 9 comes before 10, which text comparison would reverse.
        order = a.Answer.Size < b.Answer.Size ? -1 : a.Answer.Size > b.Answer.Size ? 1 : 0;
      } else if (column == fcAccuracy) {
        // Rows without a recognized language count as accuracy -1, so they sort below every
        // recognized one.
        const int pa = a.Answer.Result.Status == rsRecognized ? a.Answer.Result.Accuracy : -1;
        const int pb = b.Answer.Result.Status == rsRecognized ? b.Answer.Result.Accuracy : -1;
        order = pa < pb ? -1 : pa > pb ? 1 : 0;
      } else {
        // Other columns compare their displayed, translated text.
        order = a.Texts[column].compare(b.Texts[column]);
      }
      if (order != 0) return descending ? order > 0 : order < 0;
    }
    // Equal keys, or no sort column, fall back to the answer's Index, so ties keep a fixed order
    // whatever the direction.
    return a.Answer.Index < b.Answer.Index;
  });
  // New rows are appended, so the list keeps its scroll position and selection.
  if (List->RootNodeCount() > RowCount()) List->SetRootNodeCount(RowCount());
  while (List->RootNodeCount() < RowCount()) List->AddChild();
  List->InvalidateTexts();
}

void TFormFiles::SortBy(int column, bool descending) {
  sort_column_ = column;
  sort_descending_ = descending;
  List->header()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  Resort();
}

std::u16string TFormFiles::CellText(int row, int column) const {
  // Out-of-range cells read as empty.
  if (row < 0 || row >= RowCount() || column < 0 || column >= fcCount) return {};
  return rows_[static_cast<std::size_t>(order_[static_cast<std::size_t>(row)])].Texts[column];
}

const std::string& TFormFiles::RowPath(int row) const {
  // No range check: the caller keeps row within 0..RowCount()-1, as the double-click handler does.
  return rows_[static_cast<std::size_t>(order_[static_cast<std::size_t>(row)])].Answer.Path;
}

std::u16string TFormFiles::SummaryText() const {
  std::map<std::u16string, int> counts;
  for (const TRow& row : rows_) {
    const std::u16string& key = row.Texts[fcError].empty() ? row.Texts[fcLanguage] : row.Texts[fcError];
    // Unreadable files have a different error text for each reason, so they are all counted under
    // the error column's title.
    ++counts[row.Answer.Problem == TFileProblem::Unreadable ? Translate(u"SColumnError") : key];
  }
  std::vector<std::pair<std::u16string, int>> sorted(counts.begin(), counts.end());
  // Counts go from high to low; the stable sort keeps the map's alphabetical order among equal
  // counts.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::u16string text;
  for (const auto& [name, count] : sorted) {
    if (!text.empty()) text += u", ";
    text += name + ColonSpaceText + Number(static_cast<std::uint64_t>(count));
  }
  return text;
}

void TFormFiles::ShowProgress() {
  if (!job_) {
    Progress->setRange(0, 1);
    Progress->setValue(0);
    ProgressLabel->clear();
    SummaryLabel->clear();
    return;
  }
  const std::size_t files = job_->FileCount();
  const std::size_t done = job_->DoneCount();
  if (!job_->Listed()) {
    // A 0..0 range makes the bar show busy instead of a value.
    Progress->setRange(0, 0);  // busy until the files are listed
  } else {
    Progress->setRange(0, 1000);
    // Progress in thousandths, e.g. 3 of 8 files gives 375; an empty listing shows as full.
    Progress->setValue(files == 0 ? 1000 : static_cast<int>(done * 1000 / files));
  }
  std::u16string text = Filled(Filled(Translate(u"SFilesProgress"), Number(done)), Number(files));
  const double seconds = static_cast<double>(clock_.elapsed()) / 1000.0;
  const std::uint64_t bytes = job_->ByteCount();
  const std::uint64_t doneBytes = job_->DoneBytes();
  // No estimate before half a second, or before any byte is done (which would divide by zero), or
  // if done bytes exceed the total (the unsigned subtraction would wrap).
  if (Running() && job_->Listed() && seconds >= 0.5 && doneBytes > 0 && bytes >= doneBytes) {
    // Remaining bytes at the rate so far: 30 MB in all, 10 MB done in 5 s gives 20 × 5 / 10 = 10
    // s.
    const double left = static_cast<double>(bytes - doneBytes) * seconds / static_cast<double>(doneBytes);
    text += u"  " + Filled(Translate(u"SFilesTimeLeft"), Duration(left));
  }
  ProgressLabel->setText(Q(text));
  SummaryLabel->setText(Q(SummaryText()));
}

bool TFormFiles::SaveList(const std::string& path, bool csv) const {
  // Binary mode writes line ends as given: CRLF for CSV, LF for TSV.
  std::ofstream file(path, std::ios::binary);
  if (!file) return false;
  const char16_t* const columns[fcCount] = {u"SColumnFile",    u"SColumnLanguage", u"SColumnAccuracy",
                                            u"SColumnSimilar", u"SColumnEncoding", u"SColumnSize",
                                            u"SColumnError"};
  auto line = [&](auto cell) {
    std::string out;
    for (int c = 0; c < fcCount; ++c) {
      const std::string text = Utf16ToUtf8(cell(c));
      if (c > 0) out += csv ? "," : "\t";
      out += csv ? CsvField(text) : TsvField(text);
    }
    file << out << (csv ? "\r\n" : "\n");
  };
  line([&](int c) { return Translate(columns[c]); });
  // Rows go out in the order shown, after a header of translated column titles.
  for (int r = 0; r < RowCount(); ++r) line([&](int c) { return CellText(r, c); });
  // The result is the stream's state after flushing, so a failed write is reported as false.
  return static_cast<bool>(file.flush());
}

void TFormFiles::SaveListDialog() {
  QString filter;
  const QString tsv = T(u"SListTsv") + QStringLiteral(" (*.tsv)");
  const QString csv = T(u"SListCsv") + QStringLiteral(" (*.csv)");
  const QString last = ConfigFile ? QString::fromStdString(ConfigFile->ReadString(kLastFolderKey, "")) : QString();
  const QString chosen = QFileDialog::getSaveFileName(this, Q(Translate(u"SButtonSaveList")), last,
                                                      tsv + QStringLiteral(";;") + csv, &filter);
  if (chosen.isEmpty()) return;
  // CSV is chosen by the CSV filter or by a .csv ending; anything else is written as TSV.
  if (!SaveList(chosen.toStdString(), filter == csv || chosen.endsWith(QStringLiteral(".csv")))) {
    ShowMessageBox(Filled(Translate(u"SSettingsNotSaved"), chosen.toStdU16String()), GetCaption());
  }
}

void TFormFiles::ChooseFolder() {
  const QString last = ConfigFile ? QString::fromStdString(ConfigFile->ReadString(kLastFolderKey, "")) : QString();
  const QString folder = QFileDialog::getExistingDirectory(this, T(u"SButtonFolder"), last);
  if (folder.isEmpty()) return;
  if (ConfigFile) ConfigFile->WriteString(kLastFolderKey, folder.toStdString());
  Recognize({folder.toStdString()}, SubfoldersBox->isChecked());
}

void TFormFiles::ChooseFiles() {
  const QString last = ConfigFile ? QString::fromStdString(ConfigFile->ReadString(kLastFolderKey, "")) : QString();
  const QStringList files = QFileDialog::getOpenFileNames(this, T(u"SButtonFiles"), last);
  if (files.isEmpty()) return;
  // The folder of the first chosen file becomes the starting folder next time.
  if (ConfigFile) ConfigFile->WriteString(kLastFolderKey, QFileInfo(files.front()).absolutePath().toStdString());
  std::vector<std::string> inputs;
  for (const QString& file : files) inputs.push_back(file.toStdString());
  Recognize(inputs, SubfoldersBox->isChecked());
}

TFormFiles* ShowFilesWindow() {
  // QPointer turns null when the window is deleted on close, so the next call builds a new one.
  static QPointer<TFormFiles> window;
  if (!window) {
    window = TFormBase::Create<TFormFiles>();
    window->setAttribute(Qt::WA_DeleteOnClose, true);
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace lexvarn
