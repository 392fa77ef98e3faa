// The base of every window: built in code, scaled by the UI scale, texts
// re-applied on every language change, position kept in the configuration.
#pragma once

#include <QWidget>
#include <string>

#include "foundation/platform_system.h"

namespace lexvarn {

class TFormBase : public QWidget {
  Q_OBJECT

 public:
  // How a window is placed when it is built.
  enum class TPlacement { Designed, ScreenCenter, DesktopCenter, MainFormCenter };

  // Builds a window of class T in the three steps of every window: create-new
  // (the constructor), loaded (T builds its controls, then the position is
  // restored) and do-create (scale, texts, then T's creation handler).
  template <class T>
  static T* Create(QWidget* owner = nullptr) {
    T* form = new T(owner);
    form->Loaded();
    form->DoCreate();
    return form;
  }

  ~TFormBase() override;

  // Re-applies fonts and translated texts; the base sets the window font to
  // TextFont. Overrides call the base first.
  virtual void UpdateTexts();
  // Changes the UI scale to m/d; relative: the factor applied is the change
  // from the current scale.
  virtual void SetScale(int m, int d, bool relative);

  // Runs on every change of the UI language.
  void LanguageChanged();
  void BeginUpdate();
  void EndUpdate();
  int UpdateLock() const { return update_lock_; }

  std::u16string GetCaption() const;
  void SetCaption(const std::u16string& text);

  void SavePosition();
  void RestorePosition();
  // Pulls a rectangle inside the screen (cut to its size first).
  static void ClampToScreen(int& left, int& top, int& width, int& height);

  // A modal message box over the application (through the installed message
  // box of the platform layer); returns the pressed button.
  static TMessageResult ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                                       TMessageButtons buttons = TMessageButtons::Ok,
                                       TMessageIcon icon = TMessageIcon::None);

  // Nesting busy indicator: the outermost call remembers the cursor and, with
  // hourglass, shows the wait cursor until the matching EndBusy; inner calls
  // only count.
  static void BeginBusy(bool hourglass);
  static void EndBusy();
  static int BusyCount();

  TPlacement Placement() const { return placement_; }
  bool Resizable() const { return resizable_; }

 protected:
  explicit TFormBase(QWidget* owner = nullptr);

  // Loaded step: subclasses build their controls, then call this base version.
  virtual void Loaded();
  // The creation handler, run once at the end of construction.
  virtual void FormCreate() {}
  // Scales the child controls by p/q (bounds and, where a control keeps its
  // own, fonts).
  virtual void ScaleControls(int p, int q);

  void SetPlacement(TPlacement placement) { placement_ = placement; }
  void SetResizable(bool resizable) { resizable_ = resizable; }

  void closeEvent(QCloseEvent* event) override;

 private:
  void DoCreate();
  std::string PositionPrefix() const;
  // The centred rectangle of the current placement mode (width, height kept):
  // in the work area, or on the main window where one is shown.
  void CenteredPosition(int width, int height, int& left, int& top) const;
  static void LanguageChangedHandler(void* context, void* sender);

  int update_lock_ = 0;
  TPlacement placement_ = TPlacement::Designed;
  bool resizable_ = true;
};

}  // namespace lexvarn
