#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Label;
} // namespace ui

// The voice recorder's banner: what it is doing and for how long.
struct RecordingPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit RecordingPanel(QWidget* parent = nullptr);

    ui::Label* recTitle = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ozlet
