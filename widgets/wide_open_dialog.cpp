/*
 * Runs the open dialog on a QFileDialog subclass that asks TWideOpenDialog::DoCanClose before it
 * accepts. Execute copies the object's fields onto the dialog, connects the dialog's signals to
 * the notify events and runs it through the installed runner or exec. It then copies the choice
 * back into Files, FileName and FilterIndex. FDialog is set only while the dialog runs, and only
 * then does GetFileName read the live selection. PromptForFileName wraps one run with a folder
 * remembered in ConfigFile.
 */
#include "widgets/wide_open_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTreeView>
#include <algorithm>

#include "foundation/config_file.h"

namespace lexvarn {

namespace {

QString ToQ(const std::u16string& s) { return QString::fromStdU16String(s); }

TFileDialogRunner& Runner() {
  // A function-local static holds one runner for the whole program; it stays empty until
  // SetFileDialogRunner installs one.
  static TFileDialogRunner runner;
  return runner;
}

bool IsSeparator(char16_t c) {
#ifdef _WIN32
  return c == u'/' || c == u'\\' || c == u':';
#else
  return c == u'/';
#endif
}

// The Qt dialog of one run: asks the object before it closes with a choice.
class TQtOpenDialog : public QFileDialog {
 public:
  TQtOpenDialog(QWidget* parent, TWideOpenDialog* owner) : QFileDialog(parent), FOwner(owner) {}

  void done(int result) override {
    // Returning without calling the base class leaves the dialog open when the owner refuses; a
    // rejection always closes.
    if (result == QDialog::Accepted && !FOwner->DoCanClose(selectedFiles())) return;
    QFileDialog::done(result);
  }

