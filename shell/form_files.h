// TFormFiles: many files recognised at once. A folder (with or without its
// subfolders) or several files are read on worker threads; the list fills
// while they work, with a progress bar, the time left, Cancel, sorting by any
// column, a summary line, and the list saved as TSV or CSV.
#pragma once

#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/file_recognition.h"
#include "shell/form_base.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace lexvarn {

class TVirtualStringTree;

class TFormFiles : public TFormBase {
  Q_OBJECT

 public:
  // The list's columns.
  enum TColumn { fcFile, fcLanguage, fcAccuracy, fcSimilar, fcEncoding, fcSize, fcError, fcCount };

  ~TFormFiles() override;

  void UpdateTexts() override;

  // Starts recognising inputs (folders and files); a run still going is
  // cancelled first.
  void Recognize(const std::vector<std::string>& inputs, bool subfolders);
  // Stops the workers (they end the file each reads) and keeps the rows done.
  void CancelWork();
  // Files are read, or rows are still to be shown.
  bool Running() const;
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // The text of the row shown at place row in column.
  std::u16string CellText(int row, int column) const;
  // The path of the row shown at place row.
  const std::string& RowPath(int row) const;
  // Sorts the rows by a column (paths break ties).
  void SortBy(int column, bool descending);
  // The list as shown, a header line first; false when the file cannot be written.
  bool SaveList(const std::string& path, bool csv) const;
  std::u16string SummaryText() const;

  // Asks for a folder, or for files, and recognises what was chosen.
  void ChooseFolder();
  void ChooseFiles();

  // A double-click on a row opens its file (in the main window).
  std::function<void(const std::u16string& path)> OnOpenFile;

  TVirtualStringTree* List = nullptr;
  QProgressBar* Progress = nullptr;
  QLabel* ProgressLabel = nullptr;
  QLabel* SummaryLabel = nullptr;
  QCheckBox* SubfoldersBox = nullptr;
  QPushButton* FolderButton = nullptr;
  QPushButton* FilesButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* CloseButton = nullptr;

 protected:
  friend class TFormBase;
  explicit TFormFiles(QWidget* owner = nullptr);

  void Loaded() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct TRow {
    TFileAnswer Answer;
    std::u16string Texts[fcCount];
  };

  void Poll();  // takes the rows done and shows the progress
  void MakeTexts(TRow& row) const;
  void Resort();
  void ShowProgress();
  void SaveListDialog();

  std::unique_ptr<TFileRecognition> job_;
  std::vector<TRow> rows_;
  std::vector<int> order_;  // rows in the order shown
  int sort_column_ = -1;    // -1: the order of the paths
  bool sort_descending_ = false;
  QTimer* poll_timer_ = nullptr;
  QElapsedTimer clock_;
};

// Opens the window (or brings it forward).
TFormFiles* ShowFilesWindow();

}  // namespace lexvarn
