#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
class ProgressBar;
} // namespace ui

// The send-file window: a card over the screen with the recipient, the file being sent, its
// progress and the buttons.
struct SendfilePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit SendfilePanel(QWidget* parent = nullptr);

    ui::Label* sendToCap = nullptr;
    ui::Label* sendTo = nullptr;       // the recipient
    ui::Label* sendToSecure = nullptr; // nothing fills it
    ui::Label* sendFileCap = nullptr;
    ui::Label* sendFileName = nullptr; // the status line
    ui::ProgressBar* sendfileProgress = nullptr;
    ui::Button* getFile = nullptr;
    ui::Button* cancelFile = nullptr;
    ui::Button* closeFile = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ozlet