 private:
  TWideOpenDialog* FOwner;
};

}  // namespace

void SetFileDialogRunner(TFileDialogRunner runner) { Runner() = std::move(runner); }

QStringList FileDialogNameFilters(const std::u16string& filter) {
  const QStringList parts = ToQ(filter).split(u'|');
  QStringList result;
  // Entries come in description/pattern pairs, and a trailing description with no patterns is
  // skipped. Example: "Text (*.txt)|*.txt;*.*" gives "Text (*.txt *)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // A description that names its patterns in parentheses loses them; Qt's
    // pattern list follows.
    static const QRegularExpression trailing(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    description.remove(trailing);
    QStringList patterns;
    for (QString p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
      p = p.trimmed();
      if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
      if (!p.isEmpty()) patterns << p;
    }
    // An entry whose patterns are all empty still matches every file.
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    result << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return result;
}

TWideOpenDialog::TWideOpenDialog() = default;

void TWideOpenDialog::SetInitialDir(const std::u16string& path) {
  std::u16string dir = path;
  // Example: "C:\Docs\" becomes "C:\Docs", while "C:\" and "/" keep their separator.
  if (dir.size() > 1 && (dir.back() == u'/' || dir.back() == u'\\') && dir[dir.size() - 2] != u':') dir.pop_back();
  InitialDir = dir;
}

std::u16string TWideOpenDialog::GetFileName() const {
  if (FDialog) {
    const QStringList chosen = FDialog->selectedFiles();
    return chosen.isEmpty() ? std::u16string() : chosen.first().toStdU16String();
  }
  return FileName;
}

bool TWideOpenDialog::DoCanClose(const QStringList& chosen) {
  if (!OnCanClose) return true;
  // Files holds the pending choice only while the handler runs and is cleared again afterwards.
  Files.Clear();
  for (const QString& f : chosen) Files.Add(f.toStdU16String());
  bool canClose = true;
  OnCanClose(this, canClose);
  Files.Clear();
  return canClose;
}

namespace {

// Where the toolkit's own dialog shows (no desktop dialog stands in for it):
// the detail view, its name column taking the room the others leave, and a
// size at which a name, a size, a type and a date can all be read.
void ShowReadableColumns(QFileDialog& dialog) {
  dialog.setViewMode(QFileDialog::Detail);
  const QFontMetrics metrics(dialog.font());
  dialog.resize(std::max(dialog.width(), 64 * metrics.averageCharWidth()),
                std::max(dialog.height(), 24 * metrics.height()));
  if (auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
}

}  // namespace

bool TWideOpenDialog::Execute(QWidget* parent) {
  Files.Clear();
  TQtOpenDialog dialog(parent ? parent : QApplication::activeWindow(), this);
  // With a runner installed, the dialog is always Qt's own widget dialog, never the desktop one.
  if (Runner()) dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setWindowTitle(ToQ(Title));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Multi-select takes precedence over FileMustExist. Without either, any name may be typed,
  // including one of a file that does not exist.
  if (Options & OpenOption(ofAllowMultiSelect))
    dialog.setFileMode(QFileDialog::ExistingFiles);
  else if (Options & OpenOption(ofFileMustExist))
    dialog.setFileMode(QFileDialog::ExistingFile);
  else
    dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setSizeGripEnabled(Options & OpenOption(ofEnableSizing));
  ShowReadableColumns(dialog);

  const QStringList filters = FileDialogNameFilters(Filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // FilterIndex is 1-based; a value outside the list leaves Qt's default filter selected.
    if (FilterIndex >= 1 && FilterIndex <= filters.size()) dialog.selectNameFilter(filters[FilterIndex - 1]);
  }
  // CurrentFilterIndex follows the filter shown during the run, so OnTypeChange fires only when
  // the filter really changes.
  CurrentFilterIndex = FilterIndex;
  if (!InitialDir.empty()) dialog.setDirectory(ToQ(InitialDir));
  std::u16string ext = DefaultExt;
  // Qt's default suffix takes no leading dot, so ".txt" becomes "txt".
  if (!ext.empty() && ext.front() == u'.') ext.erase(0, 1);
  dialog.setDefaultSuffix(ToQ(ext));
  if (!FileName.empty()) dialog.selectFile(ToQ(FileName));

  QObject::connect(&dialog, &QFileDialog::currentChanged, [this] {
    if (OnSelectionChange) OnSelectionChange(this);
  });
  QObject::connect(&dialog, &QFileDialog::directoryEntered, [this] {
    if (OnFolderChange) OnFolderChange(this);
  });
  QObject::connect(&dialog, &QFileDialog::filterSelected, [this, filters](const QString& selected) {
    // The filters are captured by value. indexOf gives -1 for an unknown text, which becomes index
    // 0 and is ignored.
    const int index = int(filters.indexOf(selected)) + 1;
    if (index > 0 && index != CurrentFilterIndex) {
      CurrentFilterIndex = index;
      if (OnTypeChange) OnTypeChange(this);
    }
  });

  // FDialog points at the dialog on the stack only between OnShow and OnClose, so handlers can
  // read the current selection through GetFileName. It is cleared before the dialog is destroyed.
  FDialog = &dialog;
  if (OnShow) OnShow(this);
  const int result = Runner() ? Runner()(dialog) : dialog.exec();
  if (OnClose) OnClose(this);
  FDialog = nullptr;
  if (result != QDialog::Accepted) return false;

  const QStringList chosen = dialog.selectedFiles();
  // An accepted dialog with nothing selected still counts as cancelled.
  if (chosen.isEmpty()) return false;
  for (const QString& f : chosen) Files.Add(f.toStdU16String());
  FileName = Files.Get(0);
  // The filter in use at close becomes the new FilterIndex only when it is one of this object's
  // filters.
  const int index = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (index > 0) FilterIndex = index;
  return true;
}

bool PromptForFileName(const std::u16string& title, const std::u16string& filter, const std::u16string& defaultExt,
                       std::u16string& fileName, const std::string& folderKey, const std::u16string& defaultFolder,
                       QWidget* parent) {
  TWideOpenDialog dialog;
  dialog.Filter = filter;
  dialog.Title = title;
  dialog.DefaultExt = defaultExt;
  dialog.SetInitialDir(ConfigFile ? ConfigFile->ReadWideString(folderKey, defaultFolder) : defaultFolder);
  dialog.Options = OpenOption(ofHideReadOnly) | OpenOption(ofPathMustExist) | OpenOption(ofFileMustExist) |
                   OpenOption(ofEnableSizing);
  if (!dialog.Execute(parent)) return false;
  fileName = dialog.GetFileName();
  // Cuts after the last separator, keeping the folder with its trailing separator: "/home/a/b.txt"
  // stores "/home/a/". A name without any separator stores an empty folder.
  std::size_t cut = fileName.size();
  while (cut > 0 && !IsSeparator(fileName[cut - 1])) --cut;
  if (ConfigFile) ConfigFile->WriteWideString(folderKey, fileName.substr(0, cut));
  return true;
}

}  // namespace lexvarn
