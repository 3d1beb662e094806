#pragma once

#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The notifications list: a title over the list of waiting events. It lies below the title bar
// and ends at the top of the navigation bar, so the badge that toggles it stays in reach.
struct NotificationPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    static constexpr int Top = 72;
    static constexpr int Width = 480;
    static constexpr int Height = 704 - Top;
    static constexpr int TitleHeight = 52;

    explicit NotificationPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("notificationTab"), Width, Height, parent) {
        setBackground(Qt::white);
        titleTxt = make<ui::Label>(QStringLiteral("titleTxt"), 16, 0, Width - 32, TitleHeight);
        notList = make<ui::ListView>(QStringLiteral("notList"), 0, TitleHeight, Width,
                                     Height - TitleHeight);
    }

    ui::Label* titleTxt = nullptr;
    ui::ListView* notList = nullptr; // rows of dpnotification
};

} // namespace ozlet
