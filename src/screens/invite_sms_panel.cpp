/*
 * Builds the upper part of the free-SMS picker: headings, the message entry with its tail and
 * counter, then Send and Close. The controls end at y 304, and the space below is left for the
 * list of numbers.
 */
#include "screens/invite_sms_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

InviteSMSPanel::InviteSMSPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("inviteSMSTab"), parent) {
    setBackground(Qt::white);

    title = make<ui::Label>(QStringLiteral("title"), 20, 14, 440, 36);
    title->setFormat(ui::arialFormat(24, true, ui::TitleNavy, Qt::AlignHCenter));
    ctitle = make<ui::Label>(QStringLiteral("ctitle"), 20, 52, 440, 28);
    ctitle->setFormat(ui::arialFormat(18, false, ui::BodyGrey, Qt::AlignHCenter));

    msgtxt = make<ui::Label>(QStringLiteral("msgtxt"), 20, 88, 440, 24);
    msgtxt->setFormat(ui::arialFormat(16, true, ui::BodyGrey));
    msgtxt->setText(QStringLiteral("Your message:"));
    smsmsg = make<ui::TextInput>(QStringLiteral("smsmsg"), 20, 114, 440, 56);
    smsmsg->setFormat(ui::arialFormat(20, false, Qt::black));
    smsmsg->setSoftKeyboard(true);
    // Stops at x 350, where the counter begins, so a long tail wraps onto a second line and does
    // not run under the counter.
    madd = make<ui::Label>(QStringLiteral("madd"), 20, 176, 330, 48);
    madd->setFormat(ui::arialFormat(16, false, ui::InfoGrey));
    madd->setWordWrap(true);
    smsmsgcounter = make<ui::Label>(QStringLiteral("smsmsgcounter"), 350, 176, 110, 24);
    // Right-aligned, so the counter's last digit stays put as the number of digits changes.
    smsmsgcounter->setFormat(ui::arialFormat(16, true, ui::InfoGrey, Qt::AlignRight));

    send = make<ui::Button>(QStringLiteral("send"), 20, 240, 210, 64);
    ui::skinButton(send);
    send->setTint(ui::ActionGreen);
    send->setFormat(ui::arialFormat(24, true, Qt::white));
    send->setCaption(QStringLiteral("Send"));
    // Send and Close are each 210 wide with 20 between them, which matches the entry's 440. Only
    // Send is tinted.
    close = make<ui::Button>(QStringLiteral("close"), 250, 240, 210, 64);
    ui::skinButton(close);
    close->setFormat(ui::arialFormat(24, true, ui::BrandBlue));
    close->setCaption(QStringLiteral("Close"));
}

} // namespace ozlet
