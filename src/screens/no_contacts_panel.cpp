/*
 * Builds the empty-contacts page from top to bottom: close button, heading with explanation,
 * search, invitation, and a last row of two half-width buttons. Wording and actions are not set
 * here, so the panel shows no captions until its user fills them in.
 */
#include "screens/no_contacts_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_format.h"
#include "ui/theme.h"

namespace ozlet {

NoContactsPanel::NoContactsPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("noContactsTab"), parent) {
    setBackground(Qt::white);

    close = make<ui::Button>(QStringLiteral("close"), 412, 12, 56, 56);
    ui::skinButton(close);
    close->setFormat(ui::arialFormat(26, true, ui::BodyGrey, Qt::AlignCenter));

    title1 = make<ui::Label>(QStringLiteral("title1"), 30, 110, 420, 48);
    title1->setFormat(ui::arialFormat(30, true, ui::TitleNavy, Qt::AlignHCenter));

    title2 = make<ui::Label>(QStringLiteral("title2"), 40, 168, 400, 84);
    title2->setFormat(ui::arialFormat(20, false, ui::BodyGrey, Qt::AlignHCenter));
    // Wrapping lets the explanation run over several lines inside its 84-pixel height instead of
    // being cut at 400 pixels wide.
    title2->setWordWrap(true);

    search = make<ui::Button>(QStringLiteral("search"), 40, 272, 400, 72);
    ui::skinButton(search);
    search->setTint(ui::BrandBlue);
    search->setFormat(ui::arialFormat(24, true, Qt::white));

    invitetitle = make<ui::Label>(QStringLiteral("invitetitle"), 40, 380, 400, 60);
    invitetitle->setFormat(ui::arialFormat(20, false, ui::BodyGrey, Qt::AlignHCenter));
    invitetitle->setWordWrap(true);

    share = make<ui::Button>(QStringLiteral("share"), 40, 450, 400, 72);
    ui::skinButton(share);
    share->setTint(ui::ActionGreen);
    share->setFormat(ui::arialFormat(24, true, Qt::white));

    // Inside this class a plain ozlet means this button, not the namespace of the same name.
    ozlet = make<ui::Button>(QStringLiteral("ozlet"), 40, 586, 190, 64);
    phone = make<ui::Button>(QStringLiteral("phone"), 250, 586, 190, 64);
    // The list copies the two pointers, so the loop has to come after both make calls; any earlier
    // it would hold nulls.
    for (ui::Button* b : {ozlet, phone}) {
        ui::skinButton(b);
        b->setFormat(ui::arialFormat(20, true, ui::BrandBlue));
    }
}

} // namespace ozlet
