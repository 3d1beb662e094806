/*
 * Builds the invitation screen in three blocks: the mail and SMS buttons, the share buttons, and
 * Cancel at the foot. The buttons all pass through one helper that gives them the same skin and
 * font, so they differ only in place, tint, text colour and caption.
 */
#include "screens/invite_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/theme.h"

namespace ozlet {

namespace {

// Returns the button it was given, so that making, styling and storing it fit in one statement.
ui::Button* plate(ui::Button* b, const QColor& tint, const QColor& text) {
    ui::skinButton(b);
    // A default-made QColor is invalid and means "no tint": the button keeps the look skinButton
    // gave it.
    if (tint.isValid())
        b->setTint(tint);
    b->setFormat(ui::arialFormat(24, true, text));
    return b;
}

} // namespace

InvitePanel::InvitePanel(QWidget* parent) : ui::ScreenPanel(QStringLiteral("inviteTab"), parent) {
    setBackground(Qt::white);

    invitetitle = make<ui::Label>(QStringLiteral("invitetitle"), 20, 40, 440, 44);
    invitetitle->setFormat(ui::arialFormat(28, true, ui::TitleNavy, Qt::AlignHCenter));
    typestitle = make<ui::Label>(QStringLiteral("typestitle"), 30, 92, 420, 60);
    typestitle->setFormat(ui::arialFormat(20, false, ui::BodyGrey, Qt::AlignHCenter));
    typestitle->setWordWrap(true);

    // The pair fills the same 400 as the full-width buttons below: 190 + 20 + 190.
    Email = plate(make<ui::Button>(QStringLiteral("Email"), 40, 162, 190, 68), ui::BrandBlue,
                  Qt::white);
    Webmail = plate(make<ui::Button>(QStringLiteral("Webmail"), 250, 162, 190, 68), ui::BrandBlue,
                    Qt::white);
    sms =
        plate(make<ui::Button>(QStringLiteral("sms"), 40, 244, 400, 68), ui::BrandBlue, Qt::white);
    freesms = plate(make<ui::Button>(QStringLiteral("freesms"), 40, 326, 400, 68), ui::ActionGreen,
                    Qt::white);

    // From here to the share-with-apps button the texts are fixed in code; the headings and
    // buttons above get none here.
    sharetitle = make<ui::Label>(QStringLiteral("sharetitle"), 30, 420, 420, 34);
    sharetitle->setFormat(ui::arialFormat(22, true, ui::TitleNavy, Qt::AlignHCenter));
    sharetitle->setText(QStringLiteral("Share Ozlet with your friends"));

    // Three buttons of 124 with gaps of 14 again make 400, from x 40 to 440.
    facebook = plate(make<ui::Button>(QStringLiteral("facebook"), 40, 464, 124, 64),
                     QColor(0x3B, 0x59, 0x98), Qt::white);
    facebook->setCaption(QStringLiteral("Facebook"));
    twitter = plate(make<ui::Button>(QStringLiteral("twitter"), 178, 464, 124, 64),
                    QColor(0x1D, 0xA1, 0xF2), Qt::white);
    twitter->setCaption(QStringLiteral("Twitter"));
    linkedin = plate(make<ui::Button>(QStringLiteral("linkedin"), 316, 464, 124, 64),
                     QColor(0x00, 0x77, 0xB5), Qt::white);
    linkedin->setCaption(QStringLiteral("LinkedIn"));
    all =
        plate(make<ui::Button>(QStringLiteral("all"), 40, 542, 400, 68), ui::BrandBlue, Qt::white);
    all->setCaption(QStringLiteral("Share with other apps"));

    // The one button without a tint, which is why its text is blue and not white.
    cancel = plate(make<ui::Button>(QStringLiteral("cancel"), 40, 660, 400, 68), QColor(),
                   ui::BrandBlue);
}

} // namespace ozlet
