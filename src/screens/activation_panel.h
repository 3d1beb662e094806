#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The activation-code screen. Its controls come with the feature that owns the screen.
struct ActivationPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ActivationPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("activationTab"), parent) {}
};

} // namespace ozlet
