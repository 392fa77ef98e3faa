// The Recognize and Open commands of the main window.
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>

#include "engine/recognize.h"
#include "foundation/config_file.h"
#include "foundation/language_manager.h"
#include "foundation/mru_manager.h"
#include "foundation/platform_files.h"
#include "foundation/platform_system.h"
#include "foundation/streams.h"
#include "shell/form_main.h"
#include "shell/shell_settings.h"
#include "shell/text_area.h"
#include "shell/text_file_input.h"
#include "widgets/memo_strings.h"
#include "widgets/wide_open_dialog.h"

namespace lexvarn {

namespace {

// "SLargeText" with every "%d" (either letter case) replaced by the limit in
// KiB.
std::u16string LargeTextMessage() {
  QString text = QString::fromStdU16String(Translate(u"SLargeText"));
  text.replace(QStringLiteral("%d"), QString::number(kMaxTextFileSize / 1024), Qt::CaseInsensitive);
  return text.toStdU16String();
}

// A translated message with "%s" (either letter case) replaced by a path.
std::u16string MessageWithPath(const char16_t* key, const std::u16string& path) {
  QString text = QString::fromStdU16String(Translate(key));
  text.replace(QStringLiteral("%s"), QString::fromStdU16String(path), Qt::CaseInsensitive);
  return text.toStdU16String();
}

// False for what no one reads as text: a NUL character, or more than one
// control character in twenty among the first 64 Ki characters (tabs, line
// and page breaks do not count).
bool LooksLikeText(const std::u16string& text) {
  const std::size_t n = std::min<std::size_t>(text.size(), 65536);
  std::size_t controls = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (c == 0) return false;
    if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f' && c != u'\v') ++controls;
  }
  return controls * 20 <= n;
}

}  // namespace

void TFormMain::RecognizeCommand() {
  const std::u16string text = TextArea->Text();
  if (text.empty()) return;
  BeginBusy(true);
  const uint32_t t0 = GetTickCount();
  try {
    const LanguageSet set = StoredLanguageSet();
    TRecognizeResult result = Recognizer(text, set);
    result.CandidateSet = set;
    result_ = result;
  } catch (...) {
    result_.Time = GetTickCount() - t0;
    EndBusy();
    throw;
  }
  result_.Time = GetTickCount() - t0;
  EndBusy();
  ResultText();
}

void TFormMain::closeEvent(QCloseEvent* event) {
  TFormBase::closeEvent(event);
  if (!ConfigFile) return;
  if (MRUManager) MRUManager->SaveToConfig(*ConfigFile);
  if (LanguageManager) SaveShellSettings();
  // Written now, while the window can still say so; shut-down writes only
  // what changes after this.
  std::string error;
  if (!ConfigFile->Save(&error)) {
    ShowMessageBox(MessageWithPath(u"SSettingsNotSaved", ConfigFile->FileName()), GetCaption(), TMessageButtons::Ok,
                   TMessageIcon::Warning);
  }
}

void TFormMain::OpenText(const std::u16string& path) { LoadTextFile(path, 0); }

void TFormMain::ReopenWithEncoding(uint32_t encoding) {
  if (!file_path_.empty()) LoadTextFile(file_path_, encoding);
}

void TFormMain::LoadTextFile(const std::u16string& path, uint32_t encoding) {
  if (!FileSystem().FileExists(path)) {
    MRUManager->Remove(path);
    ShowMessageBox(MessageWithPath(u"SFileMissing", path), GetCaption(), TMessageButtons::Ok, TMessageIcon::Warning);
    return;
  }
  TMemoryStream32 stream;
  bool text_file = true;
  BeginBusy(true);
  try {
    ReadTextFile(path, stream);
    const bool cut = stream.Size() > kMaxTextFileSize;
    if (cut) stream.SetSize(kMaxTextFileSize);
    const std::string bytes = stream.DataString();
    const TDecodedText read =
        encoding == 0 ? DecodeFileText(bytes, cut) : TDecodedText{DecodeTextAs(bytes, encoding, cut), encoding};
    text_file = LooksLikeText(read.Text);
    if (text_file) {
      if (cut) ShowMessageBox(LargeTextMessage(), GetCaption(), TMessageButtons::Ok, TMessageIcon::None);
      // Undoable: Ctrl+Z brings back the text the file replaced.
      TextArea->Lines()->ReplaceText(read.Text);
      file_path_ = path;
      file_encoding_ = read.Encoding;
      const QTextDocument* document = TextArea->Editor()->document();
      if (read_texts_.size() == kReadTextsKept) read_texts_.erase(read_texts_.begin());
      read_texts_.push_back({path, read.Encoding, document->characterCount(), document->toPlainText()});
    }
  } catch (...) {
    EndBusy();
    throw;
  }
  EndBusy();
  if (!text_file) {
    ShowMessageBox(MessageWithPath(u"SNotTextFile", path), GetCaption(), TMessageButtons::Ok, TMessageIcon::Warning);
    return;
  }
  MRUManager->Add(path);
  ResetResult();
  ResultText();
}

void TFormMain::OpenTextDialog() {
  std::u16string file_name;
  if (!PromptForFileName(Translate(u"SActionOpenText"),
                         Translate(u"SOpenTextFilter") + u" (*.txt)|*.txt|" + Translate(u"SAllFiles") + u" (*)|*",
                         u"txt", file_name, "LastFolder", DataFolder + u"Examples/", this))
    return;
  OpenText(file_name);
}

}  // namespace lexvarn
