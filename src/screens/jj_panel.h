#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The voice-call screen. Its controls come with the feature that owns the screen.
struct JjPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit JjPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("jjTab"), parent) {}
};

} // namespace ozlet
