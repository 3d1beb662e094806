#include "screens/group_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/theme.h"

namespace ozlet {

GroupPanel::GroupPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("groupTab"), 480, 704, parent) {
    setBackground(Qt::white);
    actSelect = make<ui::Label>(QStringLiteral("actSelect"), 0, 50, 200, 50);
    actSelect->setBackdrop(QString());
    actSelect->setAutoFillBackground(true);
    QPalette marker = actSelect->palette();
    marker.setColor(QPalette::Window, QColor(0x2a5ca8));
    actSelect->setPalette(marker);
    newSel = make<ui::Label>(QStringLiteral("newSel"), 0, 50, 200, 50);
    newSel->setFormat(ui::arialFormat(24, true, Qt::white, Qt::AlignCenter));
    newSel->setText(QStringLiteral("New"));
    callSel = make<ui::Label>(QStringLiteral("callSel"), 280, 50, 200, 50);
    callSel->setFormat(ui::arialFormat(24, true, Qt::black, Qt::AlignCenter));
    callSel->setText(QStringLiteral("Call"));
    gname = make<ui::Label>(QStringLiteral("gname"), 10, 5, 300, 40);
    gname->setFormat(ui::arialFormat(24, true, Qt::black));
    nogroups = make<ui::Label>(QStringLiteral("nogroups"), 0, 300, 480, 40);
    nogroups->setFormat(ui::arialFormat(22, false, Qt::darkGray, Qt::AlignHCenter));
    chat = make<ui::Button>(QStringLiteral("chat"), 320, 5, 70, 40);
    post = make<ui::Button>(QStringLiteral("post"), 400, 5, 70, 40);
    manage = make<ui::Button>(QStringLiteral("manage"), 200, 50, 80, 50);
    concall = make<ui::Button>(QStringLiteral("concall"), 200, 50, 80, 50);
    manage->hide();
    concall->hide();
}

} // namespace ozlet
