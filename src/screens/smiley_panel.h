#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The emoticon panel. Its controls come with the feature that owns the screen.
struct SmileyPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit SmileyPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("smileyTab"), parent) {}
};

} // namespace ozlet
