// TWideOpenDialog and PromptForFileName: the open-file dialog over Qt's file
// dialog, with UTF-16 names, a filter, an initial folder, a title and a
// default extension.
#pragma once

#include <QFileDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/wide_string_list.h"

namespace lexvarn {

// Options of the open dialog (bit positions in TWideOpenDialog::Options).
enum TOpenOption : std::uint32_t {
  ofReadOnly = 0,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNoNetworkButton,
  ofNoLongNames,
  ofOldStyleDialog,
  ofNoDereferenceLinks,
  ofEnableIncludeNotify,
  ofEnableSizing,
};

constexpr std::uint32_t OpenOption(TOpenOption option) { return 1u << option; }

// Runs a prepared Qt file dialog and returns its result code (QDialog::Accepted
// when the user chose). Tests install one that picks a file without showing
// anything.
using TFileDialogRunner = std::function<int(QFileDialog& dialog)>;
void SetFileDialogRunner(TFileDialogRunner runner);

class TWideOpenDialog {
 public:
  TWideOpenDialog();
  TWideOpenDialog(const TWideOpenDialog&) = delete;
  TWideOpenDialog& operator=(const TWideOpenDialog&) = delete;

  std::uint32_t Options = OpenOption(ofHideReadOnly) | OpenOption(ofEnableSizing);
  // Descriptions and patterns in alternation, separated by "|"; patterns of
  // one entry are separated by ";" ("*.*" stands for every file).
  std::u16string Filter;
  int FilterIndex = 1;  // 1-based; updated after the dialog
  int CurrentFilterIndex = 1;
  std::u16string InitialDir;
  std::u16string Title;
  std::u16string DefaultExt;  // appended to a name typed without extension
  std::u16string FileName;    // the chosen file (the first one)
  TWideStringList Files;      // all chosen files, full paths
  TWideStringList HistoryList;

  TNotifyEvent OnShow;
  TNotifyEvent OnClose;
  TNotifyEvent OnSelectionChange;
  TNotifyEvent OnFolderChange;
  TNotifyEvent OnTypeChange;
  // Asked before the dialog closes with a choice (Files holds it meanwhile).
  std::function<void(void* sender, bool& canClose)> OnCanClose;

  // Shows the dialog modally over `parent` (the active window when null);
  // true when the user chose a file.
  bool Execute(QWidget* parent = nullptr);
  // The current path while the dialog is open, otherwise FileName.
  std::u16string GetFileName() const;
  // A trailing separator is dropped unless it belongs to a root.
  void SetInitialDir(const std::u16string& path);

  bool DoCanClose(const QStringList& chosen);

 private:
  QFileDialog* FDialog = nullptr;
};

// Asks for an existing file, starting in the folder stored in ConfigFile under
// folderKey (defaultFolder when none, or without a configuration); after a
// choice the file's folder (with its trailing separator) is stored under
// folderKey. False when cancelled.
bool PromptForFileName(const std::u16string& title, const std::u16string& filter, const std::u16string& defaultExt,
                       std::u16string& fileName, const std::string& folderKey, const std::u16string& defaultFolder,
                       QWidget* parent = nullptr);

// The Qt name filters of a "|"-separated filter.
QStringList FileDialogNameFilters(const std::u16string& filter);

}  // namespace lexvarn
