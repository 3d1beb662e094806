#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The directory search. Its controls come with the feature that owns the screen.
struct SearchPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit SearchPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("searchTab"), parent) {}
};

} // namespace ozlet
