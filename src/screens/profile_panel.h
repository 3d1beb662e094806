#pragma once

#include "ui/check_box.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The profile screen. Its controls come with the feature that owns the screen.
struct ProfilePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ProfilePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("profileTab"), parent) {
        cbexdir = make<ui::CheckBox>(QStringLiteral("cbexdir"), 40, 620, 400, 40);
    }

    ui::CheckBox* cbexdir = nullptr; // stay out of the directory
};

} // namespace ozlet
