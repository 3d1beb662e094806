#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The options screen. Its controls come with the feature that owns the screen.
struct OptionsPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit OptionsPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("optionsTab"), parent) {}
};

} // namespace ozlet
