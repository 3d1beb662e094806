/*
 * Lays out the group manage screen's head on white: title, group name and name entry at the left,
 * buttons beside them. The lowest control ends at y 142, just above the list's start at kListY
 * (150).
 */
#include "screens/group_manage_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

GroupManagePanel::GroupManagePanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("groupManageTab"), 480, 800, parent) {
    setBackground(Qt::white);
    title = make<ui::Label>(QStringLiteral("title"), 10, 5, 460, 40);
    title->setFormat(ui::arialFormat(26, true, ui::TitleNavy, Qt::AlignHCenter));
    gname = make<ui::Label>(QStringLiteral("gname"), 10, 50, 300, 44);
    gname->setFormat(ui::arialFormat(24, true, Qt::black));
    egroupname = make<ui::TextInput>(QStringLiteral("egroupname"), 10, 96, 300, 44);
    Delete = make<ui::Button>(QStringLiteral("Delete"), 320, 50, 150, 44);
    New = make<ui::Button>(QStringLiteral("New"), 320, 98, 150, 44);
    Save = make<ui::Button>(QStringLiteral("Save"), 320, 98, 150, 44);
    // Same rectangle as Delete, so the two cover each other when both are visible.
    Cancel = make<ui::Button>(QStringLiteral("Cancel"), 320, 50, 150, 44);
    // New and Save share a place: New shows while choosing, Save while a name is typed.
    Save->move(170, 96);
    // Save now spans x 170 to 310, between the shortened entry (10 to 160) and New (from 320).
    Save->resize(140, 44);
    egroupname->resize(150, 44);
}

} // namespace ozlet
