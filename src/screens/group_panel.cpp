#include "screens/group_panel.h"

#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/theme.h"

static void initTabPlateResource() {
    Q_INIT_RESOURCE(contacts_screen);
}

namespace ozlet {

namespace {

// The same blue plate as the contacts screen's tabs.
QString tabPlate() {
    static const bool registered = [] {
        initTabPlateResource();
        return true;
    }();
    Q_UNUSED(registered);
    return QStringLiteral(":/ozlet/contacts_screen/buttonBlue.svg");
}

} // namespace

GroupPanel::GroupPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("groupTab"), 480, 704, parent) {
    setBackground(Qt::white);
    // The chosen tab's plate, behind the labels so it slides under them; the chosen label is
    // white on it.
    // The tabs' band lies under the window's title bar, as on the contacts and Recents screens.
    auto* band = make<QWidget>(QStringLiteral("tabband"), 0, kTabY, 480, kTabHeight);
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("background: #E4EAF0;"));
    actSelect = make<ui::ImageView>(QStringLiteral("actSelect"), 0, kTabY, kTabWidth, kTabHeight);
    actSelect->setSource(tabPlate());
    newSel = make<ui::Label>(QStringLiteral("newSel"), 0, kTabY, kTabWidth, kTabHeight);
    newSel->setFormat(ui::arialFormat(24, true, Qt::white, Qt::AlignCenter));
    callSel =
        make<ui::Label>(QStringLiteral("callSel"), 480 - kTabWidth, kTabY, kTabWidth, kTabHeight);
    callSel->setFormat(ui::arialFormat(24, true, Qt::black, Qt::AlignCenter));
    gname = make<ui::Label>(QStringLiteral("gname"), 10, 5, 300, 40);
    gname->setFormat(ui::arialFormat(24, true, Qt::black));
    nogroups = make<ui::Label>(QStringLiteral("nogroups"), 0, 300, 480, 40);
    nogroups->setFormat(ui::arialFormat(22, false, Qt::darkGray, Qt::AlignHCenter));
    nogroups->hide(); // until an answer brings no groups
    chat = make<ui::Button>(QStringLiteral("chat"), 320, 5, 70, 40);
    post = make<ui::Button>(QStringLiteral("post"), 400, 5, 70, 40);
    // Buttons between the tabs, drawn as the buttons they are.
    manage = make<ui::Button>(QStringLiteral("manage"), kTabWidth + 8, kTabY + 3,
                              480 - 2 * kTabWidth - 16, kTabHeight - 6);
    concall = make<ui::Button>(QStringLiteral("concall"), kTabWidth + 8, kTabY + 3,
                               480 - 2 * kTabWidth - 16, kTabHeight - 6);
    for (ui::Button* b : {manage, concall}) {
        ui::skinButton(b);
        b->setFormat(ui::arialFormat(18, true, ui::BrandBlue, Qt::AlignCenter));
    }
    manage->hide();
    concall->hide();
}

} // namespace ozlet
