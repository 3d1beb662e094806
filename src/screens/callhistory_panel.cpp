#include "screens/callhistory_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/theme.h"

namespace ozlet {

CallhistoryPanel::CallhistoryPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("callhistoryTab"), 480, 704, parent) {
    setBackground(Qt::white);
    listbg = make<ui::Label>(QStringLiteral("listbg"), 0, kListY, 480, kListHeight);
    listbg->setAutoFillBackground(true);
    QPalette white = listbg->palette();
    white.setColor(QPalette::Window, Qt::white);
    listbg->setPalette(white);
    logsselbg = make<ui::Label>(QStringLiteral("logsselbg"), 0, kTabY, 480, kTabHeight);
    logsselbg->setAutoFillBackground(true);
    QPalette band = logsselbg->palette();
    band.setColor(QPalette::Window, QColor(0xE4, 0xEA, 0xF0));
    logsselbg->setPalette(band);
    // The two buttons carry the tab names; the tab labels over them take the taps.
    messages = make<ui::Button>(QStringLiteral("messages"), 0, kTabY, kTabWidth, kTabHeight);
    calls =
        make<ui::Button>(QStringLiteral("calls"), 480 - kTabWidth, kTabY, kTabWidth, kTabHeight);
    messages->hide();
    calls->hide();
    actSelect = make<ui::Label>(QStringLiteral("actSelect"), kMarkerChatsX, kTabY, kTabWidth + 2,
                                kTabHeight);
    actSelect->setAutoFillBackground(true);
    QPalette marker = actSelect->palette();
    marker.setColor(QPalette::Window, ui::BrandBlue);
    actSelect->setPalette(marker);
    chatsSel = make<ui::Label>(QStringLiteral("chatsSel"), 0, kTabY, kTabWidth, kTabHeight);
    chatsSel->setFormat(ui::arialFormat(24, true, Qt::white, Qt::AlignCenter));
    chatsSel->setText(QStringLiteral("Chats"));
    callsSel =
        make<ui::Label>(QStringLiteral("callsSel"), 480 - kTabWidth, kTabY, kTabWidth, kTabHeight);
    callsSel->setFormat(ui::arialFormat(24, true, Qt::black, Qt::AlignCenter));
    callsSel->setText(QStringLiteral("Calls"));
    chtitle = make<ui::Label>(QStringLiteral("chtitle"), kTabWidth, kTabY, 480 - 2 * kTabWidth,
                              kTabHeight);
    chtitle->setFormat(ui::arialFormat(18, false, ui::InfoGrey, Qt::AlignCenter));
    chtitle->hide();
    chlist = make<ui::ListView>(QStringLiteral("chlist"), 0, kListY, 480, kListHeight);
    chlist->hide();
}

} // namespace ozlet
