#pragma once

#include "ui/button.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/screen_panel.h"
#include "ui/theme.h"

namespace ozlet {

// The holder of the current pick list: its list is bound to the rows of the list opened last
// and holds the chosen index. The panel stays hidden; the platform's pick list is what shows.
struct PicklistPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit PicklistPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("picklistTab"), parent) {
        setBackground(Qt::white);
        picklistTitle = make<ui::Label>(QStringLiteral("picklistTitle"), 20, 20, 440, 60);
        picklistTitle->setFormat(ui::arialFormat(26, true, ui::TitleNavy));
        picklistList = make<ui::ListView>(QStringLiteral("picklistList"), 0, 100, 480, 580);
        picklistCancel = make<ui::Button>(QStringLiteral("picklistCancel"), 40, 700, 400, 72);
    }

    ui::Label* picklistTitle = nullptr;
    ui::ListView* picklistList = nullptr;
    ui::Button* picklistCancel = nullptr;
};

} // namespace ozlet
