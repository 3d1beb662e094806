#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The settings screen. Its controls come with the feature that owns the screen.
struct SettingsPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit SettingsPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("settingsTab"), parent) {}
};

} // namespace ozlet
