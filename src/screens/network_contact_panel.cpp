/*
 * Builds a form that shows one name for reference and takes another for editing, with Save and
 * Cancel below. Only formats and input behaviour are set here; texts, captions and button actions
 * come from the panel's user.
 */
#include "screens/network_contact_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

NetworkContactPanel::NetworkContactPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("networkContactTab"), parent) {
    setBackground(Qt::white);

    nctitle = make<ui::Label>(QStringLiteral("nctitle"), 30, 120, 420, 44);
    nctitle->setFormat(ui::arialFormat(26, true, ui::TitleNavy, Qt::AlignHCenter));

    ncrusername = make<ui::TextInput>(QStringLiteral("ncrusername"), 40, 184, 400, 52);
    ncrusername->setFormat(ui::arialFormat(22, false, ui::InfoGrey));
    // Read-only stops edits but would still let the field take focus. NoFocus also keeps clicks
    // and Tab from landing there, which leaves ncdname as the one text field that can be typed in.
    ncrusername->setReadOnly(true);
    ncrusername->setFocusPolicy(Qt::NoFocus);

    ncdnamecap = make<ui::Label>(QStringLiteral("ncdnamecap"), 40, 252, 400, 32);
    ncdnamecap->setFormat(ui::arialFormat(20, true, ui::TitleNavy));

    ncdname = make<ui::TextInput>(QStringLiteral("ncdname"), 40, 288, 400, 60);
    ncdname->setFormat(ui::arialFormat(26, true, Qt::black));
    ncdname->setSoftKeyboard(true);

    ButSave = make<ui::Button>(QStringLiteral("ButSave"), 40, 378, 400, 72);
    ui::skinButton(ButSave);
    // Save is a filled blue button with a white caption; Cancel below keeps the plain skin with a
    // blue caption, so the main action stands out.
    ButSave->setTint(ui::BrandBlue);
    ButSave->setFormat(ui::arialFormat(26, true, Qt::white));

    ButCancel = make<ui::Button>(QStringLiteral("ButCancel"), 40, 468, 400, 72);
    ui::skinButton(ButCancel);
    ButCancel->setFormat(ui::arialFormat(26, true, ui::BrandBlue));
}

} // namespace ozlet
