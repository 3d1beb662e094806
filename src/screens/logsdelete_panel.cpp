/*
 * Builds the header of the delete screen; the list area is given only as constants in the class.
 * The header's lowest edge is 45 + 50 = 95, five pixels above kListY, so a taller header needs a
 * larger kListY.
 */
#include "screens/logsdelete_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/theme.h"

namespace ozlet {

LogsdeletePanel::LogsdeletePanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("logsdeleteTab"), 480, 800, parent) {
    setBackground(Qt::white);
    back = make<ui::Button>(QStringLiteral("back"), 5, 5, 50, 40);
    backTxt = make<ui::Label>(QStringLiteral("backTxt"), 55, 5, 80, 40);
    // Both lie over the left part of dctitle and would cover its text. They still exist, so their
    // pointers stay valid.
    back->hide();
    backTxt->hide();
    dctitle = make<ui::Label>(QStringLiteral("dctitle"), 10, 5, 460, 40);
    dctitle->setFormat(ui::arialFormat(24, true, ui::TitleNavy));
    dcname = make<ui::Label>(QStringLiteral("dcname"), 10, 45, 150, 50);
    dcname->setFormat(ui::arialFormat(22, true, ui::BodyGrey, Qt::AlignLeft | Qt::AlignVCenter));
    DeleteAll = make<ui::Button>(QStringLiteral("DeleteAll"), 165, 50, 150, 44);
    DeleteSelected = make<ui::Button>(QStringLiteral("DeleteSelected"), 320, 50, 155, 44);
}

} // namespace ozlet
