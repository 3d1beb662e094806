#pragma once

#include "ui/label.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The toast banner: one line or two of text on a dark plate, near the bottom of the window.
struct ToastPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    static constexpr int Width = 242;
    static constexpr int Height = 100;
    static constexpr int PortraitX = (480 - Width) / 2;
    // Turned for the landscape call screen, the banner lies along the left edge of the display,
    // the bottom of the turned screen.
    static constexpr int LandscapeX = Height + 40;

    explicit ToastPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("toastTab"), Width, Height, parent) {
        setBackground(QColor(0x22, 0x22, 0x22));
        toastTitle = make<ui::Label>(QStringLiteral("toastTitle"), 10, 6, Width - 20, Height - 12);
        toastTitle->setFormat(ui::arialFormat(20, true, Qt::white, Qt::AlignCenter));
        toastTitle->setWordWrap(true);
    }

    ui::Label* toastTitle = nullptr;
};

} // namespace ozlet
