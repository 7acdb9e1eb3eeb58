// The layout designer: a live preview of the widget's face (the background
// and the five modules) with editors that act on one module at a time, and
// the placement and sound options. It works on its own copy of the layout,
// read afresh each time it opens; its close box drops every change.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointF>
#include <QPushButton>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/face_edit.h"
#include "core/layout_file.h"
#include "core/repeat_file.h"
#include "designer/preview_label.h"
#include "forms/drop_down_list.h"
#include "forms/twips_label.h"
#include "forms/twips_window.h"
#include "platform/window_services.h"

namespace tavrel {

// How the designer talks back to the window that holds it.
struct DesignerHandBack {
  // Shows the widget again at `left`, `top` (twips) and lets it count down.
  std::function<void(double left, double top)> showWidgetAt;
  // The designer was closed for good: its holder drops it (later, since the
  // designer's own handler is still running), so the next opening loads
  // afresh from the files.
  std::function<void()> unload;
  // The event the widget counts, as Time.ini's bytes: where the file cannot
  // be read it stands in, so the preview shows the event the face shows.
  std::function<std::string()> shownEvent;
  // How that event comes back and counts after its end, as the widget
  // counts it, so that the preview's days are the face's.
  std::function<RepeatSettings()> shownRepeat;
};

class Form3 final : public TwipsWindow {
  Q_OBJECT

 public:
  Form3(ProgramLocation location, WindowServices services, DesignerHandBack handBack);

  // Fills the preview and the editors from the picture, event and layout
  // files, before the window is first shown.
  void Form_Load();

  // Handlers, named after control and event. Key handlers take the typed
  // character's code and swallow the key by setting it to 0.
  void Combo1_Click();
  void Combo2_Click();
  void Label6_MouseDown(int index, int button, double x, double y);
  void Text1_Change();
  void Text2_Change();
  void Text3_Change();
  void Text4_Change();
  void Text5_Change();
  void Text6_Change();
  void Text1_KeyPress(int& keyAscii);
  void Text2_KeyPress(int& keyAscii);
  void Text3_KeyPress(int& keyAscii);
  void Text4_KeyPress(int& keyAscii);
  void Text5_KeyPress(int& keyAscii);
  void Text6_KeyPress(int& keyAscii);
  void Check1_Click();
  void Check2_Click();
  void Check3_Click();
  // Mouse handlers take the button pressed, or on a move the buttons held,
  // as 1 left, 2 right, 4 middle, and the place in twips from the control's
  // top-left corner.
  void Label6_MouseMove(int index, int buttons, double x, double y);
  void Picture1_MouseDown(int button, double x, double y);
  void Picture1_MouseMove(int buttons, double x, double y);
  void Picture1_DblClick();
  void Frame1_MouseDown(int button, double x, double y);
  void Frame1_MouseMove(int buttons, double x, double y);
  void Check4_Click();
  void Check5_Click();
  void Check6_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

  // The face as edited so far, and the texts its save writes for the
  // colour triples, centring, stacking and sound.
  const FaceEdit& Face() const { return face_; }
  const LayoutSettings& Layout() const { return face_.Lines(); }

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label7;
  QLabel* Label8;  // the chosen sound file's name, its path as tooltip
  QLineEdit* Text1;
  QLineEdit* Text2;
  QLineEdit* Text3;
  QLineEdit* Text4;
  QLineEdit* Text5;
  QLineEdit* Text6;
  DropDownList* Combo1;
  DropDownList* Combo2;
  QCheckBox* Check1;
  QCheckBox* Check2;
  QCheckBox* Check3;
  QCheckBox* Check4;
  QCheckBox* Check5;
  QCheckBox* Check6;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QGroupBox* Frame1;
  TwipsLabel* Picture1;
  std::array<PreviewLabel*, kModuleCount> Label6{};

  int SelectedModule = 0;
  QPointF DragAnchor;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void LoadPicture();
  std::filesystem::path BackgroundFile() const;
  // back.bmp from the program's folder, or null.
  QPixmap UserPicture() const;
  void ShowPicture(const QPixmap& picture);
  // Reloads back.bmp where the picture stands; false, with the user told
  // why, when it cannot be loaded (the preview keeps its picture).
  bool RefreshPicture();
  // The event's name on the text module, and the days sample as wide as
  // the event's own days.
  void LoadEvent();
  void ReadLayout();
  void SetOptionsAsRead(SoundMode openingSound);
  // The sound file's name beside its button, shortened to fit.
  void ShowSoundName();
  // Draws the module as the face holds it.
  void DrawModule(int module);
  // The text module at the picture's horizontal centre.
  void CentreTextLabel();
  // Makes `module` the selected one; the centre box is for the text module
  // alone, and shows the layout's flag when it is selected.
  void SelectModule(int module);
  // Writes the selected module's values into the status line and editors;
  // WriteEditors leaves the status line.
  void EditorRefresh();
  void WriteEditors();
  // Selects `name` in the font list, adding it when it is not installed.
  void SetFontListText(const QString& name);
  // Puts the text module at the picture's horizontal centre and its left
  // into the X field.
  void CentreTextModule();
  bool TextModuleCentred() const;
  const ModuleStyleValues& Selected() const { return face_.Style(SelectedModule); }
  // A position in twips into the X or Y field, in units.
  void WritePosition(QLineEdit& field, double twips);
  void PositionChange(QLineEdit& field, bool horizontal);
  // The key handling of every number field, by one rule.
  void FieldKeyPress(QLineEdit& field, int& keyAscii);
  void ColourChange(QLineEdit& field, ColourComponent component);
  // Widens the fields to show their widest values in their fonts, the
  // frame to show the whole picture, and the window to hold them.
  void FitLayout();
  // The fixed outer size, whatever the window manager's frame takes.
  void FitOuterSize();
  // Problems in one message, one a line; none, no message.
  void ReportProblems(const std::vector<std::string>& problems);

  ProgramLocation location_;
  WindowServices services_;
  DesignerHandBack handBack_;
  FaceEdit face_{MendedLayout{}};
  QSize needed_;  // the inner size that holds every control and the frame
};

}  // namespace tavrel
