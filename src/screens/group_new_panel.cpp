/*
 * Builds the small group-name pop-up: a fixed title, an entry and one button, all centred in its
 * width of 440.
 */
#include "screens/group_new_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

GroupNewPanel::GroupNewPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("groupNewTab"), 440, 220, parent) {
    // A QColor made from an RGB number ignores the alpha bits, so this light grey is opaque.
    setBackground(QColor(0xeeeeee));
    title = make<ui::Label>(QStringLiteral("title"), 10, 10, 420, 40);
    title->setFormat(ui::arialFormat(24, true, ui::TitleNavy, Qt::AlignHCenter));
    title->setText(QStringLiteral("Group Name"));
    groupname = make<ui::TextInput>(QStringLiteral("groupname"), 20, 70, 400, 50);
    done = make<ui::Button>(QStringLiteral("done"), 140, 150, 160, 50);
}

} // namespace ozlet
