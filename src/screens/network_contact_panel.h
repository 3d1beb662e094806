#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The network-contact screen. Its controls come with the feature that owns the screen.
struct NetworkContactPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit NetworkContactPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("networkContactTab"), parent) {}
};

} // namespace ozlet
