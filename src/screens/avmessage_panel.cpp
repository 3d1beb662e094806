/*
 * Builds the Attachments screen: a header 184 high with the sender, the counter and the buttons,
 * and the list filling the rest. The constructor makes and styles the controls but puts in no
 * sender, count or rows, and connects no button; that is done through the public pointers.
 */
#include "screens/avmessage_panel.h"

#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

AvmessagePanel::AvmessagePanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("avmessageTab"), parent) {
    setGeometry(0, 0, 480, 800);
    setBackground(Qt::white);
    avatar = make<ui::ImageView>(QStringLiteral("avatar"), 12, 12, 160, 160);
    avatar->setCircular(true);
    avatar->setFit(ui::ImageView::Fit::Stretch);
    userID = make<ui::Label>(QStringLiteral("userID"), 188, 16, 280, 34);
    userID->setFormat(ui::arialFormat(24, true, Qt::black));
    counter = make<ui::Label>(QStringLiteral("counter"), 188, 54, 280, 30);
    counter->setFormat(ui::arialFormat(20, false, ui::BodyGrey));
    avTxt = make<ui::TextInput>(QStringLiteral("avTxt"), 188, 84, 272, 14);
    avTxt->setReadOnly(true);
    avTxt->setFrame(false);
    avTxt->setFocusPolicy(Qt::StrongFocus);
    avTxt->setStyleSheet(QStringLiteral("background: transparent"));
    const QString icons = QStringLiteral(":/ozlet/attachments/");
    // The three buttons are 80 wide with gaps of 16 (188, 284, 380) and end at 460, level with
    // avTxt's right edge.
    ButPlay = make<ui::Button>(QStringLiteral("ButPlay"), 188, 100, 80, 72);
    ButStop = make<ui::Button>(QStringLiteral("ButStop"), 284, 100, 80, 72);
    ButDelete = make<ui::Button>(QStringLiteral("ButDelete"), 380, 100, 80, 72);
    ButClose = make<ui::Button>(QStringLiteral("ButClose"), 4, 4, 48, 48);
    const QList<QPair<ui::Button*, const char*>> skins = {
        {ButPlay, "play"}, {ButStop, "stop"}, {ButDelete, "delete"}, {ButClose, "back"}};
    for (const auto& [b, icon] : skins) {
        ui::skinButton(b);
        b->setIconPath(icons + QLatin1String(icon) + QStringLiteral(".svg"));
        b->setTint(ui::BrandBlue);
    }
    // Replaces the blue that the loop has just set, so it must stay after the loop.
    ButDelete->setTint(ui::InfoGrey);
    // The button overlaps the top left corner of the avatar, so it starts hidden.
    ButClose->hide();
    // The height is 800 - 184 = 616: six whole rows of 100 and a strip of a seventh.
    avlist = make<ui::ListView>(QStringLiteral("avlist"), 0, 184, 480, 800 - 184);
    avlist->setRowHeight(RowHeight);
}

} // namespace ozlet
