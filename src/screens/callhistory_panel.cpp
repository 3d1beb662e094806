/*
 * Builds the Recents screen in its starting state, with Chats chosen: the blue marker stands
 * behind the white Chats label, while Calls is black. The creation order is also the stacking
 * order, so the band comes first, then the marker, then the tab labels. The list is made hidden
 * and without rows, and switching tabs is left to the panel's user, who has to move the marker and
 * swap the label colours together.
 */
#include "screens/callhistory_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/theme.h"

namespace ozlet {

namespace {

// A strip filled with one colour.
QWidget* strip(ui::ScreenPanel* panel, const QString& name, const QRect& r, const QColor& c) {
    auto* w = panel->make<QWidget>(name, r.x(), r.y(), r.width(), r.height());
    w->setAttribute(Qt::WA_StyledBackground);
    // QColor::name() gives the form #rrggbb, here #e4eaf0 for the tab band, so an alpha value in
    // the colour would be lost.
    w->setStyleSheet(QStringLiteral("background: %1;").arg(c.name()));
    return w;
}

} // namespace

CallhistoryPanel::CallhistoryPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("callhistoryTab"), 480, 704, parent) {
    setBackground(Qt::white);
    listbg = strip(this, QStringLiteral("listbg"), QRect(0, kListY, 480, kListHeight), Qt::white);
    logsselbg = strip(this, QStringLiteral("logsselbg"), QRect(0, kTabY, 480, kTabHeight),
                      QColor(0xE4, 0xEA, 0xF0));
    // The two buttons carry the tab names; the tab labels over them take the taps.
    messages = make<ui::Button>(QStringLiteral("messages"), 0, kTabY, kTabWidth, kTabHeight);
    calls =
        make<ui::Button>(QStringLiteral("calls"), 480 - kTabWidth, kTabY, kTabWidth, kTabHeight);
    messages->hide();
    calls->hide();
    // kMarkerChatsX is -241 + 240 = -1 and the width is 202, so the marker reaches one pixel past
    // the tab on both sides; at kMarkerCallsX it spans 279 to 481 around the tab at 280 to 480.
    actSelect = strip(this, QStringLiteral("actSelect"),
                      QRect(kMarkerChatsX, kTabY, kTabWidth + 2, kTabHeight), ui::BrandBlue);
    chatsSel = make<ui::Label>(QStringLiteral("chatsSel"), 0, kTabY, kTabWidth, kTabHeight);
    chatsSel->setFormat(ui::arialFormat(24, true, Qt::white, Qt::AlignCenter));
    chatsSel->setText(QStringLiteral("Chats"));
    callsSel =
        make<ui::Label>(QStringLiteral("callsSel"), 480 - kTabWidth, kTabY, kTabWidth, kTabHeight);
    callsSel->setFormat(ui::arialFormat(24, true, Qt::black, Qt::AlignCenter));
    callsSel->setText(QStringLiteral("Calls"));
    // The title gets the gap between the tabs, 480 - 2 * 200 = 80 wide.
    chtitle = make<ui::Label>(QStringLiteral("chtitle"), kTabWidth, kTabY, 480 - 2 * kTabWidth,
                              kTabHeight);
    chtitle->setFormat(ui::arialFormat(18, false, ui::InfoGrey, Qt::AlignCenter));
    chtitle->hide();
    chlist = make<ui::ListView>(QStringLiteral("chlist"), 0, kListY, 480, kListHeight);
    chlist->hide();
}

} // namespace ozlet
