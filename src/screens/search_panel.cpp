/*
 * Builds the directory search screen in one pass: a title row, an underlined text field, a row of
 * four buttons and a result list that starts hidden. The constructor only gives the widgets their
 * names, places and looks; it sets no captions and connects no signals. Positions are fixed pixels
 * inside the 480 by 704 panel.
 */
#include "screens/search_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/text_input.h"
#include "ui/theme.h"

// Stands outside the namespace because Q_INIT_RESOURCE declares an external function, which would
// otherwise get a namespaced name and fail to link.
static void initSearchArt() {
    Q_INIT_RESOURCE(rows);
}

namespace ozlet {

// The screen stops at the navigation bar, which stays in reach below it.
SearchPanel::SearchPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("searchTab"), 480, 704, parent) {
    // Registers the resource before an icon path below can be looked up in it.
    initSearchArt();
    setBackground(Qt::white);

    back = make<ui::Button>(QStringLiteral("back"), 8, 12, 48, 48);
    back->setIconPath(QStringLiteral(":/ozlet/nav/back.svg"));
    back->hide();

    stitle = make<ui::Label>(QStringLiteral("stitle"), 64, 12, 352, 48);
    stitle->setFormat(ui::arialFormat(26, true, ui::TitleNavy, Qt::AlignHCenter));

    ButSHelp = make<ui::Button>(QStringLiteral("ButSHelp"), 420, 12, 48, 48);
    ButSHelp->setIconPath(QStringLiteral(":/ozlet/rows/help.svg"));
    ButSHelp->setIconRect(QRect(4, 4, 40, 40));

    searchTxt = make<ui::TextInput>(QStringLiteral("searchTxt"), 20, 72, 440, 56);
    searchTxt->setFormat(ui::arialFormat(24, true, Qt::black));
    searchTxt->setFrame(false);
    searchTxt->setSoftKeyboard(true);
    searchTxt->setStyleSheet(
        QStringLiteral("QLineEdit { border: none; border-bottom: 2px solid #0066FF; "
                       "background: transparent; }"));

    // Makes one button of the row at y 140. The gaps between the four are 8 wide (16 + 100 + 8 =
    // 124), and the last ends at 380 + 84 = 464, matching the left margin of 16.
    const auto button = [this](const QString& name, int x, int w, bool primary) {
        ui::Button* b = make<ui::Button>(name, x, 140, w, 48);
        ui::skinButton(b);
        if (primary)
            b->setTint(ui::BrandBlue);
        b->setFormat(
            ui::arialFormat(18, true, primary ? Qt::white : ui::BrandBlue, Qt::AlignHCenter));
        return b;
    };
    ButSSearch = button(QStringLiteral("ButSSearch"), 16, 100, true);
    ButSSuggest = button(QStringLiteral("ButSSuggest"), 124, 104, false);
    ButSAddPhone = button(QStringLiteral("ButSAddPhone"), 236, 136, false);
    ButSCancel = button(QStringLiteral("ButSCancel"), 380, 84, false);

    slist = make<ui::ListView>(QStringLiteral("slist"), 0, kListY, 480, kListHeight);
    slist->setRowHeight(80);
    slist->hide();
    setFirstField(searchTxt);
}

} // namespace ozlet
