#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// An older in-app message panel, only ever hidden. Its controls come with the feature that owns the
// screen.
struct MessagePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit MessagePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("messageTab"), parent) {}
};

} // namespace ozlet
