#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The empty-contacts screen. Its controls come with the feature that owns the screen.
struct NoContactsPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit NoContactsPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("noContactsTab"), parent) {}
};

} // namespace ozlet
