#include "about/frm_about.h"

#include "core/twips.h"
#include "forms/controls.h"
#include "platform/program_icon.h"
#include "platform/window_manager.h"
#include "tavrel_version.h"

namespace tavrel {

frmAbout::frmAbout(WindowServices services, std::function<void()> closed)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                           Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      services_(std::move(services)),
      closed_(std::move(closed)) {
  UseProgramIcon();
  setFixedSize(ToPixels(4095), ToPixels(3150));

  picIcon = NewLabel(this, QString(), {240, 240, 720, 720});
  picIcon->setPixmap(ProgramIcon().pixmap(48, 48));

  lblTitle = NewLabel(this, QStringLiteral("Tavrel"), {1200, 240, 2655, 420});
  QFont rounded;
  // A rounded face where there is one; any Chinese face otherwise.
  rounded.setFamilies({QStringLiteral("YouYuan"), QStringLiteral("幼圆"),
                       QStringLiteral("Yuanti SC"), QStringLiteral("WenQuanYi Micro Hei"),
                       QStringLiteral("Noto Sans CJK SC")});
  rounded.setPointSizeF(14.25);
  rounded.setBold(true);
  lblTitle->setFont(rounded);

  lblVersion = NewLabel(this, QStringLiteral("v") + QLatin1String(kProgramVersion),
                        {1200, 660, 2655, 300});

  lblDescription = NewLabel(
      this,
      QStringLiteral(
          "Tavrel 是一个小巧的桌面倒计时工具，一眼便知离重要的日子还有多久，"
          "它的模样由你随心设计。日子可以每天、每周、每月、每年或按农历每年重复，"
          "过后也可以正计时。"),
      {240, 1080, 3615, 1200});
  lblDescription->setWordWrap(true);
  lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Line1 = new QFrame(this);
  Place(Line1, {240, 2340, 3615, 30});
  Line1->setFrameShape(QFrame::HLine);
  Line1->setFrameShadow(QFrame::Sunken);

  cmdOK = new QPushButton(QStringLiteral("确定"), this);
  Place(cmdOK, {2640, 2580, 1215, 375});
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmAbout::Form_Load() {
  setWindowTitle(QStringLiteral("关于 Tavrel"));
  services_.windows.SkipTaskbar(*this);
  move(ToPixels(2340), ToPixels(1935));
}

void frmAbout::cmdOK_Click() { Unload(); }

void frmAbout::reject() { Unload(); }

void frmAbout::Unload() {
  hide();
  closed_();
}

}  // namespace tavrel
