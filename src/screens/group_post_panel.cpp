/*
 * Builds the group post composer from top to bottom: headings, the message entry, Send and Close,
 * a row of media buttons and two grids of picture buttons. Three hidden text inputs carry the
 * post's target along with the panel, so it travels as widget text and not as separate fields.
 */
#include "screens/group_post_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

GroupPostPanel::GroupPostPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("groupPostTab"), 480, 800, parent) {
    setBackground(Qt::white);
    title = make<ui::Label>(QStringLiteral("title"), 10, 10, 460, 40);
    title->setFormat(ui::arialFormat(26, true, ui::TitleNavy, Qt::AlignHCenter));
    groupname = make<ui::Label>(QStringLiteral("groupname"), 10, 60, 460, 40);
    groupname->setFormat(ui::arialFormat(24, true, Qt::black, Qt::AlignHCenter));
    msgtxt = make<ui::Label>(QStringLiteral("msgtxt"), 20, 150, 440, 40);
    msgtxt->setFormat(ui::arialFormat(20, false, Qt::darkGray));
    msgtxt->setText(QStringLiteral("Message"));
    msg = make<ui::TextInput>(QStringLiteral("msg"), 20, 200, 440, 48);
    send = make<ui::Button>(QStringLiteral("send"), 300, 270, 160, 50);
    close = make<ui::Button>(QStringLiteral("close"), 20, 270, 160, 50);
    // The media buttons in one row: gallery, camera, video, drawing.
    sendPic = make<ui::Button>(QStringLiteral("sendPic"), 20, 340, 104, 50);
    // Each media button starts 112 after the last, 104 wide plus a gap of 8, so the row fills 20
    // to 460.
    sendCam = make<ui::Button>(QStringLiteral("sendCam"), 132, 340, 104, 50);
    sendVid = make<ui::Button>(QStringLiteral("sendVid"), 244, 340, 104, 50);
    draw = make<ui::Button>(QStringLiteral("draw"), 356, 340, 104, 50);
    // Two rows of six smileys, then two rows of five animations.
    constexpr int kCell = 56;
    // Names count from 1 but the array from 0: i = 7 is "s8", in column 1 of row 1, at x 116, y
    // 478.
    for (int i = 0; i < 12; ++i)
        smileys[size_t(i)] =
            make<ui::Button>(QStringLiteral("s%1").arg(i + 1), 52 + (i % 6) * (kCell + 8),
                             414 + (i / 6) * (kCell + 8), kCell, kCell);
    // Here name and index agree: i = 7 is "a7", at x 212, y 628. The gap of 24 makes five cells as
    // wide as the six above, 376.
    for (int i = 0; i < 10; ++i)
        animated[size_t(i)] =
            make<ui::Button>(QStringLiteral("a%1").arg(i), 52 + (i % 5) * (kCell + 24),
                             556 + (i / 5) * (kCell + 16), kCell, kCell);
    gid = make<ui::TextInput>(QStringLiteral("gid"), 20, 0, 10, 10);
    gmem = make<ui::TextInput>(QStringLiteral("gmem"), 40, 0, 10, 10);
    groupmembers = make<ui::TextInput>(QStringLiteral("groupmembers"), 60, 0, 10, 10);
    gid->hide();
    gmem->hide();
    groupmembers->hide();
}

} // namespace ozlet
