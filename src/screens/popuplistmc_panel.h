#pragma once

#include "ui/list_view.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The pop-up menu: a list of nine rows of 48 that slides in from the right.
struct PopuplistmcPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    static constexpr int Width = 366;
    static constexpr int Height = 9 * 48;

    explicit PopuplistmcPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("popuplistmc"), Width, Height, parent) {
        setBackground(Qt::white);
        popupList = make<ui::ListView>(QStringLiteral("popupList"), 0, 0, Width, Height);
    }

    ui::ListView* popupList = nullptr; // rows of dppulist
};

} // namespace ozlet
