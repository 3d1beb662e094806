#pragma once

#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The home screen with the contact list. Its controls come with the feature that owns the screen.
struct ContactPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ContactPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("contactTab"), parent) {
        cuser = make<ui::Label>(QStringLiteral("cuser"), 10, 100, 460, 30);
        clist = make<ui::ListView>(QStringLiteral("clist"), 0, 140, 480, 560);
        clist->hide();
    }

    ui::Label* cuser = nullptr;    // the user name, set at login
    ui::ListView* clist = nullptr; // hidden; holds the selected row of dpclist
};

} // namespace ozlet
