/*
 * Builds the about screen: the constructor makes each control at a fixed place, styles it and
 * keeps it in one of the panel's public pointers. Just the fixed captions get their text here. The
 * title, the version line, the company text, the three figures, the support lines and both button
 * captions stay unset, so the code that uses the panel has to fill them in through those pointers.
 * No button is connected to an action here.
 */
#include "screens/about_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_area.h"
#include "ui/theme.h"

namespace ozlet {

namespace {

// One row of the address table: its caption on the left, its figure on the right.
ui::Label* rowCaption(ui::ScreenPanel* panel, const QString& name, int y, const QString& text) {
    // Caption and figure share a row: the caption spans x 40 to 210, and rowFigure starts at 210
    // and ends at 440, so a change to one width or offset needs the other to follow.
    auto* label = panel->make<ui::Label>(name, 40, y, 170, 30);
    label->setFormat(ui::arialFormat(18, true, ui::TitleNavy));
    label->setText(text);
    return label;
}

ui::Label* rowFigure(ui::ScreenPanel* panel, const QString& name, int y) {
    auto* label = panel->make<ui::Label>(name, 210, y, 230, 30);
    label->setFormat(ui::arialFormat(18, false, ui::InfoGrey));
    return label;
}

} // namespace

AboutPanel::AboutPanel(QWidget* parent) : ui::ScreenPanel(QStringLiteral("aboutTab"), parent) {
    setBackground(Qt::white);

    aboutTitleTxt = make<ui::Label>(QStringLiteral("aboutTitleTxt"), 30, 20, 420, 44);
    aboutTitleTxt->setFormat(ui::arialFormat(28, true, ui::TitleNavy, Qt::AlignHCenter));

    // This label holds just the word; the version itself goes into aboutCreditTxt1, which starts
    // directly below it (70 + 26 = 96).
    versionTxt = make<ui::Label>(QStringLiteral("versionTxt"), 40, 70, 400, 26);
    versionTxt->setFormat(ui::arialFormat(18, true, ui::TitleNavy));
    versionTxt->setText(QStringLiteral("Version:"));
    aboutCreditTxt1 = make<ui::Label>(QStringLiteral("aboutCreditTxt1"), 40, 96, 400, 48);
    aboutCreditTxt1->setFormat(
        ui::arialFormat(18, false, ui::InfoGrey, Qt::AlignLeft | Qt::AlignTop));
    aboutCreditTxt1->setWordWrap(true);

    aboutTxt = make<ui::TextArea>(QStringLiteral("aboutTxt"), 40, 150, 400, 290);

    // The rows are 30 high and 30 apart (452, 482, 512), so they touch without overlapping; the
    // last ends at 542, 14 above the help title.
    InternalIPCap =
        rowCaption(this, QStringLiteral("InternalIPCap"), 452, QStringLiteral("Internal IP:"));
    internalIP = rowFigure(this, QStringLiteral("internalIP"), 452);
    ExternalIPCap =
        rowCaption(this, QStringLiteral("ExternalIPCap"), 482, QStringLiteral("External IP:"));
    externalIP = rowFigure(this, QStringLiteral("externalIP"), 482);
    aboutCreditTxt4 =
        rowCaption(this, QStringLiteral("aboutCreditTxt4"), 512, QStringLiteral("Port:"));
    internalPort = rowFigure(this, QStringLiteral("internalPort"), 512);

    aboutHelpTitleTxt = make<ui::Label>(QStringLiteral("aboutHelpTitleTxt"), 40, 556, 400, 32);
    aboutHelpTitleTxt->setFormat(ui::arialFormat(22, true, ui::TitleNavy));
    aboutHelpContentTxt = make<ui::Label>(QStringLiteral("aboutHelpContentTxt"), 40, 588, 400, 52);
    aboutHelpContentTxt->setFormat(
        ui::arialFormat(18, false, ui::InfoGrey, Qt::AlignLeft | Qt::AlignTop));
    aboutHelpContentTxt->setWordWrap(true);

    aboutButEmailHelp = make<ui::Button>(QStringLiteral("aboutButEmailHelp"), 40, 700, 190, 72);
    ui::skinButton(aboutButEmailHelp);
    aboutButEmailHelp->setTint(ui::ActionGreen);
    aboutButEmailHelp->setFormat(ui::arialFormat(26, true, Qt::white));

    aboutClose = make<ui::Button>(QStringLiteral("aboutClose"), 250, 700, 190, 72);
    ui::skinButton(aboutClose);
    aboutClose->setFormat(ui::arialFormat(26, true, Qt::black));
}

} // namespace ozlet
