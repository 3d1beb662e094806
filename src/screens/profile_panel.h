#pragma once

#include "ui/check_box.h"
#include "ui/label.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The profile screen. Its controls come with the feature that owns the screen.
struct ProfilePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ProfilePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("profileTab"), parent) {
        cbexdir = make<ui::CheckBox>(QStringLiteral("cbexdir"), 40, 620, 400, 40);
        country = make<ui::Label>(QStringLiteral("country"), 40, 560, 400, 48);
    }

    ui::CheckBox* cbexdir = nullptr; // stay out of the directory
    ui::Label* country = nullptr;    // the home country, chosen from the country pick list
};

} // namespace ozlet
