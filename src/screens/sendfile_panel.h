#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The send-file screen. Its controls come with the feature that owns the screen.
struct SendfilePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit SendfilePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("sendfileTab"), parent) {}
};

} // namespace ozlet
