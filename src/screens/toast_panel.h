#pragma once

#include "ui/label.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The toast banner: its text on a dark rounded plate near the bottom of the window, as wide as
// the text needs up to MaxWidth and as tall as its lines, at most MaxLines of them.
struct ToastPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    static constexpr int MaxWidth = 400;
    static constexpr int MaxLines = 5;
    static constexpr int PadX = 18;
    static constexpr int PadY = 12;
    static constexpr int Radius = 14;

    explicit ToastPanel(QWidget* parent = nullptr);

    // Shows the text and sizes the banner to it: one short line keeps its own width, a longer
    // text wraps within MaxWidth, and past MaxLines it is cut and ends in "...".
    void setMessage(const QString& text);

    // Where the banner goes across the window: centred upright; turned for the landscape call
    // screen it lies along the left edge of the display, the bottom of the turned screen.
    int portraitX() const;
    int landscapeX() const;

    ui::Label* toastTitle = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ozlet
