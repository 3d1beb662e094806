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
    actSelect = make<ui::ImageView>(QStringLiteral("actSelect"), 0, 50, 200, 50);
    actSelect->setSource(tabPlate());
    newSel = make<ui::Label>(QStringLiteral("newSel"), 0, 50, 200, 50);
    newSel->setFormat(ui::arialFormat(24, true, Qt::white, Qt::AlignCenter));
    callSel = make<ui::Label>(QStringLiteral("callSel"), 280, 50, 200, 50);
    callSel->setFormat(ui::arialFormat(24, true, Qt::black, Qt::AlignCenter));
    gname = make<ui::Label>(QStringLiteral("gname"), 10, 5, 300, 40);
    gname->setFormat(ui::arialFormat(24, true, Qt::black));
    nogroups = make<ui::Label>(QStringLiteral("nogroups"), 0, 300, 480, 40);
    nogroups->setFormat(ui::arialFormat(22, false, Qt::darkGray, Qt::AlignHCenter));
    nogroups->hide(); // until an answer brings no groups
    chat = make<ui::Button>(QStringLiteral("chat"), 320, 5, 70, 40);
    post = make<ui::Button>(QStringLiteral("post"), 400, 5, 70, 40);
    manage = make<ui::Button>(QStringLiteral("manage"), 200, 50, 80, 50);
    concall = make<ui::Button>(QStringLiteral("concall"), 200, 50, 80, 50);
    manage->hide();
    concall->hide();
}

} // namespace ozlet
